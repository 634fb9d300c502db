/*
 * Follows the hero's fuse from lighting to explosion, and what a win, a torn neck or a torn limb
 * does to it. SetUp builds the same scene for each test, and seconds() then steps the fuse, the
 * clock and the physics together. The lighting comes half a second after the start, so the times
 * below are often written as 0.5 plus the time burnt. Controller and hero act on each other: the
 * burning fuse moves the clock, its end or a torn neck fails the level, and a win puts it out.
 */
#include <gtest/gtest.h>

#include "engine/physics/HingeJoint2D.h"
#include "game/play/ManHead.h"
#include "game/play/Water.h"
#include "tests/game/play/HeroScene.h"

namespace fizzle::test {
namespace {

using Outcome = LevelResult::Outcome;

class HeroFuseTest : public HeroTest {
protected:
    // The hero standing on a plank away from the origin, under a 5 s clock (1 + 1 + 3).
    void SetUp() override {
        addPlank({1, -1.1f}, {3, 0.3f});
        controller = addController(1, 1, 3);
        man = addHero({1, 0});
        ASSERT_NE(man, nullptr);
        frames(1);
    }
    // Gathered anew on each call, and only from the hero's direct children: a part that has left
    // him or a joint that was removed is missing from the list.
    std::vector<fz::HingeJoint2D*> joints() {
        std::vector<fz::HingeJoint2D*> found;
        for (fz::Transform* child : man->transform().children()) {
            for (auto* joint : child->gameObject().getComponents<fz::HingeJoint2D>())
                found.push_back(joint);
        }
        return found;
    }
    // Local coordinates, so a hero who sways or slides does not look like a burning fuse.
    fz::Vec2 leadLocal() { return man->lead->transform().localPosition(); }

