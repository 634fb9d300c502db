/*
 * Drives a slider along a track with injected pointer events and checks where it stays and whether
 * it is hidden. A gesture is a press, any number of moves and a release, with a frame run after
 * each event so the dragger handles them one by one. Small movement counts as a press and hides
 * the slider; larger movement is a drag, which leaves it shown and on its track. The projection
 * onto the track is also tested by itself, without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/ClickDismiss.h"
#include "game/play/drag/ClickAndMove.h"
#include "game/play/drag/MoveTrail.h"
#include "tests/game/play/LevelSceneFixture.h"

namespace fizzle {
namespace {

// A slider on a horizontal track from (-2, -2) to (2, -2), starting in its middle.
class ClickAndMoveTest : public test::LevelSceneTest {
protected:
    void SetUp() override {
        buildLevel({.content = [this] {
            slider = addBlock("slider", {0, -2}, {1, 0.5f}, Constants::Tag::Tag_Clickable_movable);
            auto* trail = slider->addComponent<MoveTrail>();
            trail->start = point("trackStart", {-2, -2});
            trail->end = point("trackEnd", {2, -2});
            dragger = scene().createObject("ClickAndMove")->addComponent<ClickAndMove>();
        }});
        // Objects reported as removed are kept by name, so a test can check both that the slider
        // was reported and that it happened once.
        dragger->onDismiss.add([this](fz::GameObject& obj) { told.push_back(obj.name()); });
    }
    fz::GameObject* point(const std::string& name, fz::Vec2 at) {
        fz::GameObject* object = scene().createObject(name, &sprites->transform());
        object->transform().setPosition(at);
        return object;
    }
    void pointer(fz::TouchPhase phase, fz::Vec2 world) {
        // Positions are given in world units and turned into screen points by the level's camera,
        // since input arrives in screen points.
        fz::Input::injectPointer(phase, camera->worldToScreen(world));
        frames(1);
    }
    // Press at `from`, drag through `path`, release at the last point.
    void dragAlong(fz::Vec2 from, std::vector<fz::Vec2> path) {
        pointer(fz::TouchPhase::Began, from);
        for (fz::Vec2 at : path) pointer(fz::TouchPhase::Moved, at);
        // With an empty path the release comes at the pressed point with no move between, which is
        // a plain tap.
        pointer(fz::TouchPhase::Ended, path.empty() ? from : path.back());
    }
    fz::Vec2 sliderAt() const { return slider->transform().position(); }

    fz::Ref<fz::GameObject> slider;
    fz::Ref<ClickAndMove> dragger;
    std::vector<std::string> told;
};

struct DragCase {
    const char* name;
    fz::Vec2 pointer;   // where the finger is let go
    fz::Vec2 expected;  // where the slider stays
};

class DragTarget : public ClickAndMoveTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTarget, TheSliderFollowsTheFingerAlongItsTrack) {
    // Pressing at the slider's centre leaves no offset between finger and centre, so the slider's
    // final position is simply the finger's foot on the track.
    dragAlong({0, -2}, {{0.3f, -2}, GetParam().pointer});
    EXPECT_NEAR(sliderAt().x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(sliderAt().y, GetParam().expected.y, 1e-4f);
    EXPECT_TRUE(slider->activeSelf()) << "a drag removes nothing";
    EXPECT_TRUE(told.empty());
}

// The foot is the nearest point on the track's line, held to its ends. From (1, 2) it is (1, -2);
// from (-6, -1) it would be (-6, -2), which is past the left end and becomes (-2, -2).
INSTANTIATE_TEST_SUITE_P(Track, DragTarget,
                         ::testing::Values(DragCase{"alongTheTrack", {1.5f, -2}, {1.5f, -2}},
                                           DragCase{"pastTheRightEnd", {6, -2}, {2, -2}},
                                           DragCase{"pastTheLeftEnd", {-6, -1}, {-2, -2}},
                                           DragCase{"sidewaysToTheFoot", {1, 2}, {1, -2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointToTrack, AFootJustBeyondAnEndCountsAsOnTheTrack) {
    fz::Vec2 a{-2, 0}, b{2, 0};
    // The foot at x = 2.04 is 0.04 past the end and is kept as it is. The one at 2.2 is 0.2 past,
    // more than the tolerance, and is moved back to the end at 2.0.
    fz::Vec2 within = ClickAndMove::Point2LinePoint({2.04f, 1}, a, b);
    EXPECT_NEAR(within.x, 2.04f, 1e-4f) << "0.1 units of tolerance";
    fz::Vec2 beyond = ClickAndMove::Point2LinePoint({2.2f, 1}, a, b);
    EXPECT_NEAR(beyond.x, 2.0f, 1e-4f);
    // Tries a track that is not parallel to an axis: the foot of (0, 2) lies at (0 * 2 + 2 * 2) /
    // 8 = 0.5 of the way from (0, 0) to (2, 2), which is (1, 1).
    fz::Vec2 slanted = ClickAndMove::Point2LinePoint({0, 2}, {0, 0}, {2, 2});
    EXPECT_NEAR(slanted.x, 1.0f, 1e-4f);
    EXPECT_NEAR(slanted.y, 1.0f, 1e-4f);
}

TEST_F(ClickAndMoveTest, AShortPressRemovesTheSliderByHidingIt) {
    dragAlong({0, -2}, {{0.4f, -2}});
    EXPECT_FALSE(slider->activeSelf()) << "0.4 units is no drag";
    ASSERT_TRUE(slider) << "hidden, not destroyed";
    EXPECT_EQ(told, std::vector<std::string>{"slider"});
    EXPECT_EQ(taps->uselessClickCount, 0) << "pressing a movable object is no useless tap";
}

// A wide slab pressed near its end must not jump its centre under the finger: that would turn
// a short press into a drag.
TEST_F(ClickAndMoveTest, ThePressedPointStaysUnderTheFinger) {
    // At 2 wide the slab reaches from x = -1 to 1, so a press at 0.8 hits it far from its centre.
    slider->getComponent<fz::BoxCollider2D>()->setSize({2, 0.5f});
    frames(1);
    pointer(fz::TouchPhase::Began, {0.8f, -2});
    // A move event without movement: a slider that put its centre under the finger would jump to
    // 0.8 here.
    pointer(fz::TouchPhase::Moved, {0.8f, -2});
    EXPECT_NEAR(sliderAt().x, 0.0f, 1e-4f);
    // The finger goes from 0.8 to 1.8, so the centre goes from 0 to 1.0.
    pointer(fz::TouchPhase::Moved, {1.8f, -2});
    EXPECT_NEAR(sliderAt().x, 1.0f, 1e-4f) << "moved by the finger's way along the track";
    pointer(fz::TouchPhase::Moved, {0.8f, -2});
    pointer(fz::TouchPhase::Ended, {0.8f, -2});
    EXPECT_TRUE(slider->activeSelf()) << "it was dragged";

    pointer(fz::TouchPhase::Began, {0.8f, -2});
    pointer(fz::TouchPhase::Moved, {0.9f, -2});
    pointer(fz::TouchPhase::Ended, {0.9f, -2});
    EXPECT_FALSE(slider->activeSelf()) << "a short press near the end removes it";
}

TEST_F(ClickAndMoveTest, ADragBroughtBackIsStillADrag) {
    // Goes 0.6 out and back to the start. Judged by the release point alone this would be a short
    // press and hide the slider, so the distance reached on the way has to count.
    dragAlong({0, -2}, {{0.6f, -2}, {0, -2}});
    EXPECT_TRUE(slider->activeSelf());
    EXPECT_NEAR(sliderAt().x, 0.0f, 1e-4f);
    EXPECT_TRUE(told.empty());
}

TEST_F(ClickAndMoveTest, APressMissingTheSliderMovesNothing) {
    // The press lands 3 units above the slider. Moving on to the track afterwards must not pick it
    // up, since a drag is decided at the press.
    dragAlong({0, 1}, {{1.5f, -2}});
    EXPECT_NEAR(sliderAt().x, 0.0f, 1e-4f);
    EXPECT_TRUE(slider->activeSelf());
}

TEST_F(ClickAndMoveTest, APressUnderAWidgetDoesNothing) {
    engine().system<fz::EventSystem>();
    fz::GameObject* hud = scene().createObject("Buttons");
    hud->addComponent<fz::Canvas>()->setSortingOrder(50);
    fz::GameObject* cover = scene().createObject("Cover", &hud->transform());
    // The image spreads over the slider's place on the screen, so presses there meet the widget
    // first.
    cover->addComponent<fz::RectTransform>()->setSizeDelta({720, 1280});
    cover->addComponent<fz::Image>();
    frames(1);

    dragAlong({0, -2}, {{1.5f, -2}});
    // A plain tap after the drag: the widget has to hold back the hiding as well as the moving.
    dragAlong({0, -2}, {});
    EXPECT_NEAR(sliderAt().x, 0.0f, 1e-4f);
    EXPECT_TRUE(slider->activeSelf());
}

}  // namespace
}  // namespace fizzle
