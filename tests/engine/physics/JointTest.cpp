#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace fz {
namespace {

class JointTest : public test::PhysicsTest {
protected:
    // A 1 kg crate hanging from the world by a hinge above its centre.
    GameObject* hangingCrate(float breakForce) {
        GameObject* crate = scene().createObject("crate");
        crate->addComponent<Rigidbody2D>();
        crate->addComponent<BoxCollider2D>();
        auto* hinge = crate->addComponent<HingeJoint2D>();
        hinge->setAnchor({0, 0.5f});
        hinge->setBreakForce(breakForce);
        return crate;
    }
    Rigidbody2D* staticBody(const std::string& name, Vec2 position) {
        GameObject* object = scene().createObject(name);
        object->transform().setPosition(position);
        auto* body = object->addComponent<Rigidbody2D>();
        body->setBodyType(RigidbodyType2D::Static);
        return body;
    }
};

TEST_F(JointTest, HingeBreaksUnderLoadOnceAndIsGone) {
    GameObject* crate = hangingCrate(5.0f);  // it weighs 9.81 N
    test::ContactLog* log = this->log(crate);
    Ref<HingeJoint2D> hinge(crate->getComponent<HingeJoint2D>());

    seconds(1.0f);

    EXPECT_EQ(log->events, (std::vector<std::string>{"jointBreak"}));
    EXPECT_FALSE(hinge) << "the broken joint's component is destroyed";
    EXPECT_LT(crate->transform().position().y, -2.0f) << "nothing holds it any more";
}

TEST_F(JointTest, RaisingBreakForceKeepsTheHinge) {
    GameObject* crate = hangingCrate(5.0f);
    test::ContactLog* log = this->log(crate);
    auto* hinge = crate->getComponent<HingeJoint2D>();
    hinge->setBreakForce(1000000.0f);

    seconds(1.0f);

    EXPECT_TRUE(log->events.empty());
    EXPECT_EQ(crate->getComponent<HingeJoint2D>(), hinge);
    EXPECT_NEAR(crate->transform().position().y, 0.0f, 0.01f);
    EXPECT_NEAR(hinge->reactionForce().length(), 9.81f, 0.1f) << "it carries the crate's weight";
    EXPECT_EQ(hinge->connectedAnchor(), Vec2(0, 0.5f)) << "auto-configured to the world point";
}

TEST_F(JointTest, DisabledHingeLetsGo) {
    GameObject* crate = hangingCrate(kInfinity);
    seconds(0.2f);
    crate->getComponent<HingeJoint2D>()->setEnabled(false);
    seconds(1.0f);
    EXPECT_LT(crate->transform().position().y, -2.0f);
}

// A hinge whose connected body is switched off holds nothing: the hanging body falls instead
// of hanging from the point in the world where the other body was.
TEST_F(JointTest, HingeToASwitchedOffBodyLetsGo) {
    Rigidbody2D* post = staticBody("post", {0, 0.5f});
    GameObject* crate = hangingCrate(kInfinity);
    crate->getComponent<HingeJoint2D>()->setConnectedBody(post);
    seconds(0.5f);
    ASSERT_NEAR(crate->transform().position().y, 0.0f, 0.01f);
    post->gameObject().setActive(false);
    seconds(1.0f);
    EXPECT_LT(crate->transform().position().y, -2.0f);
}

TEST_F(JointTest, SpringSettlesBelowItsRestLength) {
    Rigidbody2D* anchorBody = staticBody("anchor", {0, 5});
    GameObject* bob = scene().createObject("bob");
    bob->transform().setPosition({0, 3});
    bob->addComponent<Rigidbody2D>()->setLinearDrag(2.0f);
    auto* spring = bob->addComponent<SpringJoint2D>();
    spring->setConnectedBody(anchorBody);
    spring->setFrequency(2.0f);

    seconds(4.0f);

    EXPECT_FLOAT_EQ(spring->distance(), 2.0f) << "rest length taken when it was made";
    // At rest the spring's pull equals the weight: stretch = g / (2 pi f)^2.
    float stretch = 9.81f / ((2 * kPi * 2.0f) * (2 * kPi * 2.0f));
    EXPECT_NEAR(bob->transform().position().y, 3.0f - stretch, 0.01f);
}

// A bob held (kinematic) on a spring below a fixed point, then let go; the spring joint is
// between two bodies that do not move until then.
TEST_F(JointTest, ASpringOnAHeldBodyStaysFiniteAndSwingsOnceLetGo) {
    for (bool toWorld : {false, true}) {
        SCOPED_TRACE(toWorld ? "hung from the world" : "hung from a static body");
        LogCapture log;
        Rigidbody2D* top = toWorld ? nullptr : staticBody("top", {0, 4});
        GameObject* bob = scene().createObject("bob");
        bob->transform().setPosition({0, 2});
        bob->addComponent<CircleCollider2D>()->setRadius(0.2f);
        auto* body = bob->addComponent<Rigidbody2D>();
        body->setBodyType(RigidbodyType2D::Kinematic);
        auto* spring = bob->addComponent<SpringJoint2D>();
        if (top) spring->setConnectedBody(top);
        spring->setConnectedAnchor(toWorld ? Vec2{0, 4} : Vec2{0, 0});
        spring->setAutoConfigureDistance(false);
        spring->setDistance(3.0f);
        spring->setFrequency(2.0f);

        for (int i = 0; i < 40; ++i) {
            if (i == 20) body->setPosition({0, 0});  // pulled past its rest length
            frames(1);
            Vec2 held = i < 20 ? Vec2{0, 2} : Vec2{0, 0};
            ASSERT_EQ(body->position(), held) << "held, frame " << i;
            ASSERT_EQ(bob->transform().position(), held) << "held, frame " << i;
        }

        body->setBodyType(RigidbodyType2D::Dynamic);
        float lowest = 0.0f, highest = 0.0f;
        for (int i = 0; i < 120; ++i) {
            frames(1);
            Vec2 p = body->position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "released, frame " << i;
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
        EXPECT_GT(highest, 1.0f) << "pulled up by the stretched spring";
        EXPECT_LT(highest, 4.0f) << "never over its hook";
        EXPECT_GT(lowest, -2.0f) << "held by the spring";
        EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
        scene().destroy(bob);
        if (top) scene().destroy(&top->gameObject());
        frames(1);
    }
}

// A swing as levels build it: a static hook, a light rod hinged to it (its only solid part a
// small knob half-way down, so it needs a rod's inertia), a heavy weight at its far end.
// Let go from the side, the rod must stay on its hook and the weight on the rod.
TEST_F(JointTest, ASwingStaysOnItsHook) {
    GameObject* hook = &staticBody("hook", {0, 4})->gameObject();
    GameObject* rod = scene().createObject("rod");
    rod->transform().setPosition({0, 4});
    rod->transform().setRotation(-55.0f);
    auto* rodBody = rod->addComponent<Rigidbody2D>();
    rodBody->setMass(0.4f);
    rodBody->setInertia(0.4f * 3.2f * 3.2f / 12.0f);
    rod->addComponent<CircleCollider2D>()->setRadius(0.06f);
    rod->getComponent<CircleCollider2D>()->setOffset({0, -1.6f});
    auto* top = hook->addComponent<HingeJoint2D>();
    top->setConnectedBody(rodBody);
    GameObject* weight = scene().createObject("weight");
    weight->transform().setPosition(Vec2{0, 4} + Vec2{-3.2f * 0.819f, -3.2f * 0.574f});
    weight->addComponent<Rigidbody2D>()->setMass(3.9f);
    weight->addComponent<CircleCollider2D>()->setRadius(0.3f);
    auto* bottom = rod->addComponent<HingeJoint2D>();
    bottom->setAnchor({0, -3.2f});
    bottom->setConnectedBody(weight->getComponent<Rigidbody2D>());

    float worstTop = 0.0f, worstBottom = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        frames(1);
        worstTop = std::max(worstTop, (rod->transform().position() - Vec2{0, 4}).length());
        Vec2 rodEnd = rod->transform().transformPoint({0, -3.2f});
        worstBottom = std::max(worstBottom, (weight->transform().position() - rodEnd).length());
    }
    EXPECT_LT(worstTop, 0.02f);
    EXPECT_LT(worstBottom, 0.02f);
}

}  // namespace
}  // namespace fz
