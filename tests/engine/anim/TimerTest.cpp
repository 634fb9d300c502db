/*
 * Tests delayed calls by counting the engine frames until they fire. Timers are started with a
 * delay, a callback and options for the clock, looping, ticks and an owner, and then the engine is
 * stepped in frames of 1/60 s or 0.1 s. The cases cover what ends a timer early, namely its
 * handle, a cancel by owner or the owner's destruction, and what happens when callbacks change the
 * set of timers while it is being worked through.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Timer.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

class Idle : public Behaviour {};

// Asks for a delayed call in its first update.
class Asker : public Behaviour {
public:
    long firedAt = 0;
    void update() override {
        if (asked_) return;
        asked_ = true;
        // The behaviour is named as owner because the callback writes to it through a captured
        // pointer. The timer then ends with it and cannot write to a destroyed object.
        Timer::delay(3 / 60.0f, [this] { firedAt = Time::frameCount(); }, {.owner = this});
    }

private:
    bool asked_ = false;
};

class TimerTest : public test::EngineTest {};

TEST_F(TimerTest, ScaledTimerFreezesAtTimeScaleZeroWhileRealTimeOneFires) {
    int scaled = 0, real = 0;
    Timer::delay(0.5f, [&] { ++scaled; });
    TimerHandle realHandle = Timer::delay(0.5f, [&] { ++real; }, {.useRealTime = true});
    Time::timeScale = 0.0f;
    frames(29);
    EXPECT_EQ(real, 0) << "0.483 s of real time is not yet 0.5 s";
    EXPECT_TRUE(realHandle.isActive());
    EXPECT_NEAR(realHandle.remaining(), 0.5f - 29 / 60.0f, 1e-4f);
    frames(1);
    EXPECT_EQ(real, 1);
    EXPECT_TRUE(realHandle.isDone());
    frames(60);
    EXPECT_EQ(scaled, 0) << "no scaled time went by";
    Time::timeScale = 1.0f;
    // The scaled timer needs its full 30 frames from here, as the 90 frames at scale 0 added
    // nothing to it.
    frames(29);
    EXPECT_EQ(scaled, 0);
    frames(1);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1) << "one-shot";
}

TEST_F(TimerTest, DelayCountsFromTheFrameItIsAskedIn) {
    Asker* asker = scene().createObject("asker")->addComponent<Asker>();
    frames(5);
    // Frames 2, 3 and 4 make up the 3/60 s. Had the asking frame counted too, the call would have
    // come in frame 3.
    EXPECT_EQ(asker->firedAt, 4) << "asked in frame 1, three frames of time later";
}

TEST_F(TimerTest, LoopingTimerRepeatsAndTicksUntilCancelled) {
    int fired = 0;
    std::vector<float> ticks;
    TimerHandle handle =
        Timer::delay(0.1f, [&] { ++fired; },
                     {.loop = true, .onTick = [&](float elapsed) { ticks.push_back(elapsed); }});
    frames(30);
    // 30 frames are 0.5 s, which is five cycles of 0.1 s or 6 frames each.
    EXPECT_EQ(fired, 5);
    ASSERT_EQ(ticks.size(), 30u) << "one tick per frame";
    EXPECT_NEAR(ticks[0], 1 / 60.0f, 1e-5f);
    EXPECT_NEAR(ticks[5], 0.1f, 1e-5f) << "the firing frame ticks the full cycle";
    EXPECT_NEAR(ticks[6], 1 / 60.0f, 1e-4f) << "the next cycle starts over";
    handle.cancel();
    frames(30);
    EXPECT_EQ(fired, 5);
    EXPECT_EQ(ticks.size(), 30u);
}

// A 0.25 s cycle on 0.1 s frames: due at 0.3 s, 0.05 s late; carried over, the second
// firing is due at 0.5 s (not 0.6 s), and over one second the timer fires four times.
TEST_F(TimerTest, LoopingTimerCarriesItsOvershootIntoTheNextCycle) {
    std::vector<long> firedAt;
    std::vector<float> ticks;
    Timer::delay(0.25f, [&] { firedAt.push_back(Time::frameCount()); },
                 {.loop = true, .onTick = [&](float elapsed) { ticks.push_back(elapsed); }});
    long start = Time::frameCount();
    for (int i = 0; i < 10; ++i) engine().step(0.1f);
    // Made relative to the start, so the numbers below count the steps of this loop.
    for (long& frame : firedAt) frame -= start;
    // The cycles are due at 0.25, 0.5, 0.75 and 1.0 s, and each fires in the first 0.1 s step that
    // reaches it: 3, 5, 8 and 10.
    EXPECT_EQ(firedAt, (std::vector<long>{3, 5, 8, 10}));
    ASSERT_GE(ticks.size(), 4u);
    // Step 4 ends at 0.4 s, which is 0.15 s after the first cycle was due at 0.25 s.
    EXPECT_NEAR(ticks[3], 0.15f, 1e-4f) << "the cycle after the first firing starts 0.05 s in";
}

TEST_F(TimerTest, DestroyingTheOwnerCancelsItsTimers) {
    GameObject* parent = scene().createObject("parent");
    GameObject* child = scene().createObject("child", &parent->transform());
    Idle* behaviour = child->addComponent<Idle>();
    GameObject* survivor = scene().createObject("survivor");
    int fired = 0;
    std::vector<TimerHandle> owned = {
        Timer::delay(0.1f, [&] { ++fired; }, {.owner = parent}),
        Timer::delay(0.1f, [&] { ++fired; }, {.owner = child}),
        Timer::delay(0.1f, [&] { ++fired; }, {.owner = behaviour}),
    };
    int survived = 0;
    Timer::delay(0.1f, [&] { ++survived; }, {.owner = survivor});
    // Only the parent is destroyed. The timers of the child and of its behaviour must end too, as
    // both go down with it.
    scene().destroy(parent);
    frames(10);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(survived, 1);
    for (const TimerHandle& h : owned) EXPECT_TRUE(h.isDone());
}

TEST_F(TimerTest, DestroyingAnOwnerBehaviourAloneCancelsAndCancelAllOfOwnerToo) {
    GameObject* object = scene().createObject("o");
    Idle* first = object->addComponent<Idle>();
    Idle* second = object->addComponent<Idle>();
    // The callbacks add 1, 10 and 100, so the sum tells which of them ran. 100 means only the
    // timer owned by the object itself, which outlives one behaviour and the cancel for the other.
    int fired = 0;
    Timer::delay(0.1f, [&] { ++fired; }, {.owner = first});
    Timer::delay(0.1f, [&] { fired += 10; }, {.owner = second});
    Timer::delay(0.1f, [&] { fired += 100; }, {.owner = object});
    scene().destroy(first);
    Timer::cancelAll(second);
    frames(10);
    EXPECT_EQ(fired, 100);
}

TEST_F(TimerTest, CallbacksMayStartAndCancelTimersDuringDispatch) {
    std::vector<long> firedAt;
    // Declared before the first timer, whose callback captures it by reference and uses it only
    // after it has been assigned below.
    TimerHandle doomed;
    Timer::delay(0.0f, [&] {
        firedAt.push_back(Time::frameCount());
        doomed.cancel();
        Timer::delay(0.0f, [&] { firedAt.push_back(Time::frameCount()); });
    });
    // Due in the same frame as the first timer, but cancelled before its turn. A -1 in the list
    // would show that it ran all the same.
    doomed = Timer::delay(0.0f, [&] { firedAt.push_back(-1); });
    frames(3);
    EXPECT_EQ(firedAt, (std::vector<long>{1, 2})) << "a timer made in a callback waits a frame";
}

}  // namespace
}  // namespace fz
