/*
 * Runs the engine with a headless display, saves one frame as a picture and reads two pixels from
 * it. Opening the display hands its renderer to the render queue; a camera then supplies the
 * background and a queued item draws a triangle over it. Destroying the display must clear the
 * queue's renderer, and the engine must still be able to step a frame afterwards.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderItem.h"
#include "engine/render/RenderQueue.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

// A screen-space triangle over the lower half, as a canvas might draw a filled image.
class Triangle : public RenderItem {
public:
    int sortingOrder() const override { return 0; }
    void draw(RenderContext& context) override {
        const std::array<Vec2, 3> points{Vec2{0, 0}, Vec2{720, 0}, Vec2{360, 640}};
        const std::array<Vec2, 3> uvs{};
        const std::array<int, 3> indices{0, 1, 2};
        context.renderer().drawTriangles(nullptr, points, uvs, indices, {1, 0.5f, 0, 1});
    }
};

using DisplayTest = test::EngineTest;

TEST_F(DisplayTest, AHeadlessDisplayDrawsEachStepUntilItCloses) {
    auto display = Display::openHeadless(engine());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(engine().system<RenderQueue>().renderer(), &display->renderer());
    GameObject* object = scene().createObject("cam");
    object->addComponent<Camera>()->setBackgroundColor({0, 0, 1, 1});
    Triangle triangle;
    triangle.joinRenderQueue(engine());
    frames(1);
    test::TempDir dir;
    auto file = dir.path() / "frame.png";
    ASSERT_TRUE(display->window().saveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pitch counts bytes and a pixel takes four, so pitch / 4 is the row length in pixels. Row
    // 0 is the top of the picture.
    auto pixel = [&](int x, int y) {
        return static_cast<Uint32*>(shot->pixels)[y * shot->pitch / 4 + x];
    };
    EXPECT_EQ(pixel(5, 5), 0xff0000ffu) << "camera background at the top";
    // Row 1200 is 80 pixels above the bottom, where the triangle spans x = 45 to 675.
    EXPECT_EQ(pixel(360, 1200), 0xffff8000u) << "triangle near the bottom";
    SDL_FreeSurface(shot);
    SDL_FreeSurface(loaded);
    display.reset();
    EXPECT_EQ(engine().system<RenderQueue>().renderer(), nullptr);
    frames(1);
}

}  // namespace
}  // namespace fz
