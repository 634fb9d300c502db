/*
 * Checks when a fail detector judges a level lost. One group of tests builds the detector as part
 * of the level, lets the controller put it to sleep, wakes it with a tap and runs time until it
 * confirms and fires. The other group makes a detector after the level is built, poses the hero by
 * hand and asks isFail directly, so no confirmation time is involved. The base rule and the rules
 * of single levels are tables of poses, many of them chosen right at a limit and just beside it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/play/FailDetector.h"
#include "game/play/FailDetectorLevels.h"
#include "game/play/GameController.h"
#include "game/play/Man.h"
#include "tests/game/play/LevelSceneFixture.h"

namespace fizzle {
namespace {

class FailDetectorTest : public test::LevelSceneTest {
protected:
    // A level whose detector is put to sleep by the controller, as in every level.
    template <class T = FailDetector>
    T* buildWithDetector(std::function<void(T&)> setUp = nullptr) {
        // Filled in by the content callback, which captures by reference and has run when
        // buildLevel returns.
        T* made = nullptr;
        buildLevel({.content = [&] {
            // The two planks are the clickables that tests tap at x = -2 and x = 2 to wake the
            // detector and to work off its count.
            addBlock("plank", {-2, -2}, {2, 0.5f});
            addBlock("plank2", {2, -2}, {2, 0.5f});
            made = scene().createObject("FailDetector")->addComponent<T>();
            // Runs while the level is still being built, so the detector has its settings before
            // the controller puts it to sleep.
            if (setUp) setUp(*made);
        }});
        detector = made;
        return made;
    }
    // A detector judged directly, awake outside the controller's reach.
    template <class T>
    T& awakeDetector(std::function<void(T&)> setUp = nullptr) {
        buildLevel();
        T* made = scene().createObject("Detector")->template addComponent<T>();
        if (setUp) setUp(*made);
        // The frame lets the detector start and find the hero by itself, which the next line
        // confirms. Tests set poses and speeds after this, so that no physics step changes them
        // before isFail is asked.
        frames(1);
        EXPECT_EQ(made->man.get(), man.get());
        return *made;
    }
    // The hero at rest with its head and link where a case puts them.
    void pose(fz::Vec2 headAt, fz::Vec2 linkAt, bool moving) {
        placeHero(headAt, linkAt);
        // A speed of 1 is well above the 0.1 from which a body counts as moving; otherwise the
        // head is set fully still.
        setHeadMotion(moving ? fz::Vec2{0, 1} : fz::Vec2{});
    }

    // Reads as false once the detector has fired and destroyed itself, which is how tests see that
    // it is gone.
    fz::Ref<FailDetector> detector;
};

struct MotionCase {
    fz::Vec2 velocity;
    float angular;
    bool moving;
};

class MovingTest : public FailDetectorTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(MovingTest, SpeedOrSpinDecides) {
    buildLevel();
    auto* body = head->getComponent<fz::Rigidbody2D>();
    // No frame is stepped between setting the values and asking, so physics cannot change them.
    body->setVelocity(GetParam().velocity);
    body->setAngularVelocity(GetParam().angular);
    EXPECT_EQ(FailDetector::isMoving(body), GetParam().moving);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, MovingTest,
                         ::testing::Values(MotionCase{{0.09f, 0}, 0, false},
                                           MotionCase{{0, -0.1f}, 0, true},
                                           MotionCase{{0.06f, 0.08f}, 0, true},  // 0.1 in all
                                           MotionCase{{0, 0}, 5.0f, true},
                                           MotionCase{{0, 0}, -5.0f, true},
                                           MotionCase{{0, 0}, 4.9f, false}));

TEST_F(FailDetectorTest, NoBodyIsNotMoving) {
    EXPECT_FALSE(FailDetector::isMoving(nullptr));
}

struct ScreenCase {
    fz::Vec2 at;
    bool inside;
};

class InScreenTest : public FailDetectorTest, public ::testing::WithParamInterface<ScreenCase> {};

// A point on the edge is outside already: x = 4.5 and y = -8 both give false.
TEST_P(InScreenTest, StrictlyInsideTheView) {
    buildLevel();
    EXPECT_EQ(FailDetector::isInScreen(GetParam().at), GetParam().inside);
}

// The view is x in (-4.5, 4.5), y in (-8, 8).
INSTANTIATE_TEST_SUITE_P(Edges, InScreenTest,
                         ::testing::Values(ScreenCase{{0, 0}, true},
                                           ScreenCase{{4.49f, 7.99f}, true},
                                           ScreenCase{{4.5f, 0}, false}, ScreenCase{{0, -8}, false},
                                           ScreenCase{{-5, 0}, false}, ScreenCase{{0, 20}, false}));

// The base rule, one case per line.
struct BaseCase {
    const char* name;
    // Taps the player still owes; above 0 the level is not judged lost, even with a hero at rest.
    int clickableCount;
    // When off, a hero out of view is judged by motion alone, like one in view.
    bool checkManInScreen;
    fz::Vec2 head;
    bool heroMoving;
    fz::Vec2 rigidAt;  // a listed body, spinning
    bool fail;
};

class BaseRuleTest : public FailDetectorTest, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(BaseRuleTest, Judges) {
    const BaseCase& c = GetParam();
    fz::Rigidbody2D* ball = nullptr;
    FailDetector& d = awakeDetector<FailDetector>([&](FailDetector& made) {
        ball = addBody("ball", c.rigidAt);
        made.rigid.push_back(ball);
        made.clickableCount = c.clickableCount;
        made.checkManInScreen = c.checkManInScreen;
    });
    frames(1);
    // 90 is far above the limit of 5, so the listed body counts as moving in each case. The cases
    // that place it at x = 20 can fail all the same, because a listed body out of view does not
    // hold the judgement back.
    ball->setAngularVelocity(90.0f);
    pose(c.head, {0, 0}, c.heroMoving);
    EXPECT_EQ(d.isFail(), c.fail) << c.name;
}

// The view ends at y = 8, so a head at 12 is out of it and the level is lost although the hero
// moves. With checkManInScreen off the same pose is no failure, because the motion then decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaseRuleTest,
    ::testing::Values(
        BaseCase{"still, nothing owed", 0, true, {0, 3}, false, {20, 0}, true},
        BaseCase{"still, a tap owed", 1, true, {0, 3}, false, {20, 0}, false},
        BaseCase{"moving", 0, true, {0, 3}, true, {20, 0}, false},
        BaseCase{"a listed body moves in view", 0, true, {0, 3}, false, {1, 1}, false},
        BaseCase{"out of view, moving", 0, true, {0, 12}, true, {20, 0}, true},
        BaseCase{"out of view, not checked", 0, false, {0, 12}, true, {20, 0}, false}));

TEST_F(FailDetectorTest, TheControllerPutsTheDetectorToSleepAndTheFirstTapWakesIt) {
    // Two taps are owed, one for each plank. The tap that wakes the detector already takes the
    // count to 1.
    buildWithDetector<FailDetector>([](FailDetector& d) { d.clickableCount = 2; });
    EXPECT_FALSE(detector->gameObject().activeSelf());
    EXPECT_EQ(controller->sleepingFailDetector(), detector.get());
    runSeconds(1.0f);
    ASSERT_TRUE(detector) << "asleep, it judges nothing";

    tapWorld({-2, -2});
    EXPECT_TRUE(detector->gameObject().activeSelf());
    EXPECT_EQ(detector->clickableCount, 1) << "the waking tap counts";
    runSeconds(1.0f);
    ASSERT_TRUE(detector) << "a tap still owed";

    tapWorld({2, -2});
    EXPECT_EQ(detector->clickableCount, 0);
    // 0.1 s is short of the 0.2 s a failure has to last; the next run brings the total to 0.3 s
    // and past it.
    runSeconds(0.1f);
    EXPECT_TRUE(detector) << "confirming";
    runSeconds(0.2f);
    EXPECT_FALSE(detector) << "fired once, then gone";
    EXPECT_TRUE(failTry->activeSelf());
}

TEST_F(FailDetectorTest, ADetectorNotWokenByTapsStaysAsleep) {
    buildWithDetector<FailDetector>([](FailDetector& d) { d.activateOnFirstTap = false; });
    tapWorld({-2, -2});
    runSeconds(1.0f);
    EXPECT_FALSE(detector->gameObject().activeSelf());
    EXPECT_FALSE(failTry->activeSelf());
}

TEST_F(FailDetectorTest, AStateShorterThanTheConfirmationDoesNotFire) {
    buildWithDetector<FailDetector>();
    tapWorld({-2, -2});
    // One frame is enough for the woken detector to see the resting hero and start confirming.
    frames(1);
    setHeadMotion({0, 1});  // it swings on before the 0.2 s are up
    // Longer than the confirmation, so a detector that had overlooked the motion would have fired
    // and be gone by now.
    runSeconds(0.5f);
    ASSERT_TRUE(detector);
    EXPECT_FALSE(detector->isConfirming) << "watching again";
    EXPECT_FALSE(failTry->activeSelf());
}

TEST_F(FailDetectorTest, AWinSilencesADetectorThatIsConfirming) {
    buildWithDetector<FailDetector>();
    tapWorld({-2, -2});
    frames(1);
    // Makes sure the win below really falls into the confirmation and not before it.
    ASSERT_TRUE(detector->isConfirming);
    controller->onLevelComplete();
    EXPECT_FALSE(detector->gameObject().activeSelf());
    // Outlasts the 0.2 s, so a confirmation that ran on after the win would show in failTry.
    runSeconds(0.5f);
    EXPECT_FALSE(failTry->activeSelf());
}

// The level detectors, each a table of poses: head, link, whether the hero moves.
struct LevelCase {
    const char* name;
    // Adds the detector to the object and returns it as the base type, so one table can hold
    // detectors of different classes and the test can call isFail on all of them.
    std::function<FailDetector*(fz::GameObject&)> make;
    fz::Vec2 head;
    fz::Vec2 link;
    bool moving;
    bool fail;
};

template <class T>
std::function<FailDetector*(fz::GameObject&)> make(std::function<void(T&)> setUp = nullptr) {
    // setUp is captured by value, because the factory is kept in the test table and runs after
    // make has returned.
    return [setUp](fz::GameObject& object) {
        T* d = object.addComponent<T>();
        if (setUp) setUp(*d);
        return d;
    };
}

// Two pits of radius 1 and a floor at -7. A head at rest outside both circles is lost, while {-2,
// 0.5} is only 0.5 from the first centre and is not. At the floor the head is lost even while
// moving.
void catapult3(FailDetector_catapult_3& d) {
    d.center1 = {-2, 0};
    d.radio1 = 1;
    d.center2 = {2, 0};
    d.radio2 = 1;
    d.minY = -7;
}
// The link is lost at y = -7 or when it is past rightTop on both axes: {3.1, 5.1} is, but {3, 5.1}
// is not, since its x does not exceed 3.
void fan7(FailDetector_fan_7& d) {
    d.minY = -7;
    d.rightTop = {3, 5};
}
// A head at rest at {3, 0} is 3 away from the centre, outside the radius of 2, and is lost. At {1,
// 0} it still counts as being on the seesaw.
void seesaw9(FailDetector_seesaw_9& d) {
    d.center = {0, 0};
    d.radio = 2;
}

class LevelDetectorTest : public FailDetectorTest,
                          public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelDetectorTest, Judges) {
    const LevelCase& c = GetParam();
    buildLevel();
    // Made after buildLevel, so it is not among the objects the controller puts to sleep.
    FailDetector* d = c.make(*scene().createObject("Detector"));
    frames(1);
    // Posed after the frame, so that no physics step moves the hero away from the limit under
    // test.
    pose(c.head, c.link, c.moving);
    EXPECT_EQ(d->isFail(), c.fail) << c.name;
}

// A head position in view for the rules that look at the link; there the second vector carries the
// height in question.
const fz::Vec2 kAir{0, 3};

// The height limits include their own value: fall_3 is lost at -6.5 and not at -6.4. Being low is
// not enough for fall_3 while the hero moves, whereas fan_7 and catapult_3 are lost at their floor
// even in motion.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelDetectorTest,
    ::testing::Values(
        LevelCase{"fall_3 at -6.5", make<FailDetector_fall_3>(), kAir, {0, -6.5f}, false, true},
        LevelCase{"fall_3 above", make<FailDetector_fall_3>(), kAir, {0, -6.4f}, false, false},
        LevelCase{"fall_3 moving", make<FailDetector_fall_3>(), kAir, {0, -7}, true, false},
        LevelCase{"fall_10 at -4", make<FailDetector_fall_10>(), kAir, {0, -4}, false, true},
        LevelCase{"fall_10 above", make<FailDetector_fall_10>(), kAir, {0, -3.9f}, false, false},
        LevelCase{"fall_6 at -8", make<FailDetector_fall_6>(), kAir, {0, -8}, false, true},
        LevelCase{"fall_6 above", make<FailDetector_fall_6>(), kAir, {0, -7.9f}, false, false},
        LevelCase{"seesaw_7 at -4", make<FailDetector_seesaw_7>(), kAir, {0, -4}, false, true},
        LevelCase{"seesaw_7 above", make<FailDetector_seesaw_7>(), kAir, {0, -3.9f}, false, false},
        LevelCase{"fall_4 still", make<FailDetector_fall_4>(), kAir, {0, 5}, false, true},
        LevelCase{"fall_4 moving", make<FailDetector_fall_4>(), kAir, {0, 5}, true, false},
        LevelCase{"fan_7 low", make<FailDetector_fan_7>(fan7), kAir, {0, -7}, true, true},
        LevelCase{
            "fan_7 blown away", make<FailDetector_fan_7>(fan7), kAir, {3.1f, 5.1f}, true, true},
        LevelCase{"fan_7 only high", make<FailDetector_fan_7>(fan7), kAir, {3, 5.1f}, true, false},
        LevelCase{"fan_7 resting", make<FailDetector_fan_7>(fan7), kAir, {0, 0}, false, false},
        LevelCase{
            "catapult_3 low", make<FailDetector_catapult_3>(catapult3), {0, -7}, {}, true, true},
        LevelCase{"catapult_3 away, still",
                  make<FailDetector_catapult_3>(catapult3),
                  {0, 3},
                  {},
                  false,
                  true},
        LevelCase{"catapult_3 away, moving",
                  make<FailDetector_catapult_3>(catapult3),
                  {0, 3},
                  {},
                  true,
                  false},
        LevelCase{"catapult_3 in a pit",
                  make<FailDetector_catapult_3>(catapult3),
                  {-2, 0.5f},
                  {},
                  false,
                  false},
        LevelCase{"seesaw_9 away", make<FailDetector_seesaw_9>(seesaw9), {3, 0}, {}, false, true},
        LevelCase{"seesaw_9 on it", make<FailDetector_seesaw_9>(seesaw9), {1, 0}, {}, false, false},
        LevelCase{"seesaw_9 tap owed",
                  make<FailDetector_seesaw_9>([](FailDetector_seesaw_9& d) {
                      // The same set-up and pose as "seesaw_9 away", which is a failure; the tap
                      // still owed is the only difference.
                      seesaw9(d);
                      d.clickableCount = 1;
                  }),
                  {3, 0},
                  {},
                  false,
                  false}));

TEST_F(FailDetectorTest, SliderA8WatchesTheBall) {
    fz::GameObject* ball = nullptr;
    auto& d = awakeDetector<FailDetector_sliderA8>([&](FailDetector_sliderA8& made) {
        ball = scene().createObject("ball");
        made.ball = ball;
    });
    pose(kAir, {}, false);
    // The limit for the ball is -10 and includes that value: -9.9 is not lost yet, -10 is. The
    // ball alone does not decide, as the hero must be at rest too.
    ball->transform().setPosition({0, -9.9f});
    EXPECT_FALSE(d.isFail());
    ball->transform().setPosition({0, -10});
    EXPECT_TRUE(d.isFail());
    setHeadMotion({0, 1});
    EXPECT_FALSE(d.isFail()) << "the hero still moves";
}

struct ShowerCase {
    const char* name;
    int clickableCount;
    bool withTrigger;
    fz::Vec2 box1, box2;
    // Downward speed of box1 only; box2 has none in each case.
    float fallSpeed;
    bool fail;
};

class ShowerTest : public FailDetectorTest, public ::testing::WithParamInterface<ShowerCase> {};

// The trigger is at y = 0.
TEST_P(ShowerTest, Judges) {
    const ShowerCase& c = GetParam();
    fz::Rigidbody2D *a = nullptr, *b = nullptr;
    auto& d = awakeDetector<FailDetector_shower_2>([&](FailDetector_shower_2& made) {
        a = addBody("box1", c.box1);
        b = addBody("box2", c.box2);
        made.box1 = a;
        made.box2 = b;
        if (c.withTrigger) made.trigger = scene().createObject("trigger");
        made.clickableCount = c.clickableCount;
    });
    // The speeds are set after the frame stepped in awakeDetector, so isFail sees exactly the
    // values of the case.
    a->setVelocity({0, -c.fallSpeed});
    b->setVelocity({0, 0});
    EXPECT_EQ(d.isFail(), c.fail) << c.name;
}

// With the trigger at 0, both boxes must be more than 2 below it and have settled: -2.5 and -3
// will do, -2 will not. A speed of 0.1 passes as settled, 0.2 does not. A box at -9 is out of view
// and fails at any speed unless a tap is owed. Without a trigger only leaving the view counts, so
// two resting boxes at -3 are no failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowerTest,
    ::testing::Values(ShowerCase{"settled below", 0, true, {-1, -2.5f}, {1, -3}, 0.1f, true},
                      ShowerCase{"one only 2 below", 0, true, {-1, -2}, {1, -3}, 0, false},
                      ShowerCase{"still falling", 0, true, {-1, -2.5f}, {1, -3}, 0.2f, false},
                      ShowerCase{"a box out of view", 0, true, {-1, -9}, {1, 0}, 3, true},
                      ShowerCase{"a tap owed", 1, true, {-1, -9}, {1, 0}, 3, false},
                      ShowerCase{"no trigger, in view", 0, false, {-1, -3}, {1, -3}, 0, false},
                      ShowerCase{"no trigger, out", 0, false, {-1, -9}, {1, -3}, 0, true}));

class Catapult5Test : public FailDetectorTest, public ::testing::WithParamInterface<float> {};

// The balloon is at the given height when the 6 s are up; minY is -4.
TEST_P(Catapult5Test, JudgesTheBalloonSixSecondsAfterTheTrigger) {
    float balloonY = GetParam();
    // Held as a Ref because the detector destroys itself after firing, which happens within this
    // test for the lowest balloon.
    fz::Ref<FailDetector_catapult_5> d =
        buildWithDetector<FailDetector_catapult_5>([&](FailDetector_catapult_5& made) {
            // The lookup works because buildWithDetector adds the planks before it calls this
            // set-up.
            made.trigger = scene().find("sprites/plank");
            fz::GameObject* balloon = scene().createObject("balloon");
            // A plain object without a body, so it stays at this height until it is judged.
            balloon->transform().setPosition({0, balloonY});
            made.balloon = balloon;
            made.minY = -4;
        });
    ASSERT_TRUE(d->trigger);
    tapWorld({-2, -2});  // the trigger's tap also wakes the detector
    // Nothing was owed, so the tap takes the count from 0 to -1.
    EXPECT_EQ(d->clickableCount, -1) << "the base count still runs";
    runSeconds(5.9f);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->failed);
    // 5.9 + 0.15 = 6.05 s, just past the 6 s. It is also too short for the 0.2 s confirmation to
    // end, so the detector still exists and can be asked.
    runSeconds(0.15f);
    ASSERT_TRUE(d);
    // Strictly below minY: a balloon at -5 fails, one at exactly -4 or at 2 does not.
    EXPECT_EQ(d->failed, balloonY < -4);
    // Covers the rest of the confirmation, after which a failure has reached failTry.
    runSeconds(0.3f);
    EXPECT_EQ(failTry->activeSelf(), balloonY < -4);
}

INSTANTIATE_TEST_SUITE_P(Heights, Catapult5Test, ::testing::Values(-5.0f, -4.0f, 2.0f));

}  // namespace
}  // namespace fizzle