    GameController* controller = nullptr;
    Man* man = nullptr;
};

TEST_F(HeroFuseTest, TheFuseIsLitHalfASecondAfterTheStartAndBurnsTheClock) {
    fz::Vec2 start = leadLocal();
    seconds(0.4f);
    EXPECT_FALSE(man->hasStartCountdown);
    EXPECT_EQ(leadLocal(), start);

    // The first 0.1 s completes the half second before lighting; the 2.5 s after it are half of
    // the 5 s clock.
    seconds(0.1f + 2.5f);
    EXPECT_TRUE(man->hasStartCountdown);
    EXPECT_NEAR(controller->timeUsed(), 2.5f, 0.1f);
    // Half of the clock burnt: the spark is half way down the fuse.
    fz::Vec2 end = man->leadEnd->transform().localPosition();
    fz::Vec2 halfway = start + (end - start) * 0.5f;
    EXPECT_NEAR(leadLocal().x, halfway.x, 0.02f);
    EXPECT_NEAR(leadLocal().y, halfway.y, 0.02f);
    EXPECT_FALSE(man->hasExploded());
}

TEST_F(HeroFuseTest, LightingTheFuseTwiceBurnsOneFuse) {
    seconds(1.0f);  // lit at 0.5 s by the controller
    man->startCountdown();
    seconds(1.0f);
    // 2 s have passed, 1.5 s of them lit. A clock restarted by the second call would read about 1
    // s.
    EXPECT_NEAR(controller->timeUsed(), 1.5f, 0.1f) << "the clock was not restarted";
}

TEST_F(HeroFuseTest, TheFuseReachingItsEndExplodesTheHeroAndFails) {
    // 4.9 s burnt is just short of the 5 s clock; the 0.3 s further down take it past the end.
    seconds(0.5f + 4.9f);
    EXPECT_FALSE(man->hasExploded());
    seconds(0.3f);

    EXPECT_TRUE(man->hasExploded());
    EXPECT_EQ(LevelResult::last().outcome, Outcome::fail);
    EXPECT_EQ(GameController::starCount, 0);
    EXPECT_EQ(played("boom"), 1);
    EXPECT_FALSE(man->lead->activeSelf()) << "the spark is gone";
    for (auto* joint : joints()) EXPECT_FALSE(joint->enabled()) << joint->gameObject().name();
    ASSERT_EQ(rootsNamed("Explosion"), 1);
    fz::Vec2 boom = rootNamed("Explosion")->transform().position();
    EXPECT_LT((boom - fz::Vec2{1, 0}).length(), 0.3f) << "the boom is where the torso was";
    EXPECT_TRUE(scene().findObjectOfType<ManHead>()->failed);

    seconds(1.0f);
    fz::Vec2 head = man->head->transform().position(), link = man->link->transform().position();
    EXPECT_GT((head - link).length(), 1.0f) << "the parts flew apart";
}

TEST_F(HeroFuseTest, AWinPutsTheFuseOutForGood) {
    // 2 s burnt is still inside the first 3 s of the clock, which is why the win gives three
    // stars.
    seconds(0.5f + 2.0f);
    fz::Vec2 spark = leadLocal();
    controller->onLevelComplete();

    EXPECT_FALSE(man->lead->activeSelf());
    ASSERT_EQ(rootsNamed("Smoke"), 1);
    fz::Vec2 smoke = rootNamed("Smoke")->transform().position();
    EXPECT_LT((smoke - man->head->transform().position()).length(), 0.01f);
    // A rescued hero must not come apart, so the win lifts the break limit on every joint he still
    // has.
    for (auto* joint : joints()) EXPECT_EQ(joint->breakForce(), Man::kUnbreakable);

    // This takes the run to 7.5 s, well past the 5.5 s at which the fuse would have ended.
    seconds(5.0f);
    EXPECT_FALSE(man->hasExploded()) << "the fuse time has passed";
    EXPECT_EQ(played("boom"), 0);
    EXPECT_EQ(leadLocal(), spark) << "the spark stayed where the win found it";
    EXPECT_EQ(LevelResult::last().outcome, Outcome::win);
    EXPECT_EQ(LevelResult::last().stars, 3);
}

// A jerk on the head that tears any joint of normal strength: the head must pull the rest.
void jerkHead(Man& man) {
    // Only the head is pushed, so the whole load of pulling the body along goes through the neck
    // joint.
    man.head->getComponent<fz::Rigidbody2D>()->addForce({0, 200}, fz::ForceMode2D::Impulse);
}

TEST_F(HeroFuseTest, TearingTheHeadOffExplodesTheHeroAndFails) {
    seconds(1.0f);
    jerkHead(*man);
    seconds(0.1f);

    EXPECT_TRUE(man->hasExploded());
    EXPECT_EQ(LevelResult::last().outcome, Outcome::fail);
    EXPECT_EQ(played("boom"), 1) << "one boom however many joints tore";
    EXPECT_EQ(man->head->getComponent<fz::HingeJoint2D>(), nullptr) << "the neck broke";
    // Unlike a torn limb, the head stays a child of the hero.
    EXPECT_EQ(&man->head->transform().parent()->gameObject(), &man->gameObject())
        << "the head does not fall free by itself";
}

TEST_F(HeroFuseTest, TheRescuedHerosJointsNoLongerBreak) {
    seconds(1.0f);
    controller->onLevelComplete();
    // The same jerk tears the neck in the test before this one, so here only the win can be what
    // holds it.
    jerkHead(*man);
    seconds(0.5f);

    EXPECT_FALSE(man->hasExploded());
    // A broken joint is taken off its object, so the full count matters as much as the isBroken()
    // checks.
    EXPECT_EQ(joints().size(), 9u);
    for (auto* joint : joints()) EXPECT_FALSE(joint->isBroken()) << joint->gameObject().name();
    EXPECT_EQ(LevelResult::last().outcome, Outcome::win);
}

TEST_F(HeroFuseTest, ALimbTornOffFallsFreeWithThePartsHingedToIt) {
    fz::GameObject* upper = part(*man, "arm_upper_l");
    fz::GameObject* lower = part(*man, "arm_lower_l");
    // Weakened so that a modest push breaks this one joint and leaves the others whole.
    upper->getComponent<fz::HingeJoint2D>()->setBreakForce(1.0f);
    // A material is set only so that its removal can be seen once the arm has left.
    upper->getComponent<fz::Rigidbody2D>()->setMaterial(fz::PhysicsMaterial2D{0.9f, 0.5f});
    auto* body = upper->getComponent<fz::Rigidbody2D>();
    body->addForce({-3, 0}, fz::ForceMode2D::Impulse);
    frames(1);  // the joint breaks in a step of this frame
    EXPECT_EQ(upper->transform().parent(), &man->transform()) << "it leaves a frame later";
    // The break and the leaving are two steps: the joint goes in one frame, and the arm with the
    // part hinged to it is unparented in the next.
    frames(1);

    EXPECT_EQ(upper->transform().parent(), nullptr);
    EXPECT_EQ(lower->transform().parent(), nullptr);
    EXPECT_LT((upper->transform().position() - body->position()).length(), 1e-4f)
        << "it keeps its place when it leaves";
    EXPECT_FALSE(upper->getComponent<fz::Rigidbody2D>()->material().has_value());
    EXPECT_EQ(part(*man, "arm_lower_r")->transform().parent(), &man->transform());
    EXPECT_FALSE(man->hasExploded()) << "an arm is not the head";

    man->explode();
    // The explosion disables the joints of the parts he still has, so an enabled joint here shows
    // that the lower arm was passed over.
    EXPECT_TRUE(lower->getComponent<fz::HingeJoint2D>()->enabled())
        << "a part that left the hero is not blown apart with him";
}

}  // namespace
}  // namespace fizzle::test
