/*
 * Checks three spring devices: SpringCollier stretches a coil to its anchor, SpringSound plays
 * when a released spring reaches its rest length, and CatapultSound plays on a fast upward launch.
 * The tests build small scenes, mostly by hand, change a body or an anchor, step frames and read
 * either the scale or the number of times a sound was played. The two sound components play once
 * at most in these runs, so the tests go on after the first sound to catch a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "game/play/springs/CatapultSound.h"
#include "game/play/springs/SpringCollier.h"
#include "game/play/springs/SpringSound.h"
#include "tests/game/play/HeroScene.h"

namespace fizzle::test {
namespace {

class SpringsTest : public HeroTest {
protected:
    fz::GameObject* at(const std::string& name, fz::Vec2 position) {
        fz::GameObject* object = scene().createObject(name);
        object->transform().setPosition(position);
        return object;
    }
};

TEST_F(SpringsTest, TheSceneFileNamesTheDevicesAndTheirSettings) {
    auto file = nlohmann::json::parse(R"({"objects": [
      {"id": "end", "name": "End", "position": [3, 4]},
      {"name": "Coil", "scale": [1, 0.5],
       "components": [{"type": "SpringCollier", "anchor": {"ref": "end"}}]},
      {"name": "Arm", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                                     {"type": "CatapultSound", "soundSpeed": 7.5}]}
    ]})");
    fz::LogCapture log;
    fz::SceneLoader::buildScene(scene(), file, "springs");
    frames(1);

    fz::GameObject* coil = scene().find("Coil");
    // The distance is the square root of 3 * 3 + 4 * 4, which is 5. Only the x scale is replaced;
    // y keeps the 0.5 from the file.
    EXPECT_FLOAT_EQ(coil->transform().localScale().x, 5.0f) << "from (0, 0) to (3, 4)";
    EXPECT_FLOAT_EQ(coil->transform().localScale().y, 0.5f);
    auto* catapult = scene().find("Arm")->getComponent<CatapultSound>();
    ASSERT_NE(catapult, nullptr);
    EXPECT_FLOAT_EQ(catapult->soundSpeed, 7.5f);
    // The file does not set this reference; the component picks up the body on its own object.
    EXPECT_EQ(catapult->mine.get(), scene().find("Arm")->getComponent<fz::Rigidbody2D>());
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
}

TEST_F(SpringsTest, TheCoilFollowsItsAnchorEveryFrame) {
    fz::GameObject* holder = at("holder", {1, 1});
    // The parent's scale of 2 tells world length from local length: to span 4 world units the coil
    // needs a local x scale of 2.
    holder->transform().setLocalScale({2, 2});
    fz::GameObject* coil = at("coil", {1, 1});
    coil->transform().setParent(&holder->transform(), true);
    // Set after the parenting, so that these are the final local values; the later checks rely on
    // y being 0.25.
    coil->transform().setLocalScale({0.3f, 0.25f});
    fz::GameObject* end = at("end", {1, 5});
    coil->addComponent<SpringCollier>()->anchor = end;
    frames(1);
    EXPECT_FLOAT_EQ(coil->transform().lossyScale().x, 4.0f) << "reaches the anchor on screen";
    EXPECT_FLOAT_EQ(coil->transform().localScale().y, 0.25f);

    // Now level with the coil, 3 units to its right, so the length must shrink as well as grow.
    end->transform().setPosition({4, 1});
    frames(1);
    EXPECT_FLOAT_EQ(coil->transform().lossyScale().x, 3.0f);
    EXPECT_FLOAT_EQ(coil->transform().localScale().y, 0.25f);
}

TEST_F(SpringsTest, ACoilWithoutAnchorKeepsItsLengthAndSaysSoOnce) {
    fz::LogCapture log;
    fz::GameObject* coil = at("coil", {0, 0});
    coil->transform().setLocalScale({1.5f, 1});
    coil->addComponent<SpringCollier>();
    // Several frames, so that a report made every frame would be counted more than once.
    frames(3);
    EXPECT_FLOAT_EQ(coil->transform().localScale().x, 1.5f);
    int reports = 0;
    // Each comparison adds 1 for a line that holds the message and 0 otherwise; other log lines
    // are allowed.
    for (const std::string& line : log.lines())
        reports += line.find("'coil' has no anchor") != line.npos;
    EXPECT_EQ(reports, 1) << ::testing::PrintToString(log.lines());
}

class SpringSoundTest : public SpringsTest {
protected:
    // A bob hanging from a fixed point at (0, 4) on a spring of rest length 3, held (kinematic)
    // at (0, 2) until released.
    void SetUp() override {
        fz::GameObject* top = at("top", {0, 4});
        top->addComponent<fz::Rigidbody2D>()->setBodyType(fz::RigidbodyType2D::Static);
        fz::GameObject* bob = at("bob", {0, 2});
        bob->addComponent<fz::CircleCollider2D>()->setRadius(0.2f);
        body = bob->addComponent<fz::Rigidbody2D>();
        body->setBodyType(fz::RigidbodyType2D::Kinematic);
        joint = bob->addComponent<fz::SpringJoint2D>();
        joint->setConnectedBody(top->getComponent<fz::Rigidbody2D>());
        // Turned off before the length is set, so that the joint keeps the rest length of 3
        // instead of taking the current distance of 2.
        joint->setAutoConfigureDistance(false);
        joint->setDistance(3.0f);
        joint->setFrequency(2.0f);
        sound = bob->addComponent<SpringSound>();
    }
    // The distance below the fixed point at height 4, valid because the bob hangs straight down.
    // The rest length of 3 is reached at height 1.
    float stretch() const { return 4.0f - body->position().y; }
    // Runs frames, up to two seconds, until the spring sounds; `before` is its stretch in the
    // frame before.
    bool runUntilSounded(float& before) {
        for (int i = 0; i < 120; ++i) {
            // Read before the frame is stepped, so on success the caller has the stretch from just
            // before the sound and can read the one after it through stretch(). If nothing sounds,
            // the result is false.
            before = stretch();
            frames(1);
            if (played("spring") > 0) return true;
        }
        return false;
    }

    fz::Rigidbody2D* body = nullptr;
    fz::SpringJoint2D* joint = nullptr;
    SpringSound* sound = nullptr;
};

TEST_F(SpringSoundTest, AHeldSpringIsSilentHoweverFarItIsPulled) {
    frames(1);
    EXPECT_EQ(sound->sj.get(), joint);
    EXPECT_EQ(sound->mine.get(), body);
    // At the origin the stretch is 4, beyond the rest length of 3, so only the kinematic body type
    // keeps the spring silent.
    body->setPosition({0, 0});  // past its rest length, but still held
    seconds(1.0f);
    EXPECT_EQ(played("spring"), 0) << "a kinematic body never sounds";
    EXPECT_FALSE(sound->soundPlayed);
}

// Held for a few frames before it is let go.
TEST_F(SpringSoundTest, AReleasedSpringSoundsOnceWhenItReachesItsRestLength) {
    frames(3);
    ASSERT_FLOAT_EQ(stretch(), 2.0f) << "held";
    body->setBodyType(fz::RigidbodyType2D::Dynamic);
    // A single frame on its own catches a release that throws the body to a position that is not
    // finite, before the search for the sound begins.
    frames(1);
    ASSERT_TRUE(std::isfinite(stretch())) << "released";
    float before = 0.0f;
    ASSERT_TRUE(runUntilSounded(before));
    // Together with the check below, this ties the sound to the very frame in which the stretch
    // passes 3.
    EXPECT_LT(before, 3.0f) << "silent while shorter than its rest length";
    EXPECT_GE(stretch(), 3.0f);
    seconds(3.0f);  // it swings through its rest length again and again
    EXPECT_EQ(played("spring"), 1);
    EXPECT_TRUE(sound->soundPlayed);
}

// The same spring hung from a body dynamic from the start.
TEST_F(SpringSoundTest, AFreeSpringSoundsOnceWhenItReachesItsRestLength) {
    // Changed before any frame has run, so the sound component never sees the body held.
    body->setBodyType(fz::RigidbodyType2D::Dynamic);
    float before = 0.0f;
    ASSERT_TRUE(runUntilSounded(before));
    EXPECT_LT(before, 3.0f) << "silent while shorter than its rest length";
    EXPECT_GE(stretch(), 3.0f);
    seconds(3.0f);
    EXPECT_EQ(played("spring"), 1);
}

TEST_F(SpringSoundTest, ASpringWhoseOtherEndIsGoneStaysSilent) {
    // Lets the component start with a complete joint, so that the far end is lost only afterwards.
    frames(1);
    scene().destroy(scene().find("top"));
    body->setBodyType(fz::RigidbodyType2D::Dynamic);
    seconds(1.5f);  // falls freely, far from where its spring once hung
    EXPECT_EQ(played("spring"), 0);
}

// One launch for the parameterized test. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores and must be unique among the cases.
struct LaunchCase {
    const char* name;
    fz::Vec2 velocity;
    bool sounds;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second Test base
// beside the one from SpringsTest.
class CatapultLaunch : public SpringsTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(CatapultLaunch, SoundsOnlyForAFastUpwardLaunch) {
    fz::GameObject* arm = at("arm", {0, 0});
    arm->addComponent<fz::CircleCollider2D>()->setRadius(0.2f);
    auto* rb = arm->addComponent<fz::Rigidbody2D>();
    // Without gravity the body keeps the velocity it is given, which matters for cases as close to
    // the limit as 4.9 and 5.
    rb->setGravityScale(0.0f);
    arm->addComponent<CatapultSound>();
    // The component gets a frame at rest before the launch.
    frames(1);
    rb->setVelocity(GetParam().velocity);
    frames(2);
    EXPECT_EQ(played("Catapult"), GetParam().sounds ? 1 : 0);
}

// The limit is 5, inclusive, and applies to the whole speed, with the motion also having to point
// upward. SlantedUp rises at only 3.1 but moves at about 5.06, so it sounds; SlantedDownFast moves
// at about 9 but sinks, so it does not.
INSTANTIATE_TEST_SUITE_P(Catapults, CatapultLaunch,
                         ::testing::Values(LaunchCase{"FastDown", {0, -12}, false},
                                           LaunchCase{"FastSideways", {12, 0}, false},
                                           LaunchCase{"SlowUp", {0, 4.9f}, false},
                                           LaunchCase{"JustFastEnoughUp", {0, 5}, true},
                                           LaunchCase{"SlantedUp", {4, 3.1f}, true},
                                           LaunchCase{"SlantedDownFast", {9, -0.5f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpringsTest, ACatapultSoundsOnceAKickedArm) {
    fz::GameObject* arm = at("arm", {0, 0});
    arm->addComponent<fz::CircleCollider2D>()->setRadius(0.2f);
    auto* rb = arm->addComponent<fz::Rigidbody2D>();
    rb->setGravityScale(0.0f);
    auto* catapult = arm->addComponent<CatapultSound>();
    // Raises the limit above the first kick of 6, which would have sounded at the limit of 5 used
    // in the cases above.
    catapult->soundSpeed = 8.0f;
    frames(1);
    rb->setVelocity({0, 6});
    frames(2);
    EXPECT_EQ(played("Catapult"), 0) << "below its own launch speed";
    rb->setVelocity({0, 9});
    frames(2);
    // The arm turns back before the second fast launch, so the 12 is a new upward kick and not a
    // continuation of the 9; it must still stay silent.
    rb->setVelocity({0, -9});
    frames(2);
    rb->setVelocity({0, 12});
    frames(2);
    EXPECT_EQ(played("Catapult"), 1) << "once per attempt";
}

}  // namespace
}  // namespace fizzle::test
