/*
 * Checks that RealTimeParticle keeps a particle effect emitting at time scale 0 and adds nothing
 * at normal speed. One effect goes through three phases in turn, frozen without the component,
 * frozen with it, and running, so each count builds on the one before.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/play/scenery/RealTimeParticle.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

class RealTimeParticleTest : public fz::test::EngineTest {};

TEST_F(RealTimeParticleTest, KeepsAnEffectMovingWhileTheGameIsFrozen) {
    fz::GameObject* spark = scene().createObject("spark");
    auto* particles = spark->addComponent<fz::ParticleSystem>();
    particles->rateOverTime = 20.0f;
    // A life of 10 s outlasts the whole test, so no particle dies and the counts only grow.
    particles->startLifetime = fz::FloatRange{10.0f};
    frames(1);
    fz::Time::timeScale = 0.0f;
    frames(30);
    EXPECT_EQ(particles->particleCount(), 0) << "a plain effect stands still at time scale 0";

    spark->addComponent<RealTimeParticle>();
    frames(60);
    int frozenCount = particles->particleCount();
    EXPECT_GT(frozenCount, 10) << "about a real second of emission";
    EXPECT_LT(frozenCount, 30);

    fz::Time::timeScale = 1.0f;
    frames(60);
    int runningCount = particles->particleCount();
    // A second at rate 20 adds about 20 particles; emitting twice over would add about 40 and
    // break the upper limit.
    EXPECT_GT(runningCount, frozenCount + 10);
    EXPECT_LT(runningCount, frozenCount + 30) << "nothing extra while the game runs";
}

}  // namespace
}  // namespace fizzle
