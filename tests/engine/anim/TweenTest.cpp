/*
 * Steps tweens and sequences by hand and compares the animated values with figures worked out from
 * the easing curves. A tween reads its start, writes a value at each step and ends by completing,
 * by being killed or along with its target. The tests look at both the values and the callbacks,
 * since a wrong ending shows in either. Where a number must come out exactly, the comparison is
 * exact, and a tolerance is used only for values on the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

// Gives a tween a value that lives in a component, so that destroying its object also takes away
// what the tween writes to.
class Holder : public Behaviour {
public:
    float value = 0.0f;
};

// Tweens made between frames first step in the next one. Frames are at most 1/3 s.
class TweenTest : public test::EngineTest {
protected:
    // For steps longer than a normal frame. Most callers use 0.25 s, which binary floats hold
    // exactly, so the sums hit half and full time without error.
    void step(float seconds, int times = 1) {
        for (int i = 0; i < times; ++i) engine().step(seconds);
    }
};

TEST_F(TweenTest, LandsExactlyOnItsEndValues) {
    GameObject* object = scene().createObject("o");
    object->transform().setPosition({0.1f, 0.7f});
    object->transform().setLocalScale({0.3f, 0.3f});
    // Neither 0.1 nor 0.7 has an exact binary form, so start + (end - start) may miss the end by a
    // rounding error. The exact checks below demand that the end value itself is written.
    float number = 0.1f;
    int count = 3;
    Tween::move(object, {0.3f, -2.9f}, 0.5f).ease(Ease::OutBack);
    Tween::scale(object, 1.7f, 0.5f).ease(Ease::OutElastic);
    Tween::to([&] { return number; }, [&](float v) { number = v; }, 0.7f, 0.5f);
    Tween::toInt([&] { return count; }, [&](int v) { count = v; }, 1200, 0.5f);
    // 0.5 s are 30 frames, and one more covers rounding in the summed time.
    frames(31);
    EXPECT_EQ(object->transform().position(), Vec2(0.3f, -2.9f));
    EXPECT_EQ(object->transform().localScale(), Vec2(1.7f, 1.7f));
    EXPECT_EQ(number, 0.7f);
    EXPECT_EQ(count, 1200);
}

TEST_F(TweenTest, FollowsItsEasingCurve) {
    float value = -1.0f;
    Tween::fromTo(0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).ease(Ease::InOutCubic);
    step(0.25f);
    // The first half of the curve is 4t³, so t = 0.25 gives 0.0625, and 0.625 on the range of 10.
    EXPECT_NEAR(value, 10.0f * 4 * 0.25f * 0.25f * 0.25f, 1e-5f);
    step(0.25f);
    EXPECT_NEAR(value, 5.0f, 1e-5f) << "in-out curves cross the middle at half time";
    float defaulted = -1.0f;
    Tween::fromTo(0.0f, 1.0f, 1.0f, [&](float v) { defaulted = v; });
    step(0.25f, 2);
    // At half time 1 - (1 - 0.5)² is 0.75, where a linear tween would stand at 0.5.
    EXPECT_NEAR(defaulted, 0.75f, 1e-5f) << "the default ease is OutQuad";
}

TEST_F(TweenTest, YoyoLoopsPlayBackAndCompleteOnce) {
    std::vector<float> seen;
    int completed = 0;
    float value = 0.0f;
    Tween::fromTo(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
        .ease(Ease::Linear)
        .loops(2, LoopType::Yoyo)
        .onUpdate([&] { seen.push_back(value); })
        .onComplete([&] { ++completed; });
    // Each loop is one way and lasts 1 s, so two of them take 8 steps. The value goes up in the
    // first four and back down in the rest.
    step(0.25f, 8);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_EQ(completed, 1);
    step(0.25f);
    EXPECT_EQ(seen.size(), 8u) << "nothing after completion";
}

TEST_F(TweenTest, WaitsOutItsDelayAndReadsTheStartThen) {
    GameObject* object = scene().createObject("o");
    Tween::moveX(object, 10.0f, 1.0f).ease(Ease::Linear).delay(0.5f);
    step(0.25f);
    // Moved in the middle of the delay. A start read when the tween was made would be 0 and not 4.
    object->transform().setPosition({4.0f, 2.0f});
    step(0.25f);
    EXPECT_EQ(object->transform().position().x, 4.0f);
    step(0.25f);
    // A quarter of the way from 4 to 10 is 5.5.
    EXPECT_NEAR(object->transform().position().x, 4.0f + 6.0f * 0.25f, 1e-5f)
        << "the start value is read when the delay ends";
    EXPECT_EQ(object->transform().position().y, 2.0f) << "moveX leaves y alone";
}

TEST_F(TweenTest, RunsOnTheUnscaledClockUnlessAskedToFollowTheTimeScale) {
    float unscaled = 0.0f, scaled = 0.0f;
    Tween::fromTo(0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; });
    Tween::fromTo(0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; }).useScaledTime();
    Time::timeScale = 0.0f;
    // 40 frames are more than the 30 that either tween needs, so the scaled one stands still
    // because of its clock and not for lack of time.
    frames(40);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
    Time::timeScale = 1.0f;
    frames(31);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, EndsSilentlyWithItsTarget) {
    GameObject* object = scene().createObject("o");
    Holder* holder = scene().createObject("h")->addComponent<Holder>();
    int updates = 0, completions = 0;
    Tween moving = Tween::move(object, {5, 5}, 1.0f).onUpdate([&] { ++updates; }).onComplete([&] {
        ++completions;
    });
    // The tween sees only two lambdas and cannot tell which object they use. Naming the target
    // ties it to the holder, and without that it would go on writing through the pointer after the
    // holder is destroyed.
    Tween counting =
        Tween::to([&] { return holder->value; }, [&](float v) { holder->value = v; }, 1.0f, 1.0f)
            .target(holder)
            .onComplete([&] { ++completions; });
    frames(10);
    int updatesBefore = updates;
    EXPECT_GT(updatesBefore, 0);
    scene().destroy(object);
    scene().destroy(&holder->gameObject());
    // 90 frames go well past the 1 s both tweens would have taken, so a completion that was merely
    // late would show.
    frames(90);
    EXPECT_EQ(updates, updatesBefore) << "no step in the destroy frame or after";
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(moving.isActive());
    EXPECT_FALSE(counting.isActive());
    moving.kill(true);  // a dead handle does nothing
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillEndsWithOrWithoutCompleting) {
    GameObject* object = scene().createObject("o");
    int completions = 0;
    Tween a = Tween::scale(object, 2.0f, 1.0f).onComplete([&] { ++completions; });
    frames(5);
    a.kill();
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(a.isActive());
    // Killed without completing, the tween leaves the scale where it was, and 5 more frames must
    // not move it.
    Vec2 left = object->transform().localScale();
    frames(5);
    EXPECT_EQ(object->transform().localScale(), left);

    Tween b = Tween::scale(object, 3.0f, 1.0f).onComplete([&] { ++completions; });
    frames(5);
    // With completion the target jumps to its end value and the callback runs, both within the
    // call.
    b.kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(object->transform().localScale(), Vec2(3, 3));

    float value = 0.0f;
    // Declared first, so that the update callback can capture the handle by reference and kill the
    // tween from inside its own step.
    Tween self;
    self = Tween::fromTo(0.0f, 5.0f, 1.0f, [&](float v) {
               value = v;
           }).onUpdate([&] {
                 self.kill(true);
             }).onComplete([&] { ++completions; });
    frames(3);
    EXPECT_EQ(value, 5.0f) << "killed with completion from its own step";
    // One from the tween before and one from this one, so the kill in the middle of a step
    // completes it only once.
    EXPECT_EQ(completions, 2);

    Tween::localMove(object, {1, 1}, 1.0f);
    Tween::localRotate(object, 90.0f, 1.0f);
    EXPECT_TRUE(Tween::isTweening(object));
    // Returns how many tweens it ended, and both have written their end values by then.
    EXPECT_EQ(Tween::killAll(object, true), 2);
    EXPECT_FALSE(Tween::isTweening(object));
    EXPECT_EQ(object->transform().localPosition(), Vec2(1, 1));
    EXPECT_EQ(object->transform().localRotation(), 90.0f);
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    GameObject* wheel = scene().createObject("wheel");
    wheel->transform().setRotation(350.0f);
    Tween::rotate(wheel, 10.0f, 1.0f).ease(Ease::Linear);
    step(0.25f, 2);
    // From 350 to 10 the short way is 20 degrees up, so half time stands at 360.
    EXPECT_NEAR(wheel->transform().rotation(), 360.0f, 1e-3f);
    step(0.25f, 2);
    // The end is stored as the angle asked for, 10, and not as the 370 that the turn adds up to.
    EXPECT_EQ(wheel->transform().rotation(), 10.0f);

    // This mode takes the difference as it stands. From 10 to -710 are -720 degrees, two full
    // turns, and half of them leads to -350.
    Tween::rotate(wheel, -710.0f, 1.0f, RotateMode::Beyond360).ease(Ease::Linear);
    step(0.25f, 2);
    EXPECT_NEAR(wheel->transform().rotation(), -350.0f, 1e-3f);
}

// 10 to 350 degrees is 20 degrees clockwise, not 340 the other way round.
TEST_F(TweenTest, RotationFromTenTo350TurnsTheShortWayDown) {
    GameObject* bar = scene().createObject("bar");
    bar->transform().setRotation(10.0f);
    std::vector<float> seen;
    Tween::rotate(bar, 350.0f, 1.0f).ease(Ease::Linear).onUpdate([&] {
        seen.push_back(bar->transform().rotation());
    });
    step(0.25f, 4);
    ASSERT_EQ(seen.size(), 4u);
    // The short way is -20 degrees, or -5 for each quarter: 5, 0, -5 and then the end.
    EXPECT_NEAR(seen[0], 5.0f, 1e-3f);
    EXPECT_NEAR(seen[1], 0.0f, 1e-3f);
    EXPECT_NEAR(seen[2], -5.0f, 1e-3f);
    // Brings the last angle into 0 to 360, so that -10 and 350 both pass as the same direction.
    float end = std::fmod(seen[3] + 360.0f, 360.0f);
    EXPECT_NEAR(end, 350.0f, 1e-3f) << "ends on the angle asked for, " << seen[3];
}

TEST_F(TweenTest, SequenceChainsTweensIntervalsAndCallbacks) {
    GameObject* star = scene().createObject("star");
    star->transform().setLocalScale({0, 0});
    std::vector<float> calledAt;
    int completed = 0;
    // Reads the unscaled clock, which tweens follow by default, so the gap between the callbacks
    // is measured in their own time.
    auto now = [] { return static_cast<float>(Time::unscaledTime()); };
    Sequence::create()
        .append(Tween::scale(star, 1.4f, 0.2f))
        .append(Tween::scale(star, 1.0f, 0.1f))
        .appendCallback([&] { calledAt.push_back(now()); })
        .appendInterval(0.2f)
        .appendCallback([&] { calledAt.push_back(now()); })
        .onComplete([&] { ++completed; });
    step(0.2f);
    EXPECT_EQ(star->transform().localScale(), Vec2(1.4f, 1.4f));
    step(0.05f);
    float mid = star->transform().localScale().x;
    EXPECT_LT(mid, 1.4f);
    EXPECT_GT(mid, 1.0f) << "the second tween starts from where the first ended";
    // This step ends the second tween at 0.3 s, and the callback behind it runs in the same step.
    step(0.05f);
    EXPECT_EQ(star->transform().localScale(), Vec2(1, 1));
    ASSERT_EQ(calledAt.size(), 1u);
    // The interval ends at 0.5 s. The second callback and the completion of the whole sequence
    // both fall into this one step.
    step(0.2f);
    ASSERT_EQ(calledAt.size(), 2u);
    EXPECT_NEAR(calledAt[1] - calledAt[0], 0.2f, 1e-5f);
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace fz
