/*
 * Puts the shipped hero under a particle cloud and checks what rain does to the level's result.
 * SetUp installs the handler that turns particle paths into hits, builds a plank, a controller and
 * the hero, and runs a frame before it looks up the head. The tests differ in the cloud's tag and
 * in whether the hero has already exploded. They read the outcome from the head's flags,
 * LevelResult and the recorded sounds.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/play/Constants.h"
#include "game/play/ManHead.h"
#include "tests/game/play/HeroScene.h"

namespace fizzle::test {
namespace {

using Outcome = LevelResult::Outcome;

class HeroRainTest : public HeroTest {
protected:
    void SetUp() override {
        // Particle paths meet the physics world as a level run has them meet.
        engine().system<fz::ParticleEvents>().onParticleMoved = [](fz::ParticleSystem& system) {
            std::vector<fz::ParticleSegment> paths;
            for (const fz::Particle& p : system.particles())
                paths.push_back({p.previousPosition, p.position});
            // A hit names its segment by index. paths is filled in the order of particles(), so
            // the same index picks the particle to kill; skipping a particle in the loop above
            // would break that match.
            for (const fz::ParticleHit& hit :
                 fz::Physics2D::particleHits(paths, system.gameObject()))
                system.kill(static_cast<int>(hit.particle));
        };
        addPlank({0, -1.1f}, {3, 0.3f});
        addController();
        man = addHero();
        frames(1);
        head = man->head->getComponent<ManHead>();
    }
    // A cloud raining straight down over the hero's head.
    fz::GameObject* addRain(const std::string& tag) {
        fz::GameObject* cloud = scene().createObject("cloud");
        cloud->setTag(tag);
        cloud->transform().setPosition({0, 3});
        // Half a turn points the emission down. At 6 units a second, a drop from y = 3 needs about
        // half a second to reach the origin, well inside its 2 second life.
        cloud->transform().setRotation(180);
        auto* rain = cloud->addComponent<fz::ParticleSystem>();
        rain->shape = fz::ParticleShape::Box;
        rain->shapeBoxSize = {0.3f, 0.1f};
        rain->startSpeed = 6.0f;
        rain->startLifetime = 2.0f;
        rain->rateOverTime = 30.0f;
        rain->simulationSpace = fz::SimulationSpace::World;
        rain->collision = true;
        return cloud;
    }

    Man* man = nullptr;
    ManHead* head = nullptr;
};

TEST_F(HeroRainTest, RainReachingTheHeadPutsTheFuseOutAndWinsOnce) {
    addRain(Constants::Tag::Tag_RAIN);
    // At 30 drops a second the cloud releases about 45 in this time, so a single sound shows that
    // the win is taken once.
    seconds(1.5f);

    EXPECT_TRUE(head->finish);
    EXPECT_EQ(LevelResult::last().outcome, Outcome::win);
    EXPECT_EQ(played("rain"), 1) << "every later drop does nothing";
    EXPECT_FALSE(man->lead->activeSelf());
    EXPECT_FALSE(man->hasExploded());
}

TEST_F(HeroRainTest, OtherParticlesOnTheHeadDoNotWin) {
    addRain("Untagged");
    seconds(1.5f);

    EXPECT_FALSE(head->finish);
    EXPECT_EQ(LevelResult::last().outcome, Outcome::none);
    EXPECT_EQ(played("rain"), 0);
}

TEST_F(HeroRainTest, RainAfterAnExplosionDoesNotWin) {
    man->explode();
    fz::GameObject* cloud = addRain(Constants::Tag::Tag_RAIN);
    head->onParticleCollision(*cloud);  // wherever the head flew, the rain finds it

    EXPECT_TRUE(head->failed);
    EXPECT_FALSE(head->finish);
    EXPECT_EQ(played("rain"), 0);
    EXPECT_EQ(LevelResult::last().outcome, Outcome::fail);
}

}  // namespace
}  // namespace fizzle::test
