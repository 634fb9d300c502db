/*
 * Checks the window backends and the letterbox arithmetic that places a 720 x 1280 portrait screen
 * inside a window of another shape. Both backends are tested by the same path: bind the target,
 * draw, present, save a picture and read its pixels back. The SDL window is also fed synthetic
 * events, which pass through pollEvents and show up in Input after a frame.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/input/Input.h"
#include "engine/platform/window/HeadlessWindow.h"
#include "engine/platform/window/Letterbox.h"
#include "engine/platform/window/Screen.h"
#include "engine/platform/window/SdlWindow.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

TEST(WindowLetterboxTest, FitsThePortraitScreenWithBars) {
    const Vec2 screen{720, 1280};
    struct Case {
        Vec2 window;
        Letterbox expected;
    };
    // The scale is the smaller of the two ratios and the rest is split evenly into bars. For 360 x
    // 1280 the ratios are 0.5 and 1, so the picture is 360 x 640 with y = (1280 - 640) / 2 = 320.
    const Case cases[] = {
        {{720, 1280}, {0, 0, 720, 1280, 1}},
        {{1280, 1280}, {280, 0, 720, 1280, 1}},   // bars left and right
        {{360, 1280}, {0, 320, 360, 640, 0.5f}},  // bars above and below
        {{1440, 2560}, {0, 0, 1440, 2560, 2}},
    };
    for (const auto& c : cases) {
        Letterbox box = Letterbox::fit(c.window, screen);
        EXPECT_FLOAT_EQ(box.x, c.expected.x);
        EXPECT_FLOAT_EQ(box.y, c.expected.y);
        EXPECT_FLOAT_EQ(box.width, c.expected.width);
        EXPECT_FLOAT_EQ(box.height, c.expected.height);
        EXPECT_FLOAT_EQ(box.scale, c.expected.scale);
    }
    Letterbox wide = Letterbox::fit({1280, 1280}, screen);
    // Window y grows downwards and screen y upwards, so the top of the picture maps to 1280.
    EXPECT_EQ(wide.windowToScreen({280, 0}, screen), (Vec2{0, 1280})) << "top-left of the picture";
    EXPECT_EQ(wide.windowToScreen({640, 640}, screen), (Vec2{360, 640}));
    // Points in a bar are not clamped: 100 - 280 = -180.
    EXPECT_EQ(wide.windowToScreen({100, 1280}, screen), (Vec2{-180, 0})) << "in a bar: off screen";
    EXPECT_EQ(wide.screenToWindow({360, 640}, screen), (Vec2{640, 640}));
    EXPECT_EQ(Letterbox::fit({0, 0}, screen).width, 0.0f);
}

class WindowTest : public test::EngineTest {
protected:
    test::TempDir dir;
};

Uint32 pixelAt(SDL_Surface* surface, int x, int y) {
    // Converting first makes the result independent of the pixel format in which the file was
    // loaded. The pitch counts bytes, so it is divided by 4 to step over rows of 32-bit pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    Uint32 value = static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x];
    SDL_FreeSurface(rgba);
    return value;
}

TEST_F(WindowTest, HeadlessDrawsTheReferenceScreenAndSavesIt) {
    auto window = HeadlessWindow::create();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->pixelScale(), 1.0f);
    EXPECT_EQ(Screen::size(), (Vec2{720, 1280}));
    window->bindTarget();
    SDL_SetRenderDrawColor(window->renderer(), 10, 200, 30, 255);
    SDL_RenderClear(window->renderer());
    window->present();
    // The shots directory does not exist yet, so saving has to create it.
    auto file = dir.path() / "shots" / "frame.png";
    ASSERT_TRUE(window->saveScreenshot(file));
    SDL_Surface* saved = IMG_Load(file.string().c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 720);
    EXPECT_EQ(saved->h, 1280);
    // This is opaque (10, 200, 30) as ARGB: 0a, c8 and 1e in hexadecimal.
    EXPECT_EQ(pixelAt(saved, 700, 10), 0xff0ac81eu);
    SDL_FreeSurface(saved);
    EXPECT_FALSE(window->saveScreenshot("/proc/no/such/dir/frame.png"));
}

TEST_F(WindowTest, SdlWindowRunsOffscreenAndFeedsInput) {
    // The driver is chosen by the environment, and the test stops here if it is not the offscreen
    // one. The fallback is needed because a std::string cannot be built from a null pointer.
    ASSERT_EQ(std::string(SDL_getenv("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : ""),
              "offscreen");
    // Software: the GL drivers the offscreen driver would load leak at exit under the sanitizers.
    auto window = SdlWindow::create({"test", 360, 1280, true});
    ASSERT_NE(window, nullptr);
    EXPECT_GE(window->pixelScale(), 1.0f);
    window->bindTarget();
    SDL_SetRenderDrawColor(window->renderer(), 200, 20, 40, 255);
    SDL_RenderClear(window->renderer());
    window->present();
    auto file = dir.path() / "window.png";
    ASSERT_TRUE(window->saveScreenshot(file));
    SDL_Surface* saved = IMG_Load(file.string().c_str());
    ASSERT_NE(saved, nullptr);
    // Only the shape is compared, by cross-multiplying, since the pixel scale may make the saved
    // frame larger than 720 x 1280.
    EXPECT_EQ(saved->h * 720, saved->w * 1280) << "the saved frame is the portrait screen";
    EXPECT_EQ(pixelAt(saved, 5, 5), 0xffc81428u);
    SDL_FreeSurface(saved);

    // A 360 x 1280 window shows the screen at half size with bars above and below.
    EXPECT_EQ(window->windowToScreen({180, 640}), (Vec2{360, 640}));
    EXPECT_EQ(window->windowToScreen({0, 320}), (Vec2{0, 1280}));
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // With scale 0.5 and a top bar of 320, x is 90 / 0.5 = 180. The point is (960 - 320) / 0.5 =
    // 1280 below the top of the screen, which is y = 0.
    press.button.x = 90;
    press.button.y = 960;
    SDL_PushEvent(&press);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&escape);
    window->pollEvents();
    frames(1);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{180, 0}));
    EXPECT_TRUE(Input::backKeyDown());

    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    // The earlier press was never released, so minimising has to cancel it or the button would
    // remain held.
    SDL_PushEvent(&minimised);
    window->pollEvents();
    EXPECT_TRUE(window->paused());
    frames(1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled) << "a press does not survive";
    // The copy keeps the window event type; only the kind of window event changes.
    SDL_Event restored = minimised;
    restored.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&restored);
    SDL_PushEvent(&quit);
    window->pollEvents();
    EXPECT_FALSE(window->paused());
    EXPECT_TRUE(window->quitRequested());
}

}  // namespace
}  // namespace fz
