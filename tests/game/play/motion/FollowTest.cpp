#include <gtest/gtest.h>

#include "game/play/motion/Follow.h"
#include "tests/game/play/motion/MotionFixture.h"

namespace fizzle::test {
namespace {

// Moves its object a little every frame update.
class Drift : public fz::Behaviour {
public:
    void update() override {
        transform().setPosition(transform().position() + fz::Vec2(0.1f, -0.05f));
    }
};

class FollowTest : public MotionTest {
protected:
    Follow* follower(fz::GameObject* target, fz::Vec2 offset) {
        auto* follow = point("follower", {-3, -3})->addComponent<Follow>();
        follow->target = target;
        follow->offset = offset;
        return follow;
    }
};

// Placed after the target moved in the frame, never a frame behind.
TEST_F(FollowTest, KeepsItsOffsetFromAMovingTarget) {
    fz::GameObject* target = point("target", {1, 2});
    Follow* follow = follower(target, {0.5f, 1});
    target->addComponent<Drift>();
    for (int i = 0; i < 30; ++i) {
        frames(1);
        fz::Vec2 expected = target->transform().position() + fz::Vec2(0.5f, 1);
        ASSERT_EQ(follow->transform().position(), expected) << "frame " << i;
    }
}

// A target destroyed in play is bad content: logged once, the follower stays put.
TEST_F(FollowTest, ATargetThatIsGoneLeavesItWhereItWas) {
    fz::LogCapture log;
    fz::GameObject* target = point("target", {1, 2});
    Follow* follow = follower(target, {0, 1});
    target->addComponent<Drift>();
    frames(10);
    fz::Vec2 last = follow->transform().position();
    scene().destroy(target);
    frames(60);
    EXPECT_EQ(follow->transform().position(), last);
    EXPECT_EQ(linesWith(log, "Follow on 'follower': its target is gone"), 1);
}

TEST_F(FollowTest, WithoutATargetItSaysSoOnce) {
    fz::LogCapture log;
    Follow* follow = follower(nullptr, {0, 1});
    frames(30);
    EXPECT_EQ(follow->transform().position(), fz::Vec2(-3, -3));
    EXPECT_EQ(linesWith(log, "Follow on 'follower'"), 1);
}

}  // namespace
}  // namespace fizzle::test
