/*
 * Drives a scrolling list with injected pointer input and watches how far its content has moved.
 * The fixture builds the list, and drag() and release() play a gesture frame by frame, since input
 * takes effect only as frames run. The tests cover following the finger, gliding, springing back,
 * clamping, the normalized position and taps on items. y() is the shared measure: 0 shows the top
 * of the content, and 1800 - 600 = 1200 shows its end.
 */
#include <gtest/gtest.h>

#include "engine/platform/input/Input.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

using test::screenAt;

// A 400 x 600 list in the middle of the screen, its 1800-unit content hung from the top.
class ScrollViewTest : public test::EngineTest {
protected:
    ScrollViewTest() {
        Canvas* canvas = test::makeCanvas(scene(), "Menu");
        Image* background =
            test::makeImage(scene(), canvas->transform(), "List", {0, 0}, {400, 600});
        list = background->gameObject().addComponent<ScrollView>();
        GameObject* contentObject = scene().createObject("Content", &background->transform());
        content = contentObject->addComponent<RectTransform>();
        // Anchors and pivot both lie on the list's top edge, so the anchored y is directly the
        // distance scrolled, and a zero width delta keeps the content as wide as the list.
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, 1800});
        content->setAnchoredPosition({0, 0});
        list->content = content;
        frames(1);
    }

    float y() const { return content->anchoredPosition().y; }
    // Presses, then moves in equal steps with a frame after each, so the list sees a moving finger
    // and can measure a speed. From -200 to 100 in 4 steps the finger passes -125, -50, 25 and
    // 100. The finger stays down afterwards; release() must end the gesture.
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        Input::injectPointer(TouchPhase::Began, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::injectPointer(TouchPhase::Moved, lerp(from, to, float(i) / float(steps)));
            frames(1);
        }
    }
    void release(Vec2 at) {
        Input::injectPointer(TouchPhase::Ended, at);
        frames(1);
    }

    ScrollView* list = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, DragMovesTheContentWithTheFinger) {
    drag(screenAt({0, -200}), screenAt({0, 100}));
    // The finger travels 300 units and the content must too, with nothing lost to the distance
    // that tells a drag from a tap.
    EXPECT_NEAR(y(), 300, 0.5f);
    EXPECT_TRUE(list->isDragging());
    EXPECT_GT(list->velocity(), 0.0f);
    release(screenAt({0, 100}));
    float released = y();
    // Enough frames for the glide to die out, so the speed can be compared with exactly zero.
    frames(300);
    EXPECT_GT(y(), released) << "it glides on after a flick";
    EXPECT_EQ(list->velocity(), 0.0f) << "and comes to rest";
    EXPECT_LE(y(), 1200.0f + 0.5f);
}

TEST_F(ScrollViewTest, PulledPastTheTopItStretchesAndSpringsBack) {
    drag(screenAt({0, 0}), screenAt({0, -200}));
    // A negative y means the content's top edge has been pulled below the top of the list.
    EXPECT_LT(y(), 0.0f);
    EXPECT_GT(y(), -200.0f) << "follows the finger less and less";
    release(screenAt({0, -200}));
    frames(60);
    EXPECT_NEAR(y(), 0.0f, 0.5f);
}

TEST_F(ScrollViewTest, FlungPastTheBottomItSettlesAtTheEnd) {
    list->decelerationRate = 0.9f;  // a slippery list
    // The drag covers only 560 of the 1200 units, in just two steps to make it fast. The rest of
    // the way must come from the glide after the release.
    drag(screenAt({0, -280}), screenAt({0, 280}), 2);
    release(screenAt({0, 280}));
    frames(300);
    EXPECT_NEAR(y(), 1200.0f, 0.5f);
}

TEST_F(ScrollViewTest, ClampedListStopsAtItsEnds) {
    list->movementType = ScrollView::MovementType::Clamped;
    drag(screenAt({0, 0}), screenAt({0, -200}));
    // Checked while the finger is still down: a clamped list must not stretch even during the
    // pull.
    EXPECT_NEAR(y(), 0.0f, 1e-3f);
    release(screenAt({0, -200}));
}

TEST_F(ScrollViewTest, NormalizedPositionRunsFromBottomToTop) {
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1.0f, 1e-4f);
    list->setVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(y(), 1200.0f, 1e-2f);
    // The position runs against y: y = (1 - position) * 1200, so 0.25 gives 900. The value 7 is
    // clamped to 1, which is y = 0.
    list->setVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(y(), 900.0f, 1e-2f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.25f, 1e-4f);
    list->setVerticalNormalizedPosition(7.0f);
    EXPECT_NEAR(y(), 0.0f, 1e-2f) << "clamped";
    frames(30);
    EXPECT_NEAR(y(), 0.0f, 1e-2f) << "a set position stays";
}

TEST_F(ScrollViewTest, ShortContentRestsAtTheTop) {
    // 200 units of content in a 600-unit list leave no distance to scroll, so even the bottom
    // position means y = 0, and a drag must spring back there.
    content->setSizeDelta({0, 200});
    list->setVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(y(), 0.0f, 1e-2f);
    drag(screenAt({0, -100}), screenAt({0, 100}));
    release(screenAt({0, 100}));
    frames(60);
    EXPECT_NEAR(y(), 0.0f, 0.5f);
}

TEST_F(ScrollViewTest, ItemButtonsClickOnTapsButNotOnDrags) {
    test::CountingButton item;
    test::makeButton(scene(), content->transform(), "Item", {0, -100}, {300, 100}, item);
    // Anchoring to the content's top centre makes the item's y of -100 count from the top edge, as
    // list items are laid out.
    item.button->getComponent<RectTransform>()->setAnchors({0.5f, 1}, {0.5f, 1});
    frames(1);
    // The item sits 100 units below the top of the list: screen y 640 + 300 - 100.
    Input::injectTap(screenAt({0, 200}));
    frames(3);
    EXPECT_EQ(item.clicks, 1);
    // The item is 100 units high and moves with the finger, so the release still lands on it. Only
    // the drag itself can be what prevents a second click.
    drag(screenAt({0, 200}), screenAt({0, 260}));
    release(screenAt({0, 260}));
    EXPECT_EQ(item.clicks, 1) << "a drag that began on the item scrolls instead";
    EXPECT_GT(y(), 0.0f);
}

TEST_F(ScrollViewTest, ItemsOutsideTheViewportCannotBeTapped) {
    // The fixture asks for no mask, so the list is expected to bring its own.
    EXPECT_NE(list->getComponent<RectMask2D>(), nullptr) << "the list clips its content";
    test::CountingButton item;
    // Below the bottom edge of the view until scrolled up.
    test::makeButton(scene(), content->transform(), "Item", {0, -700}, {300, 100}, item);
    item.button->getComponent<RectTransform>()->setAnchors({0.5f, 1}, {0.5f, 1});
    frames(1);
    // The item lies at 300 - 700 = -400, below the list's bottom edge at -300. The tap hits its
    // rectangle exactly and is refused only because of the clipping.
    Input::injectTap(screenAt({0, -400}));
    frames(3);
    EXPECT_EQ(item.clicks, 0);
    // Scrolled up by 300, the item's centre moves from -400 to -100, inside the view, and the same
    // button now takes the tap.
    content->setAnchoredPosition({0, 300});
    Input::injectTap(screenAt({0, -100}));
    frames(3);
    EXPECT_EQ(item.clicks, 1);
}

}  // namespace
}  // namespace fz
