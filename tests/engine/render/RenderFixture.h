#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/core/Math.h"
#include "engine/platform/window/HeadlessWindow.h"
#include "engine/render/Renderer2D.h"
#include "tests/support/EngineFixture.h"

namespace fz::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool near(Rgba o, int tolerance = 24) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance && std::abs(a - o.a) <= tolerance;
    }
};

// An engine drawing into a headless window, and a way to read back what it drew.
class RenderTest : public EngineTest {
protected:
    RenderTest();
    ~RenderTest() override;

    HeadlessWindow& window() { return *window_; }
    Renderer2D& renderer() { return *renderer_; }

    // Writes the last frame to file and loads it back (owned by the fixture).
    SDL_Surface* capture(const std::filesystem::path& file);
    // The pixel at a logical screen point (origin lower-left, y up).
    static Rgba pixelAt(SDL_Surface* surface, Vec2 screen);

private:
    std::unique_ptr<HeadlessWindow> window_;
    std::unique_ptr<Renderer2D> renderer_;
    SDL_Surface* captured_ = nullptr;
};

std::ostream& operator<<(std::ostream& out, const Rgba& c);

}  // namespace fz::test
