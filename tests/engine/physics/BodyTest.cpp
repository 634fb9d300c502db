/*
 * Drives rigid bodies through the engine and compares their position, velocity, mass and spin with
 * values worked out from mechanics. Tests change a body through Rigidbody2D, advance time by
 * seconds, frames or single fixed steps, then read the result from the body, its transform or the
 * world's interpolation. Body and transform must agree after a step, whichever of them was
 * changed. The last test builds its own engines instead of using the fixture's, to compare two
 * separate runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace fz {
namespace {

class BodyTest : public test::PhysicsTest {
protected:
    PhysicsWorld& world() { return engine().system<PhysicsWorld>(); }
};

TEST_F(BodyTest, SwitchingToStaticAtRunTimeStopsItAndBackLetsItFall) {
    GameObject* crate = ball("crate", {0, 10});
    auto* body = crate->getComponent<Rigidbody2D>();
    // Not the default mass, so the final check shows that the trip through Static does not lose
    // it.
    body->setMass(2.0f);
    seconds(0.5f);
    // Half a second of free fall gives about 4.9 m/s, so this bound only makes sure the ball is
    // really falling before it is stopped.
    ASSERT_LT(body->velocity().y, -1.0f);

    body->setBodyType(RigidbodyType2D::Static);
    float stoppedAt = crate->transform().position().y;
    seconds(0.5f);
    EXPECT_EQ(body->velocity(), Vec2(0, 0));
    EXPECT_EQ(crate->transform().position().y, stoppedAt);

    body->setBodyType(RigidbodyType2D::Dynamic);
    seconds(0.5f);
    // It starts again from rest: 0.5 * 9.81 * 0.25 is about 1.2 m of fall, well past the 0.5 m
    // asked for.
    EXPECT_LT(crate->transform().position().y, stoppedAt - 0.5f);
    EXPECT_FLOAT_EQ(body->mass(), 2.0f);
}

// One way to build, hold and release a kinematic body.
struct ReleaseCase {
    const char* name;
    int heldFrames;
    bool colliderFirst;   // the collider is added before the body
    bool viaIsKinematic;  // released with setIsKinematic(false) rather than setBodyType
    bool withCollider;
};

class KinematicRelease : public test::PhysicsTest,
                         public ::testing::WithParamInterface<ReleaseCase> {};

// Held kinematic for a while, then let go: it falls freely from where it was held.
TEST_P(KinematicRelease, ItFallsUnderGravityFromWhereItWasHeld) {
    const ReleaseCase& c = GetParam();
    // Covers the whole scenario, since building, holding and releasing must not log anything.
    LogCapture log;
    GameObject* bob = scene().createObject("bob");
    bob->transform().setPosition({1, 2});
    Rigidbody2D* body = nullptr;
    if (c.withCollider && c.colliderFirst) bob->addComponent<CircleCollider2D>()->setRadius(0.2f);
    body = bob->addComponent<Rigidbody2D>();
    // Set before the first frame, so gravity never gets to act on the body while it is held.
    body->setIsKinematic(true);
    if (c.withCollider && !c.colliderFirst) bob->addComponent<CircleCollider2D>()->setRadius(0.2f);
    frames(c.heldFrames);
    ASSERT_EQ(bob->transform().position(), Vec2(1, 2)) << "held where it was put";

    if (c.viaIsKinematic)
        body->setIsKinematic(false);
    else
        body->setBodyType(RigidbodyType2D::Dynamic);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    // Holds for the case without a collider too, where there is no shape to take a mass from.
    EXPECT_FLOAT_EQ(body->mass(), 1.0f);

    float lastY = 2.0f;
    const int steps = 30;
    for (int i = 0; i < steps; ++i) {
        engine().step(Time::fixedDeltaTime);
        Vec2 p = body->position();
        // Checked first, so a NaN or infinite position is reported as such and not as a mismatch
        // in the checks below.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "after step " << i + 1;
        ASSERT_EQ(bob->transform().position(), p) << "after step " << i + 1;
        ASSERT_LT(p.y, lastY) << "falling at step " << i + 1;
        EXPECT_FLOAT_EQ(p.x, 1.0f);
        lastY = p.y;
    }
    float t = steps * Time::fixedDeltaTime;
    // Moving in fixed steps strays a little from the exact curve, so the position gets a wider
    // margin than the velocity, which simply grows by the same amount each step.
    EXPECT_NEAR(lastY, 2.0f - 0.5f * 9.81f * t * t, 0.1f) << "free fall";
    EXPECT_NEAR(body->velocity().y, -9.81f * t, 0.05f);
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
}

// Each of the other cases differs from SeveralFrames in a single field, so a lone failure points
// at its cause.
INSTANTIATE_TEST_SUITE_P(BodyTest, KinematicRelease,
                         ::testing::Values(ReleaseCase{"OneFrame", 1, false, false, true},
                                           ReleaseCase{"SeveralFrames", 5, false, false, true},
                                           ReleaseCase{"ColliderFirst", 5, true, false, true},
                                           ReleaseCase{"ViaIsKinematic", 5, false, true, true},
                                           ReleaseCase{"NoCollider", 5, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, KinematicBodyMovesByItsVelocityAndCarriesWhatLiesOnIt) {
    GameObject* platform = staticBox("platform", {0, 0}, {4, 0.5f});
    auto* body = platform->addComponent<Rigidbody2D>();
    body->setIsKinematic(true);
    body->setVelocity({1, 0});
    GameObject* crate = ball("crate", {0, 0.8f});
    // A ball free to turn would roll on the moving platform, and friction would carry it along far
    // less.
    crate->getComponent<Rigidbody2D>()->setFreezeRotation(true);

    seconds(1.0f);

    EXPECT_NEAR(platform->transform().position().x, 1.0f, 0.03f) << "one second at 1 m/s";
    EXPECT_EQ(platform->transform().position().y, 0.0f) << "no gravity on it";
    // The box is 0.5 high and centred on 0, so its top is at 0.25. The ball's centre rests 0.5
    // above that.
    EXPECT_NEAR(crate->transform().position().y, 0.75f, 0.02f) << "resting on it";
    // Less than the platform's 1 m is accepted, because friction needs time to bring the ball up
    // to speed.
    EXPECT_GT(crate->transform().position().x, 0.5f) << "carried along by friction";

    body->movePosition({3, 0});
    engine().step(Time::fixedDeltaTime);
    EXPECT_NEAR(platform->transform().position().x, 3.0f, 1e-4f) << "moved there in one step";
    // The move covers about 2 m in one step, and the speed that takes must not replace the
    // velocity set earlier.
    EXPECT_EQ(body->velocity(), Vec2(1, 0)) << "its own velocity is kept";
}

// A set inertia holds whatever colliders the body has, even none that are solid.
TEST_F(BodyTest, ASetInertiaDecidesHowATorqueTurnsIt) {
    for (bool solid : {true, false}) {
        SCOPED_TRACE(solid ? "solid" : "trigger only");
        GameObject* wheel = scene().createObject(solid ? "solid" : "trigger");
        auto* body = wheel->addComponent<Rigidbody2D>();
        body->setGravityScale(0.0f);
        body->setAngularDrag(0.0f);
        // Set before the collider is added, so the new shape must not recompute it.
        body->setInertia(2.0f);
        wheel->addComponent<CircleCollider2D>()->setIsTrigger(!solid);
        frames(1);
        body->addTorque(1.0f, ForceMode2D::Impulse);
        frames(1);
        // An impulse of 1 on an inertia of 2 gives 0.5 rad/s, which is about 28.6 degrees per
        // second.
        EXPECT_NEAR(body->angularVelocity(), 0.5f * kRadToDeg, 0.01f);
    }
}

TEST_F(BodyTest, AngularVelocityIsInDegrees) {
    world().setGravity({0, 0});
    GameObject* wheel = ball("wheel", {0, 0});
    auto* body = wheel->getComponent<Rigidbody2D>();
    body->setAngularDrag(0.0f);
    body->setAngularVelocity(90.0f);
    // Read back before any step, this tests the unit conversion alone.
    EXPECT_NEAR(body->angularVelocity(), 90.0f, 1e-4f);

    engine().step(Time::fixedDeltaTime);  // exactly one physics step

    EXPECT_NEAR(body->angularVelocity(), 90.0f, 1e-3f);
    // One step turns the wheel by the speed times the step length, with no drag to slow it.
    EXPECT_NEAR(wheel->transform().rotation(), 90.0f * Time::fixedDeltaTime, 1e-3f);
    EXPECT_NEAR(body->rotation(), wheel->transform().rotation(), 1e-5f);
}

TEST_F(BodyTest, ParentedBodyWritesItsWorldPoseAndInterpolates) {
    GameObject* rig = scene().createObject("rig");
    rig->transform().setPosition({5, 0});
    rig->transform().setRotation(90.0f);
    rig->transform().setLocalScale({2, 2});
    GameObject* part = ball("part", {0, 0});
    part->transform().setParent(&rig->transform(), false);
    // The local (1, 0) is doubled by the parent's scale to (2, 0), turned by 90 degrees to (0, 2),
    // then moved by (5, 0).
    part->transform().setLocalPosition({1, 0});  // world (5, 2)
    auto* body = part->getComponent<Rigidbody2D>();

    seconds(0.5f);

    Vec2 world = part->transform().position();
    EXPECT_NEAR(world.x, 5.0f, 1e-4f);
    // From y = 2, half a second of fall takes off about 1.2, leaving it near 0.8. A body that took
    // its local position for a world one would fail the x check above.
    EXPECT_LT(world.y, 1.0f) << "fell from the place its parent gave it";
    EXPECT_NEAR(world.y, body->position().y, 1e-4f);
    EXPECT_EQ(rig->transform().position(), Vec2(5, 0));
    PhysicsWorld& w = this->world();
    // A factor of 1 gives the pose after the latest step, 0 the pose one step earlier, and 0.5 the
    // midpoint between them.
    EXPECT_NEAR(w.interpolatedPosition(*body, 1.0f).y, body->position().y, 1e-6f);
    float previous = w.interpolatedPosition(*body, 0.0f).y;
    EXPECT_GT(previous, body->position().y) << "a step earlier it was higher";
    EXPECT_NEAR(w.interpolatedPosition(*body, 0.5f).y, (previous + body->position().y) / 2, 1e-5f);
    EXPECT_GE(w.interpolationAlpha(), 0.0f);
    EXPECT_LE(w.interpolationAlpha(), 1.0f);

    // Game code moving the transform teleports the body at the next step.
    part->transform().setPosition({-3, 20});
    // Even before the next step the interpolated pose is the new place. Blending from the old one
    // would show the part sweeping across the scene.
    EXPECT_EQ(w.interpolatedPosition(*body, 0.5f), part->transform().position());
    engine().step(Time::fixedDeltaTime);
    EXPECT_NEAR(body->position().x, -3.0f, 1e-4f);
    // The wide margin allows for the drop during this step, since the part still falls at nearly 5
    // m/s.
    EXPECT_NEAR(body->position().y, 20.0f, 0.2f) << "teleported, keeping its fall speed";
}

// Two fresh engines running the same scene give the same numbers, bit for bit.
std::vector<float> simulatePile() {
    // Built anew on each call, so no state carries over from an earlier run.
    Engine engine;
    Scene& scene = engine.scene();
    GameObject* ground = scene.createObject("ground");
    ground->addComponent<BoxCollider2D>()->setSize({20, 1});
    for (int i = 0; i < 6; ++i) {
        GameObject* crate = scene.createObject("crate");
        // Crates alternate between x = 0 and 0.3 and rise from y = 1 to 6.25, each tilted 7
        // degrees more than the last. They land unevenly, so a small difference between runs would
        // grow through the contacts.
        crate->transform().setPosition(
            {0.3f * static_cast<float>(i % 2), 1.0f + 1.05f * static_cast<float>(i)});
        crate->transform().setRotation(7.0f * static_cast<float>(i));
        crate->addComponent<Rigidbody2D>();
        crate->addComponent<BoxCollider2D>();
    }
    engine.run(180);
    std::vector<float> out;
    for (GameObject* root : scene.roots()) {
        out.push_back(root->transform().position().x);
        out.push_back(root->transform().position().y);
        out.push_back(root->transform().rotation());
    }
    return out;
}

TEST_F(BodyTest, SameRunSameNumbers) {
    std::vector<float> first = simulatePile();
    std::vector<float> second = simulatePile();
    // Seven root objects, the ground and six crates, give three numbers each. The check also rules
    // out two empty lists comparing equal.
    ASSERT_EQ(first.size(), 21u);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace fz
