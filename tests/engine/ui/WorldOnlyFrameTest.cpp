/*
 * Checks that drawing only the world layers leaves a canvas out of the picture. A green band lies
 * under a HUD canvas with a magenta cover, so the colour of a pixel tells which of the two reached
 * it. The draw helper steps the engine, redraws with the layers asked for and returns the pixels.
 * The test compares a full and a world-only draw in two canvas render modes, then lets the engine
 * draw a frame of its own.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/platform/window/HeadlessWindow.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "tests/engine/ui/HeadlessDrawTest.h"
#include "tests/engine/ui/UiTestScene.h"

namespace fz {
namespace {

constexpr std::uint32_t kMagenta = 0xffff00ff;

// A world (a green band across the middle) under a canvas that paints the whole screen
// magenta, drawn headless.
class WorldOnlyFrameTest : public test::HeadlessDrawTest {
protected:
    // Without a ready renderer the scene is not built and camera and canvas stay null, so a test
    // must assert ready() before it uses them.
    WorldOnlyFrameTest() {
        if (!ready()) return;
        GameObject* cameraObject = scene().createObject("Main Camera");
        cameraObject->setTag(Camera::kMainCameraTag);
        camera = cameraObject->addComponent<Camera>();
        camera->setOrthographicSize(8);
        camera->setBackgroundColor({0.1f, 0.1f, 0.1f, 1});
        auto* band = scene().createObject("band")->addComponent<LineRenderer>();
        band->setPositions({{-5, 0}, {5, 0}});
        band->setWidth(2);
        band->setColor({0.1f, 0.8f, 0.2f, 1});
        canvas = test::makeCanvas(scene(), "HUD", 10);
        Image* cover = test::makeImage(scene(), canvas->transform(), "cover", {0, 0}, {720, 1280});
        cover->setColor({1, 0, 1, 1});
    }
    // Runs a frame, then draws that moment again with the given layers and reads it.
    std::vector<std::uint32_t> draw(RenderQueue::Layers layers) {
        frames(1);
        engine().system<RenderQueue>().drawFrame(renderer(), layers);
        return readFrame();
    }
    static std::uint32_t at(const std::vector<std::uint32_t>& pixels, int x, int yFromTop) {
        // Pixels lie row by row from the top, 720 to a row: (360, 640) is index 640 * 720 + 360 =
        // 461160.
        return pixels[static_cast<size_t>(yFromTop * 720 + x)];
    }
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

// The band's 0.1, 0.8 and 0.2 come to about 26, 204 and 51 out of 255. Each channel may be off by
// up to 7, and alpha is not compared.
bool isGreen(std::uint32_t p) {
    int r = p >> 16 & 0xff, g = p >> 8 & 0xff, b = p & 0xff;
    return std::abs(r - 26) < 8 && std::abs(g - 204) < 8 && std::abs(b - 51) < 8;
}

TEST_F(WorldOnlyFrameTest, LeavesOutEveryCanvasWhateverItsRenderMode) {
    ASSERT_TRUE(ready());
    for (auto mode :
         {Canvas::RenderMode::ScreenSpaceOverlay, Canvas::RenderMode::ScreenSpaceCamera}) {
        SCOPED_TRACE(mode == Canvas::RenderMode::ScreenSpaceCamera ? "camera" : "overlay");
        canvas->renderMode = mode;
        canvas->worldCamera = camera;

        auto full = draw(RenderQueue::Layers::All);
        EXPECT_EQ(at(full, 360, 640), kMagenta) << "the canvas covers the world in a full frame";

        auto world = draw(RenderQueue::Layers::WorldOnly);
        EXPECT_TRUE(isGreen(at(world, 360, 640))) << std::hex << at(world, 360, 640);
        EXPECT_EQ(at(world, 360, 100), 0xff1a1a1au) << "the camera's background";
        size_t magenta = 0;
        // Counts over the whole frame, so a piece of the canvas left anywhere fails, not just one
        // at the two sampled points.
        for (std::uint32_t p : world) magenta += p == kMagenta;
        EXPECT_EQ(magenta, 0u);
    }
    // The frames the engine draws itself still show the canvas.
    frames(1);
    EXPECT_EQ(at(readFrame(), 360, 640), kMagenta);
}

}  // namespace
}  // namespace fz
