/*
 * Drops a whole hero, or loose round parts carrying the hero's tag, into a pool and checks what
 * comes of it: the pool's own flags, the recorded level result, the splash sound and the effect
 * objects left in the scene. Each test puts the pool in first, adds what it needs around it, then
 * runs time on before it checks. The last test leaves the hero out and follows the pool's own up
 * and down motion.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/play/Constants.h"
#include "game/play/Water.h"
#include "tests/game/play/HeroScene.h"

namespace fizzle::test {
namespace {

using Outcome = LevelResult::Outcome;

// Notes the frame in which its object first entered a trigger.
class EntryProbe : public fz::Behaviour {
public:
    // Stays at -1 until a trigger is entered, so a check for 0 or more tells a real frame from no
    // entry.
    long enteredFrame = -1;
    void onTriggerEnter(fz::Collider2D&) override {
        // The sign test keeps the first entry; later triggers leave the number alone.
        if (enteredFrame < 0) enteredFrame = fz::Time::frameCount();
    }
};

class WaterTest : public HeroTest {
protected:
    // The shipped pool with its surface at y = -3.
    Water* addWater(float delay = 0.0f) {
        fz::GameObject* pool = fz::instantiate("Prefabs/Level/Water", {0, -3});
        auto* water = pool->getComponent<Water>();
        water->delay = delay;
        return water;
    }
    fz::Rigidbody2D* addFallingPart(fz::Vec2 at, const std::string& tag) {
        fz::GameObject* part = scene().createObject("part");
        part->setTag(tag);
        part->transform().setPosition(at);
        part->addComponent<fz::CircleCollider2D>()->setRadius(0.2f);
        part->addComponent<EntryProbe>();
        return part->addComponent<fz::Rigidbody2D>();
    }
};

TEST_F(WaterTest, TheHeroDroppedIntoTheWaterIsSavedOnce) {
    Water* water = addWater();
    // The plank lies between the hero and the pool during the first second, and destroying it
    // starts the fall.
    fz::GameObject* plank = addPlank({0, -1.1f}, {3, 0.3f});
    addController();
    Man* man = addHero();
    seconds(1.0f);
    scene().destroy(plank);
    seconds(2.0f);

    EXPECT_TRUE(water->finish);
    EXPECT_EQ(LevelResult::last().outcome, Outcome::win);
    EXPECT_EQ(LevelResult::last().stars, 3);
    EXPECT_EQ(played("jumpinwater"), 1) << "ten parts went in, one splash sound";
    EXPECT_EQ(rootsNamed("Splash"), 1);
    EXPECT_EQ(rootsNamed("Smoke"), 1) << "the fuse went out";
    EXPECT_FALSE(man->lead->activeSelf());
    EXPECT_EQ(man->head->getComponent<fz::HingeJoint2D>()->breakForce(), Man::kUnbreakable);
    fz::Vec2 splash = rootNamed("Splash")->transform().position();
    EXPECT_NEAR(splash.y, -3.1f, 0.4f) << "where the first part broke the surface";
}

TEST_F(WaterTest, TwoBodyPartsEnteringInOneFrameWinOnce) {
    Water* water = addWater();
    addController();
    // Equal heights and equal radii make both parts reach the surface together. The frames are
    // asserted equal further down, because entries in different frames would not try the case of
    // two at once.
    fz::Rigidbody2D* left = addFallingPart({-1, -2}, Constants::Tag::Tag_Man);
    fz::Rigidbody2D* right = addFallingPart({1, -2}, Constants::Tag::Tag_Man);
    seconds(1.0f);

    long leftFrame = left->gameObject().getComponent<EntryProbe>()->enteredFrame;
    ASSERT_GE(leftFrame, 0);
    ASSERT_EQ(leftFrame, right->gameObject().getComponent<EntryProbe>()->enteredFrame);
    EXPECT_TRUE(water->finish);
    EXPECT_EQ(LevelResult::last().outcome, Outcome::win);
    EXPECT_EQ(rootsNamed("Splash"), 1);
    EXPECT_EQ(played("jumpinwater"), 1);
}

TEST_F(WaterTest, OnlyTheHerosPartsCount) {
    Water* water = addWater();
    addController();
    addFallingPart({0, -2}, "clickable");
    seconds(1.0f);

    EXPECT_FALSE(water->finish);
    EXPECT_EQ(LevelResult::last().outcome, Outcome::none);
    EXPECT_EQ(played("jumpinwater"), 0);
}

TEST_F(WaterTest, TheExplodedHeroReachingTheWaterDoesNotWin) {
    Water* water = addWater();
    addController();
    Man* man = addHero({0, -1});
    frames(1);
    man->explode();
    // Checked with no frame in between, so the flag has to be set during explode() itself.
    EXPECT_TRUE(water->failed);
    seconds(2.0f);

    EXPECT_FALSE(water->finish);
    EXPECT_EQ(LevelResult::last().outcome, Outcome::fail);
    EXPECT_EQ(rootsNamed("Splash"), 0);
    EXPECT_EQ(played("jumpinwater"), 0);
}

TEST_F(WaterTest, TheSurfaceBobsAfterItsDelay) {
    addWater(0.5f);
    fz::GameObject* pool = scene().find("Water");
    seconds(0.4f);
    EXPECT_FLOAT_EQ(pool->transform().position().y, -3.0f);
    // Together with the 0.4 s before, 0.1 s uses up the delay of 0.5 s, and 0.8 s more is one full
    // rise from -3.0 to -2.8.
    seconds(0.1f + 0.8f);
    EXPECT_NEAR(pool->transform().position().y, -2.8f, 0.03f) << "up by 0.2 in 0.8 s";
    seconds(0.8f);
    EXPECT_NEAR(pool->transform().position().y, -3.0f, 0.03f) << "and back";
    // Half of a 0.8 s rise: midway between -3.0 and -2.8 is -2.9, which shows that a second cycle
    // has begun.
    seconds(0.4f);
    EXPECT_NEAR(pool->transform().position().y, -2.9f, 0.03f) << "for ever";
}

}  // namespace
}  // namespace fizzle::test
