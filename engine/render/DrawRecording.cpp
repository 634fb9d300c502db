/*
 * Walks the recorded calls in order and issues each on the given SDL renderer. Clip state carries
 * over from one call to the next, so the order matters.
 */
#include "engine/render/DrawRecording.h"

namespace fz {

void DrawRecording::replay(SDL_Renderer* renderer) const {
    for (const Call& call : calls) {
        switch (call.kind) {
            case Call::Kind::clear:
                // Lifts a clip left by the frame before, which would otherwise cut the draws that
                // follow.
                SDL_RenderSetClipRect(renderer, nullptr);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, 255);
                SDL_RenderClear(renderer);
                break;
            case Call::Kind::clip:
                SDL_RenderSetClipRect(renderer, call.clip ? &*call.clip : nullptr);
                break;
            case Call::Kind::geometry:
                SDL_RenderGeometry(renderer, call.texture, call.vertices.data(),
                                   static_cast<int>(call.vertices.size()), call.indices.data(),
                                   static_cast<int>(call.indices.size()));
                break;
            case Call::Kind::copy:
                SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
                SDL_SetTextureAlphaMod(call.texture, call.color.a);
                SDL_RenderCopyExF(renderer, call.texture, &call.source, &call.target, call.angle,
                                  nullptr, call.flip);
                // Modulation stays with the texture, so white is put back for its next user.
                SDL_SetTextureColorMod(call.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(call.texture, 255);
                break;
        }
    }
    // SDL may queue draws; flushing submits them here, so their cost falls inside the replay.
    SDL_RenderFlush(renderer);
}

}  // namespace fz
