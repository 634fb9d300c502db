#pragma once

#include <filesystem>
#include <optional>

#include "engine/platform/window/Screen.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace fz {

// Writes a surface as PNG, creating the folder it goes in. False (logged) on failure.
bool writePng(SDL_Surface* surface, const std::filesystem::path& file);
// Reads the renderer's current target back and writes it as PNG.
bool writeTargetPng(SDL_Renderer* renderer, int width, int height,
                    const std::filesystem::path& file);
// The renderer's current target as a new ARGB surface (the caller frees it); null (logged)
// when it cannot be read.
SDL_Surface* readTarget(SDL_Renderer* renderer, int width, int height);

// A new opaque RGB surface of width x height (the caller frees it): each pixel the mean of
// the source pixels it covers, weighted by how much of each it covers, so a thumbnail keeps
// thin lines and edges that point sampling would drop or jag. Alpha is ignored (a frame is
// shown opaque). Only shrinks: null (logged) when the size is larger than the source's in
// either direction, or not positive.
SDL_Surface* scaleDown(SDL_Surface* source, int width, int height);
// A part of a frame in its pixels (origin top left), from a rectangle of the logical screen
// (origin lower left) drawn at `scale` pixels per screen pixel.
struct SurfaceArea {
    int x = 0, y = 0, width = 0, height = 0;
};
std::optional<SurfaceArea> surfaceArea(ScreenRect area, float scale);
// scaleDown, then writePng; of `area` of the surface only, when given.
bool writeScaledPng(SDL_Surface* surface, int width, int height, const std::filesystem::path& file,
                    std::optional<SurfaceArea> area = std::nullopt);

}  // namespace fz
