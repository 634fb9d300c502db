#include "engine/platform/window/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>

#include "engine/io/Log.h"

namespace fz {

bool writePng(SDL_Surface* surface, const std::filesystem::path& file) {
    if (!surface) {
        logError("screenshot {}: nothing drawn", file.string());
        return false;
    }
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (IMG_SavePNG(surface, file.string().c_str()) != 0) {
        logError("screenshot {}: {}", file.string(), IMG_GetError());
        return false;
    }
    logInfo("screenshot written to {}", file.string());
    return true;
}

bool writeTargetPng(SDL_Renderer* renderer, int width, int height,
                    const std::filesystem::path& file) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        logError("screenshot {}: {}", file.string(), SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                   surface->pitch) == 0;
    if (!ok) logError("screenshot {}: {}", file.string(), SDL_GetError());
    ok = ok && writePng(surface, file);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace fz
