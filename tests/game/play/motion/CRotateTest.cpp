/*
 * Checks how far a spinner turns in counted frames, under scaled and unscaled time, while disabled
 * and then enabled, and as a child object. The tests build a spinner on the fixture's scene, run
 * frames and compare the change in rotation, with 60 frames making one real second.
 */
#include <gtest/gtest.h>

#include "game/play/motion/CRotate.h"
#include "tests/game/play/motion/MotionFixture.h"

namespace fizzle::test {
namespace {

class CRotateTest : public MotionTest {
protected:
    CRotate* spinner(float speed, bool unscaled) {
        auto* spin = point("wheel", {0, 0})->addComponent<CRotate>();
        spin->speed = speed;
        spin->useUnscaledTime = unscaled;
        return spin;
    }
};

struct SpinCase {
    float timeScale;
    bool useUnscaledTime;
    // Scaled time multiplies the rate, so 90 degrees per second at a time scale of 0.5 gives 45;
    // unscaled time gives 90 whatever the scale.
    float degreesInASecond;  // at 90 degrees per second
};

class CRotateClockTest : public CRotateTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(CRotateClockTest, TurnsWithItsClock) {
    CRotate* spin = spinner(90.0f, GetParam().useUnscaledTime);
    // One frame runs at normal speed first, so the start angle is read from a spinner already
    // running and only the next 60 frames count.
    frames(1);
    float from = spin->transform().rotation();
    fz::Time::timeScale = GetParam().timeScale;
    frames(60);
    EXPECT_NEAR(spin->transform().rotation() - from, GetParam().degreesInASecond, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, CRotateClockTest,
                         ::testing::Values(SpinCase{1.0f, false, 90.0f},
                                           SpinCase{1.0f, true, 90.0f},
                                           SpinCase{0.0f, false, 0.0f},  // frozen: stands still
                                           SpinCase{0.0f, true, 90.0f},  // frozen: real time runs
                                           SpinCase{0.5f, false, 45.0f},
                                           SpinCase{0.5f, true, 90.0f}));

// Disabled in the scene, a spinner waits for its trigger to switch it on.
TEST_F(CRotateTest, ADisabledSpinnerStandsStillUntilEnabled) {
    CRotate* spin = spinner(-120.0f, false);
    spin->setEnabled(false);
    frames(60);
    EXPECT_EQ(spin->transform().rotation(), 0.0f);
    spin->setEnabled(true);
    frames(30);
    // 30 frames at -120 degrees per second make -60; one frame is 2 degrees, so the tolerance of
    // 2.1 admits one frame more or less.
    EXPECT_NEAR(spin->transform().rotation(), -60.0f, 2.1f) << "half a second, give a frame";
}

// It turns about its own axis: a child spinner keeps its place on the parent.
TEST_F(CRotateTest, TurnsAboutItsOwnAxis) {
    fz::GameObject* arm = point("arm", {0, 0});
    arm->transform().setRotation(30.0f);
    fz::GameObject* hub = point("hub", {2, 0});
    hub->transform().setParent(&arm->transform());
    auto* spin = hub->addComponent<CRotate>();
    spin->speed = 90.0f;
    frames(1);
    // Place and angle are read after parenting and a first frame, so the checks measure only the
    // turning. The hub sits off the arm's origin, where turning about the arm would move it.
    fz::Vec2 place = hub->transform().position();
    float from = hub->transform().rotation();
    frames(60);
    EXPECT_EQ(hub->transform().position(), place);
    EXPECT_NEAR(hub->transform().rotation() - from, 90.0f, 0.01f);
}

}  // namespace
}  // namespace fizzle::test
