#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/play/ClickDismiss.h"
#include "game/play/Constants.h"
#include "game/play/devices/GenBalloon.h"
#include "game/play/scenery/Linescript.h"
#include "game/play/springs/CatapultSound.h"
#include "tests/game/content/DeviceScene.h"

// The shipped device templates of the catapult section, built as a level places them: a
// launcher holds its load until its latch is tapped away and then throws it, a generator ties
// a rising balloon to what drops on it, a portal pair passes things across, a pressure switch
// opens its barrier.
namespace fizzle::test {
namespace {

class CatapultDevicesTest : public DeviceSceneTest {};

// The hinge of a catapult at (1, -3): the base stands on the floor, the cup rests at about
// (2.2, -3.2) with the arm tilted down towards it.
TEST_F(CatapultDevicesTest, ACatapultHoldsItsLoadUntilTheLatchGoesThenThrowsItUpAndLeft) {
    build({{{"template", "Prefabs/Devices/Catapult"}, {"name", "catapult"}, {"position", {1, -3}}},
           box("load", {2.1f, -2.6f})});
    fz::Rigidbody2D* load = body("load");
    ASSERT_NE(load, nullptr);
    seconds(1.0f);
    fz::Vec2 resting = load->position();
    EXPECT_LT(load->velocity().length(), 0.1f) << "the latched arm carries the load at rest";
    EXPECT_FALSE(find("arm")->getComponent<CatapultSound>()->soundPlayed);
    seconds(1.0f);
    EXPECT_NEAR((load->position() - resting).length(), 0.0f, 0.02f);

    tapAway("latch");
    float fastestUp = 0.0f;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        fastestUp = std::max(fastestUp, load->velocity().y);
    }
    EXPECT_GT(fastestUp, 4.0f) << "the spring throws the load";
    EXPECT_LT(load->velocity().x, -1.0f) << "towards the side the cup swings to";
    EXPECT_TRUE(find("arm")->getComponent<CatapultSound>()->soundPlayed);
    EXPECT_EQ(played("Catapult"), 1);
}

TEST_F(CatapultDevicesTest, ASpringBoardStaysDownUntilItsLatchGoesThenLaunchesAndSoundsOnce) {
    build({{{"template", "Prefabs/Devices/Spring"}, {"name", "spring"}, {"position", {-1, -3.3f}}},
           box("load", {0.2f, -2.6f})});
    fz::Rigidbody2D* load = body("load");
    fz::GameObject* coil = find("coil");
    fz::GameObject* hook = find("board/hook");
    ASSERT_TRUE(load && coil && hook);
    seconds(1.0f);
    EXPECT_LT(load->velocity().length(), 0.1f);
    EXPECT_EQ(played("spring"), 0) << "a held spring is silent";

    tapAway("latch");
    float fastestUp = 0.0f;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        fastestUp = std::max(fastestUp, load->velocity().y);
    }
    EXPECT_GT(fastestUp, 4.0f);
    EXPECT_EQ(played("spring"), 1);
    // The coil is drawn from its foot to the board, however far the board has swung.
    float reach = (hook->transform().position() - coil->transform().position()).length();
    EXPECT_NEAR(coil->transform().lossyScale().x, reach, 0.05f);
    EXPECT_GT(reach, 1.0f) << "stretched out";
}

TEST_F(CatapultDevicesTest, ABalloonGeneratorTiesARisingTappableBalloonToWhatDropsOnIt) {
    build({{{"template", "Prefabs/Devices/BalloonGen"}, {"name", "gen"}, {"position", {0, -4}}},
           box("crate", {0, -1})});
    fz::Rigidbody2D* crate = body("crate");
    ASSERT_NE(crate, nullptr);
    seconds(1.0f);
    EXPECT_EQ(find("gen"), nullptr) << "the generator goes once it has made its balloon";
    fz::GameObject* balloon = find("GenBalloonBalloon");
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->tag(), Constants::Tag::Tag_Clickable) << "the player pops it";
    EXPECT_EQ(balloon->getComponent<fz::HingeJoint2D>()->connectedBody(), crate);
    EXPECT_EQ(balloon->getComponent<Linescript>()->ConnectedObj.get(), &crate->gameObject());
    float low = crate->position().y;
    seconds(1.5f);
    EXPECT_GT(crate->position().y, low + 1.5f) << "the balloon lifts the crate";
    EXPECT_GT(balloon->transform().position().y, crate->position().y) << "above its load";
}

// An orange portal lying on its back at the left swallows a falling crate; the blue one lying
// the same way gives it back just below, still falling.
TEST_F(CatapultDevicesTest, APortalPairPassesAFallingCrateAcrossKeepingItFalling) {
    build(
        {{{"id", "in"},
          {"template", "Prefabs/Devices/PortalOrange"},
          {"position", {-3, 0}},
          {"rotation", 90},
          {"components", {{{"type", "Portal"}, {"pair", {{"ref", "out"}}}, {"offset", {0, 0.8}}}}}},
         {{"id", "out"},
          {"template", "Prefabs/Devices/PortalBlue"},
          {"position", {3, 2}},
          {"rotation", -90},
          {"components", {{{"type", "Portal"}, {"pair", {{"ref", "in"}}}, {"offset", {0, -0.8}}}}}},
         box("crate", {-3, 1.5f})});
    fz::Rigidbody2D* crate = body("crate");
    bool crossed = false;
    for (int i = 0; i < 90 && !crossed; ++i) {
        frames(1);
        crossed = crate->position().x > 2.0f;
    }
    ASSERT_TRUE(crossed) << "the crate came out of the blue portal";
    EXPECT_NEAR(crate->position().x, 3.0f, 0.2f);
    EXPECT_LT(crate->position().y, 1.5f) << "below the blue portal";
    EXPECT_LT(crate->velocity().y, -1.0f) << "still falling";
}

TEST_F(CatapultDevicesTest, ACrateOnTheSwitchRetractsItsBarrierAndTheSwitchGoes) {
    build({{{"id", "gate"},
            {"template", "Prefabs/Devices/SwitchBlock"},
            {"name", "gate"},
            {"position", {-2, -2}}},
           {{"template", "Prefabs/Devices/Switch"},
            {"name", "switch"},
            {"position", {2, -4}},
            {"components", {{{"type", "Switch"}, {"switchObjs", {{{"ref", "gate"}}}}}}}},
           box("crate", {2, -1})});
    seconds(0.3f);
    ASSERT_NE(find("gate"), nullptr) << "closed before anything presses the switch";
    seconds(1.5f);
    EXPECT_EQ(find("gate"), nullptr) << "retracted";
    EXPECT_EQ(find("switch"), nullptr) << "a switch fires once";
    EXPECT_EQ(played("Switch"), 1);
}

}  // namespace
}  // namespace fizzle::test
