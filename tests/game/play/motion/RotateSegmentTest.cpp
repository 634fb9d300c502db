#include <gtest/gtest.h>

#include <vector>

#include "game/play/motion/RotateSegment.h"
#include "tests/game/play/motion/MotionFixture.h"

namespace fizzle::test {
namespace {

class RotateSegmentTest : public MotionTest {
protected:
    RotateSegment* bar(std::vector<float> angles, std::vector<float> times, bool isCircle,
                       float startAngle = 0.0f) {
        fz::GameObject* object = point("bar", {0, 0});
        object->transform().setRotation(startAngle);
        auto* swing = object->addComponent<RotateSegment>();
        swing->angles = std::move(angles);
        swing->times = std::move(times);
        swing->isCircle = isCircle;
        swing->beginTime = 0.5f;
        swing->lastCircleTime = 0.5f;
        return swing;
    }
    float angleAt(const RotateSegment& swing, float seconds) {
        runUntil(seconds);
        return folded(swing.transform().rotation());
    }
};

struct BadLists {
    std::vector<float> angles;
    std::vector<float> times;
};

class RotateSegmentBadListsTest : public RotateSegmentTest,
                                  public ::testing::WithParamInterface<BadLists> {};

TEST_P(RotateSegmentBadListsTest, StaysStillAndSaysWhy) {
    fz::LogCapture log;
    RotateSegment* swing = bar(GetParam().angles, GetParam().times, false, 30.0f);
    runUntil(4.0f);
    EXPECT_EQ(swing->transform().rotation(), 30.0f);
    EXPECT_EQ(linesWith(log, "RotateSegment on 'bar'"), 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, RotateSegmentBadListsTest,
                         ::testing::Values(BadLists{{90, 180}, {1}}, BadLists{{90}, {1, 1}},
                                           BadLists{{}, {}}, BadLists{{90}, {}}));

struct SwingCase {
    const char* name;
    std::vector<float> angles;
    std::vector<float> times;
    bool isCircle;
    // (seconds since the start, angle then); turns begin after 0.5 s.
    std::vector<std::pair<float, float>> poses;
};

class RotateSegmentSwingTest : public RotateSegmentTest,
                               public ::testing::WithParamInterface<SwingCase> {};

TEST_P(RotateSegmentSwingTest, TurnsThroughItsAnglesOnTime) {
    const SwingCase& c = GetParam();
    RotateSegment* swing = bar(c.angles, c.times, c.isCircle, 10.0f);
    for (auto [seconds, angle] : c.poses) {
        // A turn ends slowly: a few frames of slack cost a fraction of a degree.
        EXPECT_NEAR(angleAt(*swing, seconds), folded(angle), 1.0f) << "at " << seconds << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RotateSegmentSwingTest,
    ::testing::Values(
        // 10 -> 90 (1 s) -> 180 (2 s), then back the same way: 90 (2 s), 10 (1 s).
        SwingCase{"back",
                  {90, 180},
                  {1, 2},
                  false,
                  {{0.45f, 10}, {1.5f, 90}, {3.5f, 180}, {5.5f, 90}, {6.5f, 10}, {7.5f, 90}}},
        // 10 -> 90 -> 200 (1 s each), then on round to 10 in 0.5 s, the short way up.
        SwingCase{"circle",
                  {90, 200},
                  {1, 1},
                  true,
                  {{1.5f, 90}, {2.5f, 200}, {3.0f, 10}, {4.0f, 90}, {5.0f, 200}}},
        // One target angle: out and back in the same time.
        SwingCase{"single", {90}, {1}, false, {{1.5f, 90}, {2.5f, 10}, {3.5f, 90}, {4.5f, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The turn from 200 back round to 10 goes up through 300, not down through 100.
TEST_F(RotateSegmentTest, TheCircleClosesTheShortWay) {
    RotateSegment* swing = bar({90, 200}, {1, 1}, true, 10.0f);
    std::vector<float> seen;
    runUntil(2.55f);
    for (int i = 0; i < 24; ++i) {
        frames(1);
        seen.push_back(folded(swing->transform().rotation()));
    }
    bool passedTop = false;  // 300 degrees, folded -60
    for (float angle : seen) {
        EXPECT_TRUE(angle >= -161.0f && angle <= 11.0f) << angle;
        passedTop = passedTop || (angle > -100.0f && angle < -20.0f);
    }
    EXPECT_TRUE(passedTop);
}

TEST_F(RotateSegmentTest, AFrozenGameHoldsTheTurn) {
    RotateSegment* swing = bar({90}, {2}, false, 0.0f);
    runUntil(1.0f);
    fz::Time::timeScale = 0.0f;
    float held = swing->transform().rotation();
    EXPECT_GT(held, 10.0f);
    EXPECT_LT(held, 80.0f);
    frames(120);
    EXPECT_EQ(swing->transform().rotation(), held);
    fz::Time::timeScale = 1.0f;
    frames(90);
    EXPECT_NEAR(swing->transform().rotation(), 90.0f, 1.0f) << "the turn ends 2 s of play in";
}

TEST_F(RotateSegmentTest, EndsWithItsObject) {
    RotateSegment* swing = bar({90}, {0.5f}, false);
    runUntil(0.8f);
    scene().destroy(&swing->gameObject());
    runUntil(3.0f);  // no turn is left to run on the gone object (the sanitizers watch)
    EXPECT_EQ(rootsNamed("bar"), 0);
}

}  // namespace
}  // namespace fizzle::test
