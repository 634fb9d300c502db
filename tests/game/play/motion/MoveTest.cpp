#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/play/motion/Move.h"
#include "tests/game/play/motion/MotionFixture.h"

namespace fizzle::test {
namespace {

class MoveTest : public MotionTest {
protected:
    Move* platform(const std::vector<fz::GameObject*>& waypoints, float speed, bool isCircle,
                   fz::Vec2 at = {0, 0}) {
        fz::GameObject* object = point("platform", at);
        auto* move = object->addComponent<Move>();
        for (fz::GameObject* waypoint : waypoints) move->pos.emplace_back(waypoint);
        move->speed = speed;
        move->isCircle = isCircle;
        return move;
    }
    // The waypoint the platform heads for, by name.
    static std::string heading(const Move& move) {
        if (move.temp.empty() || !move.temp[move.indexEnd]) return "";
        return move.temp[move.indexEnd]->name();
    }
    // The names of the waypoints headed for, in turn, over some frames.
    std::vector<std::string> headings(const Move& move, int frameCount) {
        std::vector<std::string> seen{heading(move)};
        for (int i = 0; i < frameCount; ++i) {
            frames(1);
            if (heading(move) != seen.back()) seen.push_back(heading(move));
        }
        return seen;
    }
};

// A platform with too few waypoints stays, but its body is made kinematic all the same
// (a dynamic one would fall).
TEST_F(MoveTest, TooFewWaypointsStayPutOnAKinematicBody) {
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        std::vector<fz::GameObject*> waypoints;
        if (count == 1) waypoints.push_back(point("a", {3, 3}));
        Move* move = platform(waypoints, 2.0f, false, {1, 1});
        auto* body = move->gameObject().addComponent<fz::Rigidbody2D>();
        frames(60);
        EXPECT_EQ(body->bodyType(), fz::RigidbodyType2D::Kinematic);
        EXPECT_EQ(move->transform().position(), fz::Vec2(1, 1));
        scene().destroyAll();
    }
    Move* bare = platform({}, 2.0f, false);
    frames(1);
    ASSERT_TRUE(bare->rb) << "a body is added when the object has none";
    EXPECT_TRUE(bare->rb->isKinematic());
}

class MoveTwoWaypointsTest : public MoveTest, public ::testing::WithParamInterface<bool> {};

// Two waypoints 3 units apart at 3 units/s: one leg a second, back and forth in either mode.
TEST_P(MoveTwoWaypointsTest, GoesBackAndForth) {
    Move* move = platform({point("a", {0, 0}), point("b", {3, 0})}, 3.0f, GetParam(), {5, 5});
    frames(1);
    EXPECT_EQ(move->transform().position(), fz::Vec2(0, 0)) << "placed on the first waypoint";
    float lowest = 0.0f, highest = 0.0f;
    int turns = 0;
    float lastVx = move->rb->velocity().x;
    for (int i = 0; i < 60 * 4 + 30; ++i) {
        frames(1);
        fz::Vec2 at = move->transform().position();
        lowest = std::min(lowest, at.x);
        highest = std::max(highest, at.x);
        EXPECT_NEAR(at.y, 0.0f, 1e-4f);
        float vx = move->rb->velocity().x;
        ASSERT_NEAR(std::abs(vx), 3.0f, 1e-4f) << "a steady speed";
        if ((vx > 0) != (lastVx > 0)) ++turns;
        lastVx = vx;
    }
    EXPECT_EQ(turns, 4) << "turned at 1, 2, 3 and 4 s";
    EXPECT_GT(highest, 2.9f);
    EXPECT_LT(highest, 3.1f) << "never far past a waypoint";
    EXPECT_GT(lowest, -0.1f);
    EXPECT_NEAR(move->rb->velocity().length(), 3.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(EitherMode, MoveTwoWaypointsTest, ::testing::Bool());

struct PathCase {
    bool isCircle;
    std::vector<std::string> headings;
    bool crossesDiagonal;  // goes straight from c back to a
};

class MovePathTest : public MoveTest, public ::testing::WithParamInterface<PathCase> {};

// a (0,0), b (2,0), c (2,2) at 4 units/s: about half a second a leg, for 4 s.
TEST_P(MovePathTest, RunsItsWorkingPathAsACycle) {
    Move* move = platform({point("a", {0, 0}), point("b", {2, 0}), point("c", {2, 2})}, 4.0f,
                          GetParam().isCircle);
    frames(1);
    float nearestToDiagonal = 10.0f;
    std::vector<std::string> seen{heading(*move)};
    for (int i = 0; i < 240; ++i) {
        frames(1);
        if (heading(*move) != seen.back()) seen.push_back(heading(*move));
        fz::Vec2 offMiddle = move->transform().position() - fz::Vec2(1, 1);
        nearestToDiagonal = std::min(nearestToDiagonal, offMiddle.length());
    }
    ASSERT_GE(seen.size(), GetParam().headings.size());
    seen.resize(GetParam().headings.size());
    EXPECT_EQ(seen, GetParam().headings);
    if (GetParam().crossesDiagonal) {
        EXPECT_LT(nearestToDiagonal, 0.1f);
    } else {
        EXPECT_GT(nearestToDiagonal, 0.9f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, MovePathTest,
                         ::testing::Values(PathCase{false, {"b", "c", "b", "a", "b", "c"}, false},
                                           PathCase{true, {"b", "c", "a", "b", "c", "a"}, true}));

// At 25 units/s a physics step covers 0.5 units. The platform passes b at x = 2.5, beyond c
// (2.35) as well: the segment b -> c is over the moment it begins, in the same frame.
TEST_F(MoveTest, ASegmentWhoseWaypointIsBehindEndsInItsFirstFrame) {
    Move* move = platform(
        {point("a", {0, 0}), point("b", {2.2f, 0}), point("c", {2.35f, 0}), point("d", {2.5f, -3})},
        25.0f, true);
    frames(1);
    EXPECT_EQ(headings(*move, 10), (std::vector<std::string>{"b", "d"}));
    fz::Vec2 velocity = move->rb->velocity();
    EXPECT_LT(velocity.y, -24.0f) << "heading from c down to d";
    EXPECT_GT(move->transform().position().y, -3.0f);
}

TEST_F(MoveTest, WaypointsAreReadWhereTheyAreWhenASegmentBegins) {
    fz::GameObject* a = point("a", {0, 0});
    Move* move = platform({a, point("b", {2, 0})}, 4.0f, false);
    frames(10);
    a->transform().setPosition({2, 2});  // moved while the platform heads for b
    frames(60);
    EXPECT_NEAR(move->transform().position().x, 2.0f, 0.1f);
    EXPECT_GT(move->transform().position().y, 1.0f) << "went up to where a is now";
}

TEST_F(MoveTest, AFrozenGameHoldsThePlatform) {
    Move* move = platform({point("a", {0, 0}), point("b", {3, 0})}, 3.0f, false);
    frames(30);
    fz::Time::timeScale = 0.0f;
    fz::Vec2 held = move->transform().position();
    frames(120);
    EXPECT_EQ(move->transform().position(), held);
    fz::Time::timeScale = 1.0f;
    frames(15);
    EXPECT_NEAR(move->transform().position().x, held.x + 0.75f, 0.07f);
}

// A destroyed waypoint is bad content: the platform says so and stops where it is, the rest
// of the level runs on.
TEST_F(MoveTest, AWaypointDestroyedOnTheWayStopsThePlatformWithAnError) {
    fz::LogCapture log;
    fz::GameObject* c = point("c", {2, 2});
    Move* move = platform({point("a", {0, 0}), point("b", {2, 0}), c}, 4.0f, false);
    Move* other = platform({point("e", {0, -2}), point("f", {3, -2})}, 3.0f, false);
    frames(20);
    scene().destroy(c);
    frames(2);
    fz::Vec2 stopped = move->transform().position();
    frames(60);
    EXPECT_EQ(linesWith(log, "Move on 'platform': waypoint 2 is gone; the platform stops"), 1)
        << log.lines().size();
    EXPECT_EQ(move->transform().position(), stopped);
    EXPECT_EQ(move->rb->velocity(), fz::Vec2(0, 0));
    EXPECT_GT(other->transform().position().x, 1.5f) << "the other platform went on";
}

TEST_F(MoveTest, AWaypointGoneBeforeTheStartLeavesThePlatformStill) {
    fz::LogCapture log;
    fz::GameObject* b = point("b", {2, 0});
    Move* move = platform({point("a", {0, 0}), b}, 4.0f, false, {1, 1});
    scene().destroy(b);
    frames(30);
    EXPECT_EQ(linesWith(log, "waypoint 1 is gone"), 1);
    EXPECT_EQ(move->transform().position(), fz::Vec2(1, 1));
}

// Waypoints on one spot finish every segment at once; the frame still ends.
TEST_F(MoveTest, WaypointsOnOneSpotDoNotHangTheFrame) {
    Move* move =
        platform({point("a", {1, 1}), point("b", {1, 1}), point("c", {1, 1})}, 4.0f, false);
    frames(30);
    EXPECT_EQ(move->transform().position(), fz::Vec2(1, 1));
}

}  // namespace
}  // namespace fizzle::test
