/*
 * Checks the conversions an orthographic camera makes between world units, screen pixels and
 * viewport fractions, and the rule that picks the main camera. Cameras are built in the fixture's
 * scene through one helper, and converted points are compared with a small tolerance. The expected
 * numbers rest on a 720 x 1280 screen with its origin at the lower left; the fixture resets the
 * screen state before a test body runs.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

class CameraTest : public test::EngineTest {
protected:
    CameraTest() { Screen::reset(); }
    Camera* makeCamera(const char* name, Vec2 position = {}, float size = 8.0f) {
        GameObject* object = scene().createObject(name);
        object->transform().setPosition(position);
        auto* camera = object->addComponent<Camera>();
        camera->setOrthographicSize(size);
        return camera;
    }
};

void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

TEST_F(CameraTest, MapsTheLevelViewOntoTheReferenceScreen) {
    Camera* camera = makeCamera("Main Camera");
    // The size is half the visible height, so 8 gives 16 units of height, and the screen's shape
    // gives 16 * 720 / 1280 = 9 units of width.
    EXPECT_FLOAT_EQ(camera->viewSize().x, 9.0f);
    EXPECT_FLOAT_EQ(camera->viewSize().y, 16.0f);
    struct Case {
        Vec2 world, screen, viewport;
        const char* what;
    };
    // The scale is 1280 / 16 = 80 pixels per unit around the centre (360, 640). World (1, -2)
    // therefore lands at 360 + 80 = 440 and 640 - 160 = 480, which as viewport fractions is 440 /
    // 720 and 480 / 1280.
    const Case cases[] = {
        {{0, 8}, {360, 1280}, {0.5f, 1}, "top centre"},
        {{0, 0}, {360, 640}, {0.5f, 0.5f}, "centre"},
        {{-4.5f, -8}, {0, 0}, {0, 0}, "lower-left corner"},
        {{4.5f, 8}, {720, 1280}, {1, 1}, "upper-right corner"},
        {{1, -2}, {440, 480}, {0.6111111f, 0.375f}, "80 pixels per unit"},
        {{10, 0}, {1160, 640}, {1.6111111f, 0.5f}, "off screen stays linear"},
    };
    for (const auto& c : cases) {
        expectNear(camera->worldToScreen(c.world), c.screen, c.what);
        expectNear(camera->worldToViewport(c.world), c.viewport, c.what);
        expectNear(camera->screenToWorld(c.screen), c.world, c.what);
        expectNear(camera->viewportToWorld(c.viewport), c.world, c.what);
        expectNear(camera->worldToScreenMatrix().apply(c.world), c.screen, c.what);
    }
}

TEST_F(CameraTest, FollowsItsObjectsPositionAndRotation) {
    Camera* camera = makeCamera("cam", {2, 3}, 4);
    expectNear(camera->worldToScreen({2, 3}), {360, 640}, "camera position is the centre");
    // With size 4 the view is 8 units high, or 160 pixels per unit, so 4 units up is 640 pixels
    // above the centre.
    expectNear(camera->worldToScreen({2, 7}), {360, 1280}, "half-height above");
    camera->transform().setRotation(90);
    // Rotated a quarter turn, what lies to the camera's left shows at the top.
    expectNear(camera->worldToViewport({1, 3}), {0.5f, 0.5f + 1.0f / 8.0f}, "rotated");
    for (Vec2 p : {Vec2{0, 0}, Vec2{-3, 5}, Vec2{7, -1}}) {
        expectNear(camera->screenToWorld(camera->worldToScreen(p)), p, "round trip when rotated");
        expectNear(camera->worldToScreenMatrix().apply(p), camera->worldToScreen(p), "matrix");
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = makeCamera("first");
    Camera* second = makeCamera("second");
    EXPECT_EQ(Camera::main(), first);
    second->gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    second->setEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabled again before it is destroyed, so that the final null comes from the destruction and
    // not from the camera being disabled. The first camera is still inactive and cannot step in.
    second->setEnabled(true);
    scene().destroy(&second->gameObject());
    frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, IgnoresANonPositiveSize) {
    Camera* camera = makeCamera("cam");
    // Zero and negative sizes must both leave the earlier value of 8 in place.
    camera->setOrthographicSize(0);
    camera->setOrthographicSize(-3);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 8.0f);
}

}  // namespace
}  // namespace fz
