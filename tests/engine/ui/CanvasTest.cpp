/*
 * Checks how a canvas turns the screen size into a scale, how that scale places its widgets, and
 * how nested canvases are sorted. Tests set the screen or camera first, run a frame where layout
 * is needed, and then read corners and positions. An overlay canvas gives corners in screen
 * pixels, while a camera canvas gives them in world units. The screen size is shared state and is
 * put back after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

class CanvasTest : public test::EngineTest {
protected:
    // Screen keeps its size outside the fixture, so a size set in one test would otherwise carry
    // over into the next.
    ~CanvasTest() override { Screen::reset(); }
};

// One screen size and match value, with the scale and the canvas size in reference units expected
// from them. The canvas size is the screen divided by the scale.
struct ScaleCase {
    Vec2 screen;
    float match;
    float scale;
    Vec2 canvasSize;
};

TEST_F(CanvasTest, ScalesTheReferenceResolutionToTheScreen) {
    // The reference is 720 by 1280. Match 0 takes the width ratio and 1 the height ratio, and
    // values between blend them as powers. For 720 by 1440 the ratios are 1 and 1.125, so a match
    // of 0.5 gives the square root of 1.125, about 1.061.
    const ScaleCase cases[] = {
        {{720, 1280}, 0.5f, 1.0f, {720, 1280}},
        {{1080, 1920}, 0.5f, 1.5f, {720, 1280}},
        {{720, 1440}, 0.0f, 1.0f, {720, 1440}},
        {{720, 1440}, 1.0f, 1.125f, {640, 1280}},
        {{720, 1440}, 0.5f, std::sqrt(1.125f), {720 / std::sqrt(1.125f), 1440 / std::sqrt(1.125f)}},
        {{1440, 640}, 0.5f, 1.0f, {1440, 640}},  // twice as wide, half as tall: a wash
    };
    Canvas* canvas = test::makeCanvas(scene(), "HUD");
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.screen.x << "x" << c.screen.y << " match " << c.match);
        Screen::setSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.05f);
        EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.05f);
    }
}

TEST_F(CanvasTest, WidgetsFollowTheScreenSize) {
    Canvas* canvas = test::makeCanvas(scene(), "HUD");
    GameObject* full = test::makeWidget(scene(), canvas->transform(), "Full", {0, 0}, {0, 0});
    full->getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
    GameObject* corner =
        test::makeWidget(scene(), canvas->transform(), "Pause", {0, 0}, {100, 100});
    auto* cornerRect = corner->getComponent<RectTransform>();
    // Anchor and pivot both sit at the top right, so the position of -20 is the gap between the
    // widget's corner and the screen's.
    cornerRect->setAnchors({1, 1}, {1, 1});
    cornerRect->setPivot({1, 1});
    cornerRect->setAnchoredPosition({-20, -20});

    Screen::setSize({1080, 1920});
    frames(1);
    // Corner 0 is the bottom left and corner 2 the top right.
    auto fullCorners = full->getComponent<RectTransform>()->worldCorners();
    EXPECT_NEAR(fullCorners[0].x, 0, 1e-3f);
    EXPECT_NEAR(fullCorners[0].y, 0, 1e-3f);
    EXPECT_NEAR(fullCorners[2].x, 1080, 1e-3f);
    EXPECT_NEAR(fullCorners[2].y, 1920, 1e-3f);
    // 100 units of 1.5 pixels, 30 pixels in from the corner.
    auto c = cornerRect->worldCorners();
    EXPECT_NEAR(c[0].x, 1080 - 30 - 150, 1e-3f);
    EXPECT_NEAR(c[2].y, 1920 - 30, 1e-3f);
    // The widget covers x from 900 to 1050 and y from 1740 to 1890. The first point is inside it
    // and the second falls in the margin.
    EXPECT_TRUE(cornerRect->contains({1080 - 40, 1920 - 40}));
    EXPECT_FALSE(cornerRect->contains({1080 - 10, 1920 - 10}));
}

TEST_F(CanvasTest, CameraCanvasPlacesWidgetsInTheWorld) {
    GameObject* cameraObject = scene().createObject("Main Camera");
    cameraObject->transform().setPosition({3, -2});
    Camera* camera = cameraObject->addComponent<Camera>();
    camera->setOrthographicSize(8.0f);
    Canvas* canvas = test::makeCanvas(scene(), "Dialog");
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    GameObject* top = test::makeWidget(scene(), canvas->transform(), "Top", {0, 0}, {720, 160});
    auto* topRect = top->getComponent<RectTransform>();
    topRect->setAnchors({0.5f, 1}, {0.5f, 1});
    topRect->setPivot({0.5f, 1});
    frames(1);
    // The screen is 16 units tall around the camera: its top edge at y = -2 + 8.
    EXPECT_NEAR(canvas->transform().position().x, 3, 1e-4f);
    EXPECT_NEAR(top->transform().position().y, 6, 1e-4f);
    EXPECT_NEAR(topRect->worldCorners()[0].y, 6 - 2, 1e-4f) << "160 of 1280 units is 2 world units";
    // Hit testing takes screen pixels even though the corners are in world units. The widget fills
    // the top 160 of 1280 pixels, so its lower edge is at 1120.
    EXPECT_TRUE(topRect->contains({360, 1200}));
    EXPECT_FALSE(topRect->contains({360, 1100}));
}

TEST_F(CanvasTest, NestedCanvasSortsOnItsOwnOnlyWhenOverriding) {
    Canvas* dialog = test::makeCanvas(scene(), "Dialog", 20);
    GameObject* listObject = scene().createObject("List", &dialog->transform());
    Canvas* list = listObject->addComponent<Canvas>();
    // The value is stored but has no effect until the override is switched on.
    list->setSortingOrder(29);
    EXPECT_FALSE(list->isRootCanvas());
    EXPECT_EQ(list->sortingOrder(), 20) << "follows its dialog";
    list->overrideSorting = true;
    EXPECT_EQ(list->sortingOrder(), 29);
    EXPECT_EQ(&list->rootCanvas(), dialog);
    // Canvases are listed from the bottom up, so the list at 29 comes after its dialog at 20.
    auto order = Canvas::inDrawOrder(scene());
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1], list);
}

}  // namespace
}  // namespace fz
