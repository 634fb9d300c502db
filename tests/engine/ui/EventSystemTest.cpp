/*
 * Injects pointer events and checks which button reacts, what it looks like while held, and
 * whether the UI claims the pointer. Injected input takes effect as frames run, so each test
 * injects, steps the frames and then reads the result. Points are given relative to the middle of
 * the screen through screenAt, in the same units as the widgets. The target is the topmost widget
 * that accepts raycasts, decided by canvas sorting order and then by sibling order, and click
 * listeners run after the press and release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

using test::CountingButton;
using test::screenAt;

class EventSystemTest : public test::EngineTest {
protected:
    EventSystemTest() { canvas = test::makeCanvas(scene(), "HUD"); }
    // The hook is static and one test sets it to a lambda that refers to its own local variables,
    // so it must not outlive that test.
    ~EventSystemTest() override { Button::clickSoundHook = nullptr; }

    // The frames after the injection let the press, the release and the click all go through
    // before the caller checks anything.
    void tap(Vec2 screen) {
        Input::injectTap(screen);
        frames(3);
    }
    // Presses at a point and reports whether the UI claimed it in the press frame.
    bool overUIWhenPressed(Vec2 screen) {
        Input::injectPointer(TouchPhase::Began, screen);
        frames(1);
        // This has to be read while the pointer is still down. The release afterwards leaves
        // nothing held for the next call.
        bool over = EventSystem::isPointerOverUI();
        Input::injectPointer(TouchPhase::Ended, screen);
        frames(2);
        return over;
    }

    Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, TapOnAButtonClicksItOnce) {
    CountingButton play;
    test::makeButton(scene(), canvas->transform(), "Play", {0, 0}, {200, 100}, play);
    // The button reaches 100 to each side and 50 up and down, so this point is just inside a
    // corner and x = 150 is well outside.
    tap(screenAt({90, -40}));
    EXPECT_EQ(play.clicks, 1);
    tap(screenAt({150, 0}));
    EXPECT_EQ(play.clicks, 1) << "outside the button";
}

TEST_F(EventSystemTest, NonInteractableButtonsDoNotClick) {
    CountingButton byFlag, byGroup;
    test::makeButton(scene(), canvas->transform(), "Flag", {0, 200}, {200, 100}, byFlag);
    // The two buttons are 400 apart and 100 high, so a tap meant for one cannot reach the other.
    test::makeButton(scene(), canvas->transform(), "Group", {0, -200}, {200, 100}, byGroup);
    byFlag.button->setInteractable(false);
    byGroup.button->gameObject().addComponent<CanvasGroup>()->interactable = false;
    tap(screenAt({0, 200}));
    tap(screenAt({0, -200}));
    EXPECT_EQ(byFlag.clicks, 0);
    EXPECT_EQ(byGroup.clicks, 0);
    // Shows that the same tap does click once the flag is back, so the zero above came from the
    // flag and not from a missed tap.
    byFlag.button->setInteractable(true);
    tap(screenAt({0, 200}));
    EXPECT_EQ(byFlag.clicks, 1);
}

TEST_F(EventSystemTest, ReleasingElsewhereDoesNotClick) {
    CountingButton play;
    test::makeButton(scene(), canvas->transform(), "Play", {0, 0}, {200, 100}, play);
    Input::injectPointer(TouchPhase::Began, screenAt({0, 0}));
    frames(1);
    EXPECT_TRUE(play.button->isPressed());
    // The button's top edge is at 50, so the finger is now far off it but has not been lifted.
    Input::injectPointer(TouchPhase::Moved, screenAt({0, 300}));
    frames(1);
    EXPECT_FALSE(play.button->isPressed()) << "the pressed look leaves with the finger";
    Input::injectPointer(TouchPhase::Ended, screenAt({0, 300}));
    frames(2);
    EXPECT_EQ(play.clicks, 0);
}

TEST_F(EventSystemTest, PressedButtonShowsItsPressedLook) {
    CountingButton play;
    test::makeButton(scene(), canvas->transform(), "Play", {0, 0}, {200, 100}, play);
    auto* image = play.button->getComponent<Image>();
    Input::injectPointer(TouchPhase::Began, screenAt({0, 0}));
    frames(1);
    // The tint is kept apart from the image's colour, so the pressed look can come and go without
    // losing a colour set by the game.
    EXPECT_EQ(image->transitionTint(), play.button->pressedColor);
    Input::injectPointer(TouchPhase::Ended, screenAt({0, 0}));
    frames(2);
    EXPECT_EQ(image->transitionTint(), play.button->normalColor);
    EXPECT_EQ(image->color(), (Color{1, 1, 1, 1})) << "the game's own colour is untouched";

    play.button->transition = Button::Transition::Scale;
    Input::injectPointer(TouchPhase::Began, screenAt({0, 0}));
    frames(1);
    // Likewise the pressed scale belongs to the drawing. The transform keeps its scale, so layout
    // and children are not affected.
    EXPECT_FLOAT_EQ(play.button->visualScale(), play.button->pressedScale);
    EXPECT_EQ(play.button->transform().localScale(), (Vec2{1, 1})) << "drawn smaller, not resized";
}

TEST_F(EventSystemTest, ButtonOnAHigherSortingCanvasWins) {
    Canvas* dialog = test::makeCanvas(scene(), "Dialog", 10);
    CountingButton under, over;
    test::makeButton(scene(), dialog->transform(), "Over", {0, 0}, {200, 100}, over);
    // Made later, in a lower canvas: drawn below despite coming last.
    test::makeButton(scene(), canvas->transform(), "Under", {0, 0}, {200, 100}, under);
    tap(screenAt({0, 0}));
    EXPECT_EQ(over.clicks, 1);
    EXPECT_EQ(under.clicks, 0);
    // The order changes after the canvas has already taken a tap, so it must be looked up again
    // for the next one.
    dialog->setSortingOrder(-1);
    tap(screenAt({0, 0}));
    EXPECT_EQ(under.clicks, 1);
}

TEST_F(EventSystemTest, LaterSiblingIsOnTop) {
    CountingButton first, second;
    test::makeButton(scene(), canvas->transform(), "First", {0, 0}, {200, 100}, first);
    test::makeButton(scene(), canvas->transform(), "Second", {50, 0}, {200, 100}, second);
    // The first button covers x from -100 to 100 and the second from -50 to 150. Both lie under
    // 20, and only the first under -90.
    tap(screenAt({20, 0}));
    tap(screenAt({-90, 0}));
    EXPECT_EQ(second.clicks, 1);
    EXPECT_EQ(first.clicks, 1) << "where only the first lies";
}

TEST_F(EventSystemTest, PointerOverUIFollowsRaycastTargets) {
    // The panel covers y from 200 to 400 and the label from -400 to -200, which leaves the origin
    // empty.
    test::makeImage(scene(), canvas->transform(), "Panel", {0, 300}, {300, 200});
    Text* label = test::makeWidget(scene(), canvas->transform(), "Label", {0, -300}, {300, 200})
                      ->addComponent<Text>();
    label->setText("score");
    EXPECT_TRUE(overUIWhenPressed(screenAt({100, 300})));
    EXPECT_FALSE(overUIWhenPressed(screenAt({0, 0}))) << "empty space";
    EXPECT_FALSE(overUIWhenPressed(screenAt({0, -300}))) << "text is not a raycast target";
    label->setRaycastTarget(true);
    EXPECT_TRUE(overUIWhenPressed(screenAt({0, -300})));
    // The same point was claimed by the panel above, so the change comes from the inactive canvas
    // alone.
    canvas->gameObject().setActive(false);
    EXPECT_FALSE(overUIWhenPressed(screenAt({100, 300}))) << "hidden canvas";
}

TEST_F(EventSystemTest, GroupThatDoesNotBlockRaycastsLetsTapsThrough) {
    CountingButton play;
    test::makeButton(scene(), canvas->transform(), "Play", {0, 0}, {200, 100}, play);
    Canvas* fade = test::makeCanvas(scene(), "Fade", 5);
    // The veil covers the whole reference screen on a higher canvas, so it takes a tap at any
    // point until its group lets raycasts through.
    Image* veil = test::makeImage(scene(), fade->transform(), "Veil", {0, 0}, {720, 1280});
    tap(screenAt({0, 0}));
    EXPECT_EQ(play.clicks, 0) << "the veil catches the tap";
    auto* group = fade->gameObject().addComponent<CanvasGroup>();
    // The group sits on the canvas object and applies to the veil below it.
    group->blocksRaycasts = false;
    tap(screenAt({0, 0}));
    EXPECT_EQ(play.clicks, 1);
    EXPECT_FALSE(overUIWhenPressed(screenAt({0, 300}))) << "nothing else there";
    (void)veil;
}

TEST_F(EventSystemTest, ClickSoundHookRunsBeforeListeners) {
    std::vector<std::string> calls;
    Button::clickSoundHook = [&](Button& b) { calls.push_back("sound:" + b.gameObject().name()); };
    CountingButton play;
    test::makeButton(scene(), canvas->transform(), "Play", {0, 0}, {200, 100}, play);
    // Added before the tap, so both the hook and this listener record into the same list and the
    // order can be compared.
    play.button->onClick.add([&] { calls.push_back("listener"); });
    tap(screenAt({0, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"sound:Play", "listener"}));
    play.button->setInteractable(false);
    tap(screenAt({0, 0}));
    EXPECT_EQ(calls.size(), 2u) << "no sound for a dead button";
}

TEST_F(EventSystemTest, ListenersCanBeRemoved) {
    CountingButton play;
    test::makeButton(scene(), canvas->transform(), "Play", {0, 0}, {200, 100}, play);
    // Three listeners are at work from here on: the one that counts play.clicks, this one, and the
    // one that removes itself.
    int other = 0;
    ClickEvent::Id id = play.button->onClick.add([&] { ++other; });
    // Removes itself on its first call.
    ClickEvent::Id once = 0;
    int onceCalls = 0;
    // The id is known only after add returns, so the lambda captures the variable by reference and
    // reads it when it is called. Removing a listener while the event is running must be allowed
    // for this to work.
    once = play.button->onClick.add([&] {
        ++onceCalls;
        play.button->onClick.remove(once);
    });
    tap(screenAt({0, 0}));
    tap(screenAt({0, 0}));
    EXPECT_EQ(onceCalls, 1);
    EXPECT_EQ(other, 2);
    EXPECT_TRUE(play.button->onClick.remove(id));
    // A second removal finds nothing and reports false.
    EXPECT_FALSE(play.button->onClick.remove(id));
    tap(screenAt({0, 0}));
    EXPECT_EQ(other, 2);
    EXPECT_EQ(play.clicks, 3);
    // This drops the counting listener too, so the fourth tap leaves play.clicks at 3.
    play.button->onClick.removeAll();
    tap(screenAt({0, 0}));
    EXPECT_EQ(play.clicks, 3);
}

TEST_F(EventSystemTest, DestroyedButtonMidPressIsForgotten) {
    CountingButton play;
    test::makeButton(scene(), canvas->transform(), "Play", {0, 0}, {200, 100}, play);
    Input::injectPointer(TouchPhase::Began, screenAt({0, 0}));
    frames(1);
    // The button goes away between press and release, so the release must not reach the old
    // object. From here on play.button no longer points at a live button, and only the counter is
    // read.
    scene().destroy(&play.button->gameObject());
    frames(1);
    Input::injectPointer(TouchPhase::Ended, screenAt({0, 0}));
    frames(2);
    EXPECT_EQ(play.clicks, 0);
}

}  // namespace
}  // namespace fz
