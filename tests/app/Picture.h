#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace fizzle::app::test {

// A PNG the game wrote, read back as ARGB pixels; empty when it cannot be read. Alpha is no
// part of what the screen shows, so comparisons leave it out.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // row by row from the top

    static Picture load(const std::filesystem::path& file) {
        Picture picture;
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (!loaded) return picture;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        picture.width = argb->w;
        picture.height = argb->h;
        for (int y = 0; y < argb->h; ++y) {
            auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
            picture.pixels.insert(picture.pixels.end(), row, row + argb->w);
        }
        SDL_FreeSurface(argb);
        return picture;
    }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    bool differsAt(const Picture& other, int x, int y) const {
        return ((at(x, y) ^ other.at(x, y)) & 0xffffff) != 0;
    }
    // Pixels of rows [from, to) whose colour differs from the other picture's.
    int differingPixels(const Picture& other, int from, int to) const {
        int count = 0;
        for (int y = from; y < to; ++y) {
            for (int x = 0; x < width; ++x) count += differsAt(other, x, y);
        }
        return count;
    }
    // The box around every pixel whose colour differs from the other picture's.
    struct Box {
        int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
        bool empty() const { return right < 0; }
    };
    Box differences(const Picture& other) const {
        Box box;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!differsAt(other, x, y)) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    }
    // The mean of one channel (shift 16 red, 8 green, 0 blue).
    double mean(int shift) const {
        double sum = 0;
        for (std::uint32_t p : pixels) sum += p >> shift & 0xff;
        return sum / static_cast<double>(pixels.size());
    }
};

}  // namespace fizzle::app::test
