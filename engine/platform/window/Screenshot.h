#pragma once

#include <filesystem>

struct SDL_Surface;
struct SDL_Renderer;

namespace fz {

// Writes a surface as PNG, creating the folder it goes in. False (logged) on failure.
bool writePng(SDL_Surface* surface, const std::filesystem::path& file);
// Reads the renderer's current target back and writes it as PNG.
bool writeTargetPng(SDL_Renderer* renderer, int width, int height,
                    const std::filesystem::path& file);

}  // namespace fz
