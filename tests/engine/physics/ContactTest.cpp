/*
 * Drops a ball onto static boxes or through a trigger zone and compares the callbacks each side
 * hears with an expected list. Tests attach a ContactLog to the objects they watch before any step
 * runs, advance the simulation with seconds(), then read the logs and final positions. The
 * parameterised suite changes the scene from inside an enter callback and reads a journal held by
 * the test, since an object's own log goes away with it. The last two tests reshape a box while
 * the ball rests on it, once so that support is lost and once so that it remains.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace fz {
namespace {

using test::ContactLog;

class ContactTest : public test::PhysicsTest {};

TEST_F(ContactTest, FallingBodyEntersOnceWithImpulseAndStaysInContact) {
    GameObject* ground = staticBox("ground", {0, 0}, {10, 1});
    GameObject* ballObject = ball("ball", {0, 3});
    ContactLog* groundLog = log(ground);
    ContactLog* ballLog = log(ballObject);

    seconds(2.0f);

    // The comparison is exact, so a bounce that parted the pair and began a second contact would
    // fail here, as would an exit.
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"collisionEnter:ground"}));
    EXPECT_EQ(groundLog->events, (std::vector<std::string>{"collisionEnter:ball"}));
    ASSERT_EQ(ballLog->enterContacts.size(), 1u);
    const ContactPoint2D& hit = ballLog->enterContacts[0];
    EXPECT_GT(hit.normalImpulse, 0.0f);
    // The ground is 1 high and centred on y = 0, so its top face is at 0.5; a ball of radius 0.5
    // therefore rests with its centre at 1.0.
    EXPECT_NEAR(hit.point.y, 0.5f, 0.05f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << "from the ground toward the ball";
    EXPECT_NEAR(groundLog->enterContacts[0].normal.y, -1.0f, 1e-4f);
    // Both sides describe the same contact, so only the normal flips between the two reports; the
    // impulse is one shared amount.
    EXPECT_FLOAT_EQ(groundLog->enterContacts[0].normalImpulse, hit.normalImpulse);
    EXPECT_GT(ballLog->enterRelativeVelocities[0].y, 1.0f) << "the ground rises toward the ball";
    EXPECT_NEAR(ballObject->transform().position().y, 1.0f, 0.02f) << "resting on the box";
}

TEST_F(ContactTest, TriggerReportsEnterStayExitInOrder) {
    // The zone spans y from -0.5 to 0.5, so the ball of radius 0.5 overlaps it while its centre
    // falls from 1 to -1, long enough for several stays.
    GameObject* zone = staticBox("zone", {0, 0}, {4, 1}, true);
    GameObject* ballObject = ball("ball", {0, 2});
    ContactLog* zoneLog = log(zone);
    ContactLog* ballLog = log(ballObject);

    seconds(2.0f);

    for (ContactLog* l : {zoneLog, ballLog}) {
        EXPECT_EQ(l->count("triggerEnter"), 1);
        EXPECT_EQ(l->count("triggerExit"), 1);
        EXPECT_GE(l->count("triggerStay"), 2);
        // An event that never came has index -1, which would satisfy some of these comparisons by
        // itself; the counts above cover that case.
        EXPECT_LT(l->firstIndex("triggerEnter"), l->firstIndex("triggerStay"));
        EXPECT_LT(l->lastIndex("triggerStay"), l->firstIndex("triggerExit"));
        EXPECT_EQ(l->count("collision"), 0) << "a trigger does not collide";
    }
    EXPECT_EQ(zoneLog->events.front(), "triggerEnter:ball");
    EXPECT_LT(ballObject->transform().position().y, -1.0f) << "fell through";
}

// Removing either side from inside a collision callback: every report stays safe,
// the removed pair ends with one exit, and the ball falls on where the pane was.
struct RemovalCase {
    const char* name;
    bool paneActs;  // else the ball's callback acts
    std::function<void(GameObject& pane, GameObject& ball)> act;
    // What the journal should hold for the pair: enters and exits heard by the ball, then exits
    // heard by the pane. The pane's enter is expected once in each case, so it has no field. A
    // side that is destroyed or deactivated hears no exit.
    int ballEnters, ballExits, paneExits;
    bool ballReachesGround;
};

class RemovalInCallback : public ContactTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalInCallback, IsSafeAndEndsTheContact) {
    const RemovalCase& c = GetParam();
    staticBox("ground", {0, -5}, {10, 1});
    GameObject* pane = staticBox("pane", {0, 0}, {4, 0.2f});
    GameObject* ballObject = ball("ball", {0, 2});
    std::vector<std::string> journal;
    ContactLog* paneLog = log(pane);
    ContactLog* ballLog = log(ballObject);
    paneLog->journal = ballLog->journal = &journal;
    Ref<GameObject> paneRef(pane), ballRef(ballObject);
    (c.paneActs ? paneLog : ballLog)->onEnter = [&](const Collision2D&) {
        // The callback stays installed and can fire again: after the ball destroys the pane, it
        // lands on the ground and enters once more. The Ref to the pane is empty by then, so the
        // action is skipped instead of using a dead object.
        if (paneRef && ballRef) c.act(*paneRef, *ballRef);
    };

    // Long enough to reach the ground even if the pane stops the ball dead: about 0.53 s to fall
    // from 2 to 0.6, then about 0.97 s from there down to -4.
    seconds(2.0f);

    // Matches whole entries, unlike ContactLog::count, which matches prefixes.
    auto count = [&](const std::string& entry) {
        return std::count(journal.begin(), journal.end(), entry);
    };
    EXPECT_EQ(count("pane.collisionEnter:ball"), 1);
    // Zero where the pane's callback destroys or deactivates the ball: the pane hears first, so
    // the ball is out of play before its own turn.
    EXPECT_EQ(count("ball.collisionEnter:pane"), c.ballEnters);
    EXPECT_EQ(count("ball.collisionExit:pane"), c.ballExits);
    EXPECT_EQ(count("pane.collisionExit:ball"), c.paneExits);
    EXPECT_EQ(count("ball.collisionEnter:ground"), c.ballReachesGround ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemovalInCallback,
    ::testing::Values(
        // The pane was made first, so it hears of each contact before the ball does.
        RemovalCase{"PaneDestroysItself", true,
                    [](GameObject& pane, GameObject&) { pane.scene().destroy(&pane); }, 1, 1, 0,
                    true},
        RemovalCase{"BallDestroysThePane", false,
                    [](GameObject& pane, GameObject&) { pane.scene().destroy(&pane); }, 1, 1, 0,
                    true},
        RemovalCase{"PaneDestroysTheBall", true,
                    [](GameObject&, GameObject& ball) { ball.scene().destroy(&ball); }, 0, 0, 1,
                    false},
        RemovalCase{"PaneDeactivatesTheBall", true,
                    [](GameObject&, GameObject& ball) { ball.setActive(false); }, 0, 0, 1, false},
        // Without a collider the ball falls through the ground too.
        RemovalCase{"BallDisablesItsOwnCollider", false,
                    [](GameObject&, GameObject& ball) {
                        // Both objects stay alive and active here, so this is the one case in
                        // which both sides hear the exit.
                        ball.getComponent<CircleCollider2D>()->setEnabled(false);
                    },
                    1, 1, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, ShrinkingABoxAtRunTimeEndsTheContact) {
    GameObject* shelf = staticBox("shelf", {0, 0}, {4, 1});
    GameObject* ballObject = ball("ball", {1.5f, 1.5f});
    ContactLog* ballLog = log(ballObject);
    seconds(1.0f);
    ASSERT_EQ(ballLog->events, (std::vector<std::string>{"collisionEnter:shelf"}));
    ASSERT_NEAR(ballObject->transform().position().y, 1.0f, 0.02f);

    // The shelf shrinks from x = -2..2 to -0.5..0.5, while the ball covers 1..2, so nothing is
    // left beneath it.
    shelf->getComponent<BoxCollider2D>()->setSize({1, 1});
    seconds(1.0f);

    EXPECT_EQ(ballLog->events,
              (std::vector<std::string>{"collisionEnter:shelf", "collisionExit:shelf"}));
    EXPECT_LT(ballObject->transform().position().y, -1.0f);
}

TEST_F(ContactTest, RefittingWhileTouchingReportsNothingNew) {
    GameObject* shelf = staticBox("shelf", {0, 0}, {4, 1});
    GameObject* ballObject = ball("ball", {0, 1.5f});
    ContactLog* ballLog = log(ballObject);
    seconds(1.0f);
    // These changes move the sides of the shelf but leave its top at 0.5: it spans -3..3 after the
    // resize and -2.9..3.1 after the offset, so the ball at x = 0 stays supported throughout.
    auto* box = shelf->getComponent<BoxCollider2D>();
    box->setSize({6, 1});
    box->setOffset({0.1f, 0});
    shelf->transform().setLocalScale({1.0f, 1.0f});
    seconds(0.5f);
    // A refit that ended the contact and began it again would add an exit and a second enter to
    // this list.
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"collisionEnter:shelf"}));
}

}  // namespace
}  // namespace fz
