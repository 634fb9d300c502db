/*
 * Checks the downscaling used for thumbnails, first on tiny hand-made surfaces and then on frames
 * drawn by a headless window. The surface tests compare each output pixel with a mean worked out
 * by hand. The window tests draw flat areas, save a PNG, load it again and sample points on either
 * side of an edge. Surfaces made or loaded here belong to the test, which frees them.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/io/Log.h"
#include "engine/platform/window/HeadlessWindow.h"
#include "engine/platform/window/Screenshot.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

// Alpha is left out, so comparisons look only at the visible colour.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the three channels when a
// comparison fails.
void PrintTo(const Rgb& c, std::ostream* out) {
    *out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A picture of width x height from ARGB values given row by row, top row first.
SDL_Surface* picture(int width, int height, const std::vector<std::uint32_t>& argb) {
    // The caller must free the surface, and argb must hold at least width * height values.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        // Rows are found through the pitch in bytes, because SDL may pad them beyond width * 4.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < width; ++x) row[x] = argb[static_cast<size_t>(y * width + x)];
    }
    return surface;
}

Rgb pixel(SDL_Surface* surface, int x, int y) {
    std::uint32_t value = 0;
    // The conversion gives a known layout for the shifts below, whatever format the surface has.
    // It makes a copy, which is freed before returning.
    SDL_Surface* one = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    value = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(one->pixels) +
                                                   y * one->pitch)[x];
    SDL_FreeSurface(one);
    return {int(value >> 16 & 0xff), int(value >> 8 & 0xff), int(value & 0xff)};
}

TEST(ScaleDownTest, EachPixelIsTheCoverageWeightedMeanOfWhatItCovers) {
    // clear has the colour bits of white with zero alpha, so it can show whether alpha affects the
    // mean.
    constexpr std::uint32_t black = 0xff000000, white = 0xffffffff, red = 0xffff0000,
                            blue = 0xff0000ff, clear = 0x00ffffff;
    struct Case {
        const char* what;
        int width, height;
        std::vector<std::uint32_t> source;
        int toWidth, toHeight;
        std::vector<Rgb> expected;  // row by row, top first
    };
    // In the first case the left block holds two black and two white pixels, whose mean of 127.5
    // rounds to 128. In the second, each output spans 1.5 columns: red plus half of white gives
    // green (0 + 127.5) / 1.5 = 85, while red stays 255.
    const Case cases[] = {
        {"two by two blocks",
         4,
         2,
         {black, white, red, red, white, black, red, red},
         2,
         1,
         {{128, 128, 128}, {255, 0, 0}}},
        // Three columns into two: each takes one whole column and half of the middle one.
        {"a fraction of a pixel", 3, 1, {red, white, blue}, 2, 1, {{255, 85, 85}, {85, 85, 255}}},
        {"the same size copies", 2, 1, {red, blue}, 2, 1, {{255, 0, 0}, {0, 0, 255}}},
        // A frame's alpha is no part of what the screen shows.
        {"alpha is ignored", 2, 1, {clear, black}, 1, 1, {{128, 128, 128}}},
        {"rows too", 1, 3, {red, white, blue}, 1, 2, {{255, 85, 85}, {85, 85, 255}}},
    };
    for (const auto& c : cases) {
        SDL_Surface* source = picture(c.width, c.height, c.source);
        SDL_Surface* scaled = scaleDown(source, c.toWidth, c.toHeight);
        ASSERT_NE(scaled, nullptr) << c.what;
        ASSERT_EQ(scaled->w, c.toWidth) << c.what;
        ASSERT_EQ(scaled->h, c.toHeight) << c.what;
        for (int y = 0; y < c.toHeight; ++y) {
            for (int x = 0; x < c.toWidth; ++x) {
                EXPECT_EQ(pixel(scaled, x, y), c.expected[static_cast<size_t>(y * c.toWidth + x)])
                    << c.what << " at " << x << "," << y;
            }
        }
        // The result is freed apart from the source, even when the size is unchanged, so scaleDown
        // must return a separate surface.
        SDL_FreeSurface(scaled);
        SDL_FreeSurface(source);
    }
}

TEST(ScaleDownTest, RefusesToGrowOrToVanish) {
    SDL_Surface* source = picture(4, 4, std::vector<std::uint32_t>(16, 0xff102030));
    // Growing in just one direction is enough to be refused, as is a zero or negative side.
    for (auto [w, h] : {std::pair{5, 4}, {4, 5}, {0, 2}, {2, -1}}) {
        LogCapture log;
        EXPECT_EQ(scaleDown(source, w, h), nullptr) << w << "x" << h;
        EXPECT_TRUE(log.contains("cannot scale")) << w << "x" << h;
    }
    SDL_FreeSurface(source);
}

TEST(ScaleDownTest, AHeadlessFrameIsSavedAsAThumbnailOfTheAskedSize) {
    auto window = HeadlessWindow::create();
    ASSERT_NE(window, nullptr);
    window->bindTarget();
    SDL_SetRenderDrawColor(window->renderer(), 10, 200, 30, 255);
    SDL_RenderClear(window->renderer());
    // The left half white: its edge falls in the middle of a thumbnail column.
    SDL_SetRenderDrawColor(window->renderer(), 255, 255, 255, 255);
    // A thumbnail column covers 720 / 135 = 5.33 frame columns. Column 67 spans about 357.3 to
    // 362.7, so the edge at 360 cuts it exactly in half.
    SDL_Rect left{0, 0, 360, 1280};
    SDL_RenderFillRect(window->renderer(), &left);
    window->present();
    test::TempDir dir;
    auto file = dir.path() / "thumbs" / "frame.png";
    ASSERT_TRUE(window->saveThumbnail(file, 135, 240));
    SDL_Surface* saved = IMG_Load(file.string().c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 135);
    EXPECT_EQ(saved->h, 240);
    EXPECT_EQ(pixel(saved, 10, 100), (Rgb{255, 255, 255}));
    // Half white, half green: (255 + 10) / 2 and so on, give or take the rounding.
    Rgb edge = pixel(saved, 67, 100);
    EXPECT_NEAR(edge.r, 132.5, 1);
    EXPECT_NEAR(edge.g, 227.5, 1);
    EXPECT_NEAR(edge.b, 142.5, 1);
    EXPECT_EQ(pixel(saved, 120, 100), (Rgb{10, 200, 30}));
    SDL_FreeSurface(saved);
    // One pixel wider than the 720-pixel frame would mean growing, so nothing is saved.
    EXPECT_FALSE(window->saveThumbnail(dir.path() / "big.png", 721, 1280));
    EXPECT_FALSE(window->saveThumbnail("/proc/no/such/dir/frame.png", 135, 240));
}

TEST(ScaleDownTest, AThumbnailCanTakeAPartOfTheScreen) {
    auto window = HeadlessWindow::create();
    ASSERT_NE(window, nullptr);
    window->bindTarget();
    SDL_SetRenderDrawColor(window->renderer(), 10, 200, 30, 255);
    SDL_RenderClear(window->renderer());
    // A red band across the top 640 rows of the frame (the upper half of the screen).
    SDL_SetRenderDrawColor(window->renderer(), 220, 20, 20, 255);
    // SDL rectangles count y from the top, whereas the ScreenRect below counts from the bottom.
    SDL_Rect top{0, 0, 720, 640};
    SDL_RenderFillRect(window->renderer(), &top);
    window->present();
    test::TempDir dir;
    auto file = dir.path() / "square.png";
    // The square of the screen whose lower edge is 320 above the bottom: its upper half red.
    ASSERT_TRUE(window->saveThumbnail(file, 100, 100, ScreenRect{0, 320, 720, 720}));
    SDL_Surface* saved = IMG_Load(file.string().c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 100);
    EXPECT_EQ(saved->h, 100);
    // The area spans frame rows 240 to 960 and each thumbnail row covers 7.2 of them. Row 10 lies
    // near frame row 315, inside the red band; row 90 lies near 891, below its end at 640.
    EXPECT_EQ(pixel(saved, 50, 10), (Rgb{220, 20, 20}));
    EXPECT_EQ(pixel(saved, 50, 90), (Rgb{10, 200, 30}));
    SDL_FreeSurface(saved);
    // The right edge would be 400 + 400 = 800, beyond the width of 720. The area is refused and
    // not clipped.
    EXPECT_FALSE(
        window->saveThumbnail(dir.path() / "out.png", 50, 50, ScreenRect{400, 0, 400, 400}))
        << "an area past the screen's edge";
}

}  // namespace
}  // namespace fz
