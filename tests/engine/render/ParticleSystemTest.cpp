/*
 * Exercises the particle simulation through two drivers: engine frames, which follow game time
 * unless told otherwise, and simulate, which advances by a given number of seconds whatever the
 * time scale. The fixture's emitter sends particles up at 1 unit per second from the origin, so
 * without gravity a particle's height equals its age in seconds. The tests compare heights, counts
 * and play state with the time that has passed, at 60 frames per second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

class ParticleSystemTest : public test::EngineTest {
protected:
    // A system that shoots particles straight up at 1 unit/s from (0, 0), one burst at the start.
    ParticleSystem* make(int burst = 10) {
        GameObject* object = scene().createObject("fx");
        auto* ps = object->addComponent<ParticleSystem>();
        // Stopped and cleared before the fields change and played again afterwards, so no particle
        // born with the default settings is left to upset the counts.
        ps->stop(true, true);
        ps->rateOverTime = 0;
        ps->bursts = {{0.0f, burst}};
        ps->shapeRadius = 0;
        ps->shapeAngle = 0;
        ps->startSpeed = 1;
        ps->startLifetime = 3;
        ps->looping = false;
        ps->duration = 1;
        ps->play();
        return ps;
    }
    // Reads the first particle without checking the count, so at least one must be alive when this
    // is called.
    static float height(const ParticleSystem& ps) { return ps.particles()[0].position.y; }
};

TEST_F(ParticleSystemTest, SimulateAdvancesWhileGameTimeIsFrozen) {
    ParticleSystem* ps = make();
    Time::timeScale = 0;
    frames(30);
    ASSERT_EQ(ps->particleCount(), 0) << "frozen game time emits nothing";
    // The third argument turns the restart off. The burst at time 0 is still due, because no game
    // time has passed since play, so all 10 particles are born and age by 0.5 s.
    ps->simulate(0.5f, true, false);
    ASSERT_EQ(ps->particleCount(), 10);
    EXPECT_NEAR(height(*ps), 0.5f, 1e-4f);
    EXPECT_TRUE(ps->isPaused());
    ps->play();
    frames(30);
    EXPECT_NEAR(height(*ps), 0.5f, 1e-4f) << "update follows game time, which is stopped";
    ps->simulate(0.25f, true, false);
    EXPECT_NEAR(height(*ps), 0.75f, 1e-4f) << "without restart it goes on from where it was";
    ps->simulate(0.25f);
    EXPECT_NEAR(height(*ps), 0.25f, 1e-4f) << "a restart begins again";
}

TEST_F(ParticleSystemTest, FollowsGameTimeOrRealTime) {
    ParticleSystem* scaled = make();
    ParticleSystem* unscaled = make();
    unscaled->useUnscaledTime = true;
    // One frame of running time lets both systems emit their burst before game time is frozen;
    // otherwise the scaled one would have no particle to measure.
    frames(1);
    Time::timeScale = 0;
    float before = height(*scaled);
    frames(30);
    EXPECT_FLOAT_EQ(height(*scaled), before);
    // 30 frames at 60 per second are 0.5 s of real time, which is 0.5 units at this speed.
    EXPECT_NEAR(height(*unscaled), before + 0.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, EmitsByRateAndBurstsUpToTheLimit) {
    ParticleSystem* ps = make(0);
    ps->rateOverTime = 20;
    // The burst starts at 0.5 s with 7 particles and has 2 cycles, 0.1 s apart.
    ps->bursts = {{0.5f, 7, 2, 0.1f}};
    // 20 per second over 0.47 s is 9.4, of which 9 whole particles are born. At 0.57 s it is 11.4
    // plus the first cycle, and at 0.67 s it is 13.4 plus both cycles.
    ps->simulate(0.47f);
    EXPECT_EQ(ps->particleCount(), 9) << "20 per second";
    ps->simulate(0.1f, true, false);
    EXPECT_EQ(ps->particleCount(), 11 + 7);
    ps->simulate(0.1f, true, false);
    EXPECT_EQ(ps->particleCount(), 13 + 14) << "the burst's second cycle";
    ps->maxParticles = 30;
    // Emission runs on to the duration of 1 s, which would make 20 by rate and 14 by bursts, 34 in
    // all, so the limit of 30 is what decides the count.
    ps->simulate(1.0f, true, false);
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemEndsWhenItsParticlesDie) {
    ParticleSystem* ps = make();
    // 1.5 s is past the duration of 1 s but short of the 3 s lifetime, so the system has stopped
    // emitting yet still counts as playing.
    frames(90);
    EXPECT_FALSE(ps->isEmitting()) << "past its duration";
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 10);
    // Together with the first 90 frames this makes 3.5 s, longer than the particles of the opening
    // burst can live.
    frames(120);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isAlive());
    ps->play();
    EXPECT_TRUE(ps->isEmitting()) << "playing a finished system starts it again";
}

TEST_F(ParticleSystemTest, LoopingRepeatsItsBursts) {
    ParticleSystem* ps = make(4);
    ps->looping = true;
    // The duration is 1 s, so 2.5 s covers three starts of 4 particles each. None has reached its
    // 3 s lifetime, and the clock has wrapped to 0.5.
    ps->simulate(2.5f);
    EXPECT_EQ(ps->particleCount(), 12) << "bursts at 0, 1 and 2 s";
    EXPECT_NEAR(ps->time(), 0.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutUnlessCleared) {
    ParticleSystem* ps = make();
    frames(6);
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    float before = height(*ps);
    frames(6);
    EXPECT_GT(height(*ps), before) << "particles alive go on moving";
    ps->stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopAndPlayReachChildren) {
    ParticleSystem* parent = make();
    GameObject* childObject = scene().createObject("child", &parent->transform());
    auto* child = childObject->addComponent<ParticleSystem>();
    parent->stop();
    EXPECT_FALSE(child->isPlaying());
    // Passing false plays the parent alone; the default call further down reaches the child as
    // well.
    parent->play(false);
    EXPECT_FALSE(child->isPlaying());
    parent->play();
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheEmitterWorldOnesStay) {
    ParticleSystem* local = make();
    ParticleSystem* world = make();
    world->simulationSpace = SimulationSpace::World;
    frames(1);
    float y = height(*local);
    local->transform().setPosition({5, 0});
    world->transform().setPosition({5, 0});
    Time::timeScale = 0;
    frames(1);
    // A step this short adds only 0.0001 units of height, well inside the tolerance, so the x
    // values show purely how each space treats the emitter's move.
    local->simulate(1e-4f, true, false);
    world->simulate(1e-4f, true, false);
    EXPECT_NEAR(local->particles()[0].position.x, 5.0f, 1e-3f);
    EXPECT_NEAR(world->particles()[0].position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(local->particles()[0].position.y, y, 1e-3f);
}

TEST_F(ParticleSystemTest, TheCollisionSeamSeesEachStepAndKills) {
    ParticleSystem* ps = make(3);
    ps->collision = true;
    int calls = 0;
    std::vector<float> travelled;
    engine().system<ParticleEvents>().onParticleMoved = [&](ParticleSystem& s) {
        ++calls;
        auto particles = s.particles();
        for (size_t i = 0; i < particles.size(); ++i) {
            if (i == 0)
                travelled.push_back(particles[i].position.y - particles[i].previousPosition.y);
            // The loop goes on with the same indices after a kill, so killing a particle must not
            // shift those still to be visited.
            if (particles[i].position.y > 0.5f) s.kill(static_cast<int>(i));
        }
    };
    ps->simulate(0.1f);
    EXPECT_EQ(calls, 3) << "one call per step of at most 1/30 s";
    EXPECT_NEAR(travelled.back(), 0.1f / 3.0f, 1e-4f);
    // The total age becomes 0.6 s, which lifts the particles over the 0.5 limit at which the
    // handler kills them.
    ps->simulate(0.5f, true, false);
    EXPECT_EQ(ps->particleCount(), 0) << "killed particles are gone after the step";
}

TEST_F(ParticleSystemTest, GravityBendsTheirPath) {
    ParticleSystem* ps = make(1);
    ps->gravityModifier = 1;
    ps->simulate(1.0f);
    EXPECT_LT(height(*ps), 0.0f);
    // The particle starts at 1 unit per second upwards, so ending below -8 after one second takes
    // a pull of more than 9 units per second squared.
    EXPECT_LT(ps->particles()[0].velocity.y, -8.0f);
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndReactivatingPlaysOnAwake) {
    ParticleSystem* ps = make();
    frames(2);
    ps->gameObject().setActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject().setActive(true);
    EXPECT_TRUE(ps->isPlaying());
    // The flag is consulted at each activation, so changing it now affects the next switch from
    // inactive to active.
    ps->playOnAwake = false;
    ps->gameObject().setActive(false);
    ps->gameObject().setActive(true);
    EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
}  // namespace fz
