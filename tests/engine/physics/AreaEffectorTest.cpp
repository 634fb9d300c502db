#include <gtest/gtest.h>

#include "engine/physics/AreaEffector2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace fz::test {
namespace {

// Gravity is off in these scenes, so a body's velocity is what the area gave it.
class AreaEffectorTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        area = staticBox("area", {0, 0}, {4, 4}, true);
        effector = area->addComponent<AreaEffector2D>();
        effector->forceMagnitude = 10.0f;
        inside = floatingBall("inside", {0, 0});
        outside = floatingBall("outside", {8, 0});
    }
    GameObject* floatingBall(const std::string& name, Vec2 at) {
        GameObject* object = ball(name, at, 0.25f);
        auto* body = object->getComponent<Rigidbody2D>();
        body->setGravityScale(0.0f);
        body->setMass(1.0f);
        return object;
    }
    static Vec2 velocity(GameObject* object) {
        return object->getComponent<Rigidbody2D>()->velocity();
    }

    GameObject* area = nullptr;
    AreaEffector2D* effector = nullptr;
    GameObject* inside = nullptr;
    GameObject* outside = nullptr;
};

struct Direction {
    const char* name;
    float objectRotation;  // degrees
    float forceAngle;      // degrees
    bool useGlobalAngle;
    Vec2 expected;  // unit direction of the push
};

class AreaEffectorDirection : public AreaEffectorTest,
                              public ::testing::WithParamInterface<Direction> {};

TEST_P(AreaEffectorDirection, PushesAlongItsAngle) {
    const Direction& c = GetParam();
    area->transform().setRotation(c.objectRotation);
    effector->forceAngle = c.forceAngle;
    effector->useGlobalAngle = c.useGlobalAngle;
    seconds(0.1f);

    Vec2 v = velocity(inside);
    ASSERT_GT(v.length(), 0.1f) << "a body inside is pushed";
    EXPECT_NEAR(v.x / v.length(), c.expected.x, 1e-3f);
    EXPECT_NEAR(v.y / v.length(), c.expected.y, 1e-3f);
    EXPECT_FLOAT_EQ(velocity(outside).length(), 0.0f) << "a body outside is not";
}

INSTANTIATE_TEST_SUITE_P(Angles, AreaEffectorDirection,
                         ::testing::Values(Direction{"right", 0, 0, false, {1, 0}},
                                           Direction{"up", 0, 90, false, {0, 1}},
                                           Direction{"turnedWithTheObject", 90, 0, false, {0, 1}},
                                           Direction{"turnedAndAngled", 90, 90, false, {-1, 0}},
                                           Direction{"globalIgnoresTheTurn", 90, 0, true, {1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ragdoll has many colliders per body part; each body must be pushed once a step, not once
// per collider, or a part with more shapes would fly off.
TEST_F(AreaEffectorTest, ABodyWithTwoCollidersInsideIsPushedOnce) {
    GameObject* twin = floatingBall("twin", {1, 0});
    auto* second = twin->addComponent<CircleCollider2D>();
    second->setRadius(0.25f);
    second->setOffset({0, 0.3f});
    twin->getComponent<Rigidbody2D>()->setMass(1.0f);
    seconds(0.5f);

    EXPECT_GT(velocity(inside).x, 1.0f);
    EXPECT_NEAR(velocity(twin).x, velocity(inside).x, 1e-3f);
}

TEST_F(AreaEffectorTest, TheForceIsInNewtons) {
    seconds(0.5f);
    // 10 N on 1 kg for 0.5 s: 5 m/s, give or take the step of the enter.
    EXPECT_NEAR(velocity(inside).x, 5.0f, 0.25f);
}

TEST_F(AreaEffectorTest, KinematicBodiesAndAnInactiveAreaAreNotPushed) {
    GameObject* carried = floatingBall("carried", {-1, 0});
    carried->getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(velocity(carried).length(), 0.0f);

    area->setActive(false);
    Vec2 before = velocity(inside);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(velocity(inside).x, before.x) << "a switched-off stream holds nothing";
}

// A stream switched on over a body that has fallen asleep must still push it.
TEST_F(AreaEffectorTest, AnAreaSwitchedOnWakesTheBodiesAsleepInIt) {
    area->setActive(false);
    staticBox("floor", {0, -1.5f}, {4, 1});
    GameObject* sleeper = ball("sleeper", {0, -0.7f}, 0.25f);
    auto* body = sleeper->getComponent<Rigidbody2D>();
    body->setMass(1.0f);
    seconds(3.0f);
    ASSERT_FALSE(body->isAwake()) << "the ball has settled and sleeps";

    effector->forceAngle = 90.0f;
    effector->forceMagnitude = 30.0f;  // three times its weight
    area->setActive(true);
    seconds(0.3f);
    EXPECT_GT(body->velocity().y, 1.0f) << "lifted by the area";
}

}  // namespace
}  // namespace fz::test
