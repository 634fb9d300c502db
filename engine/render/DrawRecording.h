#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

namespace fz {

// The SDL calls of drawn frames as the renderer made them, so that a benchmark can make the
// same calls straight on SDL_Renderer and see what the renderer itself costs. The textures
// belong to the renderer's cache: replay only while it keeps them (a frame or two later).
struct DrawRecording {
    struct Call {
        enum class Kind { clear, clip, geometry, copy };
        Kind kind = Kind::clear;
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;  // geometry
        std::vector<int> indices;
        SDL_Rect source{};  // copy
        SDL_FRect target{};
        double angle = 0.0;  // degrees
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{255, 255, 255, 255};  // clear colour, or a copy's modulation
        std::optional<SDL_Rect> clip;         // clip: none clears it
    };

    std::vector<Call> calls;

    Call& add(Call::Kind kind) {
        calls.emplace_back().kind = kind;
        return calls.back();
    }

    // Makes the same calls, in order, on `renderer`.
    void replay(SDL_Renderer* renderer) const;
};

}  // namespace fz
