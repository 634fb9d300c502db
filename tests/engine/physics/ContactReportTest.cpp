#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace fz {
namespace {

using test::ContactLog;

class ContactReportTest : public test::PhysicsTest {
protected:
    ~ContactReportTest() override { Time::timeScale = 1.0f; }
};

// Box2D names a circle-polygon pair polygon first, whatever order the colliders were made
// in; each side must still see the normal coming from the other side.
class ContactNormalOrder : public ContactReportTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ContactNormalOrder, PointsFromTheOtherSideWhicheverWasMadeFirst) {
    bool ballFirst = GetParam();
    GameObject* ballObject = nullptr;
    GameObject* ground = nullptr;
    if (ballFirst) {
        ballObject = ball("ball", {0, 3});
        ground = staticBox("ground", {0, 0}, {10, 1});
    } else {
        ground = staticBox("ground", {0, 0}, {10, 1});
        ballObject = ball("ball", {0, 3});
    }
    ContactLog* groundLog = log(ground);
    ContactLog* ballLog = log(ballObject);
    seconds(1.5f);

    ASSERT_EQ(ballLog->enterContacts.size(), 1u);
    ASSERT_EQ(groundLog->enterContacts.size(), 1u);
    EXPECT_NEAR(ballLog->enterContacts[0].normal.y, 1.0f, 1e-4f) << "from the ground up";
    EXPECT_NEAR(groundLog->enterContacts[0].normal.y, -1.0f, 1e-4f) << "from the ball down";
    EXPECT_NEAR(ballLog->enterContacts[0].point.y, 0.5f, 0.05f);
    EXPECT_GT(ballLog->enterContacts[0].normalImpulse, 0.0f);
    EXPECT_GT(ballLog->enterRelativeVelocities[0].y, 1.0f) << "the ground comes up at the ball";
    EXPECT_LT(groundLog->enterRelativeVelocities[0].y, -1.0f) << "the ball comes down at it";
}

INSTANTIATE_TEST_SUITE_P(Contacts, ContactNormalOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BallFirst" : "GroundFirst"; });

// A contact can be solved more than once in a step (again in a continuous-collision
// sub-step). The enter reports the impulse of the first solve, not a later one.
TEST_F(ContactReportTest, AContactSolvedTwiceInAStepKeepsItsFirstImpulse) {
    GameObject* ground = staticBox("ground", {0, 0}, {10, 1});
    GameObject* ballObject = ball("ball", {0, 0.95f});  // resting on it, already touching
    frames(3);
    b2World& world = Physics2D::world().world();
    b2Contact* contact = world.GetContactList();
    ASSERT_NE(contact, nullptr);
    ASSERT_TRUE(contact->IsTouching());

    // A tracker of our own, fed the touching contact as Box2D would feed one newly begun.
    ContactLog* groundLog = log(ground);
    ContactLog* ballLog = log(ballObject);
    ContactTracker tracker;
    tracker.setInStep(true);
    tracker.BeginContact(contact);
    int count = contact->GetManifold()->pointCount;
    ASSERT_GE(count, 1);
    b2ContactImpulse first{};
    b2ContactImpulse second{};
    first.count = second.count = count;
    for (int i = 0; i < count; ++i) {
        first.normalImpulses[i] = 0.25f + static_cast<float>(i);
        first.tangentImpulses[i] = 0.125f;
        second.normalImpulses[i] = 9.0f;
        second.tangentImpulses[i] = -3.0f;
    }
    tracker.PostSolve(contact, &first);
    tracker.PostSolve(contact, &second);
    tracker.setInStep(false);
    tracker.dispatch();

    ASSERT_EQ(ballLog->enterContacts.size(), 1u);
    ASSERT_EQ(groundLog->enterContacts.size(), 1u);
    EXPECT_FLOAT_EQ(ballLog->enterContacts[0].normalImpulse, 0.25f);
    EXPECT_FLOAT_EQ(ballLog->enterContacts[0].tangentImpulse, 0.125f);
    EXPECT_FLOAT_EQ(groundLog->enterContacts[0].normalImpulse, 0.25f);
}

// With several steps in a frame, a trigger's first stay comes one step after its enter.
TEST_F(ContactReportTest, ATriggerStaysFromTheStepAfterItsEnter) {
    class StepLog : public Behaviour {
    public:
        int steps = 0;
        std::vector<std::pair<std::string, int>> events;
        void fixedUpdate() override { ++steps; }
        void onTriggerEnter(Collider2D&) override { events.emplace_back("enter", steps); }
        void onTriggerStay(Collider2D&) override { events.emplace_back("stay", steps); }
    };
    GameObject* zone = staticBox("zone", {0, 0}, {4, 2}, true);
    GameObject* ballObject = ball("ball", {0, 1.6f});
    ballObject->getComponent<Rigidbody2D>()->setGravityScale(0.2f);
    auto* probe = zone->addComponent<StepLog>();
    Time::timeScale = 4.0f;  // about three steps a frame
    for (int i = 0; i < 60 && probe->events.size() < 3; ++i) frames(1);

    ASSERT_GE(probe->events.size(), 3u);
    EXPECT_EQ(probe->events[0].first, "enter");
    int entered = probe->events[0].second;
    for (size_t i = 1; i < probe->events.size(); ++i) {
        EXPECT_EQ(probe->events[i].first, "stay");
        EXPECT_EQ(probe->events[i].second, entered + static_cast<int>(i))
            << "one stay a step, from the step after the enter";
    }
}

}  // namespace
}  // namespace fz
