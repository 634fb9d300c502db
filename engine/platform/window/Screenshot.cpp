/*
 * Reads rendered frames back from SDL, shrinks or crops them, and writes them as PNG files. A full
 * capture goes from readTarget straight to writePng; a thumbnail is first cut to an optional area,
 * then averaged down by scaleDown. Surfaces returned by readTarget and scaleDown belong to the
 * caller, while the writing functions leave the surface they are given alive and free only what
 * they made themselves.
 */
#include "engine/platform/window/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <vector>

#include "engine/io/Log.h"

namespace fz {

namespace {

struct Share {
    int source = 0;
    float weight = 0.0f;
};

// For each target index, the source indices its span covers and how much of each, as shares
// of the span (they sum to 1).
std::vector<std::vector<Share>> coverage(int sourceSize, int targetSize) {
    std::vector<std::vector<Share>> shares(static_cast<size_t>(targetSize));
    // Source pixels per target pixel. Going from 5 to 2 gives a span of 2.5: target 0 takes
    // sources 0, 1 and 2 with weights 0.4, 0.4 and 0.2, and target 1 takes 2, 3 and 4 with 0.2,
    // 0.4 and 0.4.
    const double span = static_cast<double>(sourceSize) / targetSize;
    for (int t = 0; t < targetSize; ++t) {
        const double begin = t * span, end = begin + span;
        for (int s = static_cast<int>(begin); s < sourceSize && s < end; ++s) {
            double covered = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
            if (covered > 0) shares[t].push_back({s, static_cast<float>(covered / span)});
        }
    }
    return shares;
}

std::uint8_t toByte(float value) {
    // Clamped before the cast, because a sum rounded up to 256 would wrap to 0 and turn a white
    // pixel black.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

bool writePng(SDL_Surface* surface, const std::filesystem::path& file) {
    if (!surface) {
        logError("screenshot {}: nothing drawn", file.string());
        return false;
    }
    if (file.has_parent_path()) {
        // A folder that cannot be made is not reported here: the save below then fails and logs
        // it.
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

SDL_Surface* readTarget(SDL_Renderer* renderer, int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        logError("reading the frame: {}", SDL_GetError());
        return nullptr;
    }
    // The null rectangle asks for the whole current target, so width and height must be that
    // target's size for the pixels to fit the surface.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                             surface->pitch) != 0) {
        logError("reading the frame: {}", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool writeTargetPng(SDL_Renderer* renderer, int width, int height,
                    const std::filesystem::path& file) {
    SDL_Surface* surface = readTarget(renderer, width, height);
    if (!surface) return false;
    bool ok = writePng(surface, file);
    SDL_FreeSurface(surface);
    return ok;
}

SDL_Surface* scaleDown(SDL_Surface* source, int width, int height) {
    if (!source) return nullptr;
    // Equal sizes pass: each span is then one pixel of weight 1, and the colours come through
    // unchanged.
    if (width <= 0 || height <= 0 || width > source->w || height > source->h) {
        logError("cannot scale a {}x{} picture down to {}x{}", source->w, source->h, width, height);
        return nullptr;
    }
    // Converted to one known layout, so the shifts below hold for whatever format the source has;
    // the source itself is not changed.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!argb || !target) {
        logError("scaling a picture: {}", SDL_GetError());
        // Either one may be null here; SDL_FreeSurface ignores null.
        SDL_FreeSurface(argb);
        SDL_FreeSurface(target);
        return nullptr;
    }
    const auto columns = coverage(source->w, width);
    const auto rows = coverage(source->h, height);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, not 3 * width, because SDL may pad the end of a row.
        auto* out = static_cast<std::uint8_t*>(target->pixels) + y * target->pitch;
        for (int x = 0; x < width; ++x) {
            // Alpha is left out, as a screen shows a frame: blending leaves some edge pixels of
            // the target a little short of opaque.
            float r = 0, g = 0, b = 0;
            for (const Share& row : rows[y]) {
                const auto* line = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(argb->pixels) + row.source * argb->pitch);
                for (const Share& column : columns[x]) {
                    std::uint32_t p = line[column.source];
                    // Row weights and column weights each sum to 1, so their products do too and
                    // an even colour keeps its value. A pixel with row weight 0.4 and column
                    // weight 0.2 counts for 0.08.
                    float w = row.weight * column.weight;
                    r += w * static_cast<float>(p >> 16 & 0xff);
                    g += w * static_cast<float>(p >> 8 & 0xff);
                    b += w * static_cast<float>(p & 0xff);
                }
            }
            out[3 * x] = toByte(r);
            out[3 * x + 1] = toByte(g);
            out[3 * x + 2] = toByte(b);
        }
    }
    SDL_FreeSurface(argb);
    return target;
}

std::optional<SurfaceArea> surfaceArea(ScreenRect area, float scale) {
    auto px = [scale](float v) { return static_cast<int>(std::lround(v * scale)); };
    // Flips y, since the rectangle's top edge is y + height from the bottom. At scale 2, an area
    // at (100, 200) of 300x400 starts at x 200, y (1280 - 200 - 400) * 2 = 1360 and measures
    // 600x800.
    int top = px(static_cast<float>(Screen::kReferenceHeight) - area.y - area.height);
    return SurfaceArea{px(area.x), top, px(area.width), px(area.height)};
}

bool writeScaledPng(SDL_Surface* surface, int width, int height, const std::filesystem::path& file,
                    std::optional<SurfaceArea> area) {
    SDL_Surface* part = nullptr;
    if (area && surface) {
        SDL_Rect from{area->x, area->y, area->width, area->height};
        // Checked first because SDL_BlitSurface clips a rectangle that sticks out and still
        // reports success, which would leave part of the copy unfilled.
        bool inside = from.x >= 0 && from.y >= 0 && from.w > 0 && from.h > 0 &&
                      from.x + from.w <= surface->w && from.y + from.h <= surface->h;
        if (!inside) {
            logError("{}: the area {}x{} at ({}, {}) is not inside the frame", file.string(),
                     from.w, from.h, from.x, from.y);
            return false;
        }
        // Copied, not blended, as the frame is.
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        // The mode belongs to the caller's surface, so it is put back after the blit whether that
        // worked or not.
        SDL_GetSurfaceBlendMode(surface, &mode);
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        part = SDL_CreateRGBSurfaceWithFormat(0, from.w, from.h, 32, SDL_PIXELFORMAT_ARGB8888);
        bool copied = part && SDL_BlitSurface(surface, &from, part, nullptr) == 0;
        SDL_SetSurfaceBlendMode(surface, mode);
        if (!copied) {
            logError("{}: {}", file.string(), SDL_GetError());
            SDL_FreeSurface(part);
            return false;
        }
    }
    // With a null surface the crop above is skipped and scaleDown returns null, so the result is
    // false.
    SDL_Surface* scaled = scaleDown(part ? part : surface, width, height);
    bool ok = scaled && writePng(scaled, file);
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(part);
    return ok;
}

}  // namespace fz
