/*
 * Checks how queued pointer and key events become the per-frame state that game code polls. Tests
 * inject events, step the engine once per frame() call and compare the touches and mouse button
 * seen in that frame. Events wait for the next step, so injecting and then reading without a step
 * shows the old state. The last test runs with no engine at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/platform/input/Input.h"
#include "engine/platform/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

// What one frame showed to game code.
struct Seen {
    // These defaults are what a frame without touches compares equal to, because frame() fills in
    // the phase, finger id and position only when there is a touch.
    int touches = 0;
    TouchPhase phase = TouchPhase::Canceled;
    int fingerId = -1;
    Vec2 position;
    bool down = false, held = false, up = false;
    bool operator==(const Seen&) const = default;
};

class InputTest : public test::EngineTest {
protected:
    // Steps first and samples afterwards, so the result reflects events injected before the call.
    // It covers only touch 0 and button 0; tests with more fingers query Input directly.
    Seen frame() {
        engine().step(1.0f / 60.0f);
        Seen s;
        s.touches = Input::touchCount();
        if (s.touches > 0) {
            Touch t = Input::getTouch(0);
            s.phase = t.phase;
            s.fingerId = t.fingerId;
            s.position = t.position;
        }
        s.down = Input::getMouseButtonDown(0);
        s.held = Input::getMouseButton(0);
        s.up = Input::getMouseButtonUp(0);
        return s;
    }
    InputSystem& input() { return *Input::system(); }
};

TEST_F(InputTest, APointerGoesThroughItsPhasesOneFrameAfterEachEvent) {
    Input::injectPointer(TouchPhase::Began, {100, 200});
    EXPECT_EQ(frame(), (Seen{1, TouchPhase::Began, 0, {100, 200}, true, true, false}));
    EXPECT_EQ(frame(), (Seen{1, TouchPhase::Stationary, 0, {100, 200}, false, true, false}));
    Input::injectPointer(TouchPhase::Moved, {110, 200});
    Input::injectPointer(TouchPhase::Moved, {120, 210});
    // Two moves within one frame merge into one. The last position wins and the delta spans both:
    // from (100, 200) to (120, 210) is (20, 10).
    EXPECT_EQ(frame(), (Seen{1, TouchPhase::Moved, 0, {120, 210}, false, true, false}));
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vec2{20, 10}));
    EXPECT_EQ(Input::mousePosition(), (Vec2{120, 210}));
    EXPECT_EQ(frame(), (Seen{1, TouchPhase::Stationary, 0, {120, 210}, false, true, false}));
    Input::injectPointer(TouchPhase::Ended, {125, 215});
    // The ended touch is still counted for this one frame, with the button already up. It
    // disappears in the next.
    EXPECT_EQ(frame(), (Seen{1, TouchPhase::Ended, 0, {125, 215}, false, false, true}));
    EXPECT_EQ(frame(), (Seen{0, TouchPhase::Canceled, -1, {}, false, false, false}));
    EXPECT_EQ(Input::mousePosition(), (Vec2{125, 215})) << "the pointer stays where it was let go";
}

TEST_F(InputTest, ATapShowsBeganThenEndedSoNeitherIsLost) {
    // Press and release are queued together, yet must be spread over two frames. If both were
    // applied in one step, game code polling for the press could miss it.
    Input::injectTap({360, 640});
    Seen began = frame();
    EXPECT_EQ(began.phase, TouchPhase::Began);
    EXPECT_TRUE(began.down);
    EXPECT_FALSE(began.up);
    Seen ended = frame();
    EXPECT_EQ(ended.phase, TouchPhase::Ended);
    EXPECT_FALSE(ended.down);
    EXPECT_TRUE(ended.up);
    EXPECT_EQ(frame().touches, 0);
    Input::injectTap({1, 1});
    Input::injectTap({2, 2});
    // Two queued taps take four frames: began and ended at (1, 1), then began and ended at (2, 2).
    EXPECT_EQ(frame().position, (Vec2{1, 1}));
    EXPECT_EQ(frame().phase, TouchPhase::Ended);
    EXPECT_EQ(frame().position, (Vec2{2, 2})) << "a second tap waits its turn";
}

// Injects a tap from inside a frame, as a scripted tool running in update would.
class TapInUpdate : public Behaviour {
public:
    bool sawDownInSameFrame = false;
    void update() override {
        // The tap is made in the second frame, so the test expects no press there and one in the
        // third.
        if (Time::frameCount() == 2) {
            Input::injectTap({5, 5});
            sawDownInSameFrame = Input::getMouseButtonDown(0);
        }
    }
};

TEST_F(InputTest, EventsDuringAFrameCountFromTheNext) {
    auto* tapper = scene().createObject("tapper")->addComponent<TapInUpdate>();
    frame();
    EXPECT_FALSE(frame().down);
    EXPECT_FALSE(tapper->sawDownInSameFrame);
    EXPECT_TRUE(frame().down);
}

TEST_F(InputTest, BackKeyIsDownForOneFrame) {
    Input::injectBackKey();
    EXPECT_FALSE(Input::backKeyDown());
    frame();
    EXPECT_TRUE(Input::backKeyDown());
    frame();
    EXPECT_FALSE(Input::backKeyDown());
}

TEST_F(InputTest, FingersGetTheLowestFreeIdsAndTheFirstDrivesTheButton) {
    // Pushes raw events below the Input helpers, with large ids like those a platform assigns, to
    // show that they are mapped to small finger ids.
    auto finger = [this](long long id, PointerAction action, Vec2 at) {
        input().push({PointerSource::Finger, id, action, at});
    };
    finger(901, PointerAction::Press, {10, 10});
    finger(902, PointerAction::Press, {20, 20});
    Seen both = frame();
    EXPECT_EQ(both.touches, 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    EXPECT_TRUE(both.down);
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 10}));
    finger(901, PointerAction::Release, {10, 10});
    frame();
    // The button goes up with the finger that drove it, even though finger 902 is still down.
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    finger(903, PointerAction::Press, {30, 30});
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Index and id are different things. Finger 902 keeps id 1 but has moved to index 0, while the
    // new finger 903 sits at index 1 with the freed id 0.
    EXPECT_EQ(Input::getTouch(1).fingerId, 0) << "the freed id is given again";
    EXPECT_FALSE(Input::getMouseButtonDown(0)) << "a finger joining a held one is not a click";
    input().cancelAll();
    frame();
    // Canceled touches stay visible for one frame, so that game code can react, and are gone in
    // the next.
    for (const Touch& t : Input::touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_EQ(frame().touches, 0);
}

TEST_F(InputTest, OutOfRangeTouchesAndOtherButtonsReadAsNothing) {
    LogCapture log;
    EXPECT_EQ(Input::getTouch(0).fingerId, -1);
    EXPECT_TRUE(log.contains("getTouch"));
    Input::injectPointer(TouchPhase::Began, {1, 1});
    frame();
    EXPECT_FALSE(Input::getMouseButton(1));
    EXPECT_FALSE(Input::getMouseButtonDown(2));
}

TEST(InputWithoutEngineTest, ReadsNeutralAndIgnoresInjection) {
    // This test uses no fixture because the fixture would create an engine. The assertion guards
    // against one left over from another test.
    ASSERT_FALSE(Engine::exists());
    Input::injectTap({1, 1});
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::backKeyDown());
}

}  // namespace
}  // namespace fz
