#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace fz::test {
namespace {

class FullScreenSpriteTest : public RenderTest {};

// A picture as large as the screen (a level background) must land pixel for pixel: the
// stripes of the fixture are 40 px wide and four colours repeat, so any shift or seam
// across the picture shows as a wrong colour somewhere along the diagonal.
TEST_F(FullScreenSpriteTest, LandsWithoutSeamsOrShifts) {
    GameObject* cameraObject = scene().createObject("Main Camera");
    cameraObject->setTag(Camera::kMainCameraTag);
    cameraObject->addComponent<Camera>()->setOrthographicSize(8.0f);
    auto* background = scene().createObject("background")->addComponent<SpriteRenderer>();
    background->setSprite(Sprite::load("render/stripes"));
    frames(1);
    TempDir dir;
    SDL_Surface* shot = capture(dir.path() / "stripes.png");
    ASSERT_NE(shot, nullptr);
    const Rgba colours[] = {
        {208, 48, 48, 255}, {48, 160, 64, 255}, {48, 80, 208, 255}, {224, 192, 32, 255}};
    for (int step = 1; step < 32; ++step) {
        float y = 1280.0f * static_cast<float>(step) / 32.0f;
        for (float dx : {-30.0f, 30.0f}) {
            float x = 720.0f * static_cast<float>(step) / 32.0f + dx;
            int stripe = static_cast<int>(x) / 40;
            if (x >= 716.0f || static_cast<int>(x) % 40 < 4 || static_cast<int>(x) % 40 > 36)
                continue;
            EXPECT_TRUE(pixelAt(shot, {x, y}).near(colours[stripe % 4]))
                << "at (" << x << ", " << y << "): " << pixelAt(shot, {x, y});
        }
    }
}

}  // namespace
}  // namespace fz::test
