#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/play/ClickDismiss.h"
#include "game/play/Constants.h"
#include "tests/game/content/DeviceScene.h"

// The shipped device templates of the fan section, built as a level places them: a hair
// dryer blows once its power pin is tapped away, a beam sensor lets go of the piece it holds
// when a rock crosses it, a platform shuttles along its rail, a spout drops rocks in waves.
namespace fizzle::test {
namespace {

class FanDevicesTest : public DeviceSceneTest {
protected:
    int rocks() {
        int count = 0;
        for (fz::GameObject* root : scene().roots()) {
            if (root->name() == "Rock" && root->activeInHierarchy()) ++count;
        }
        return count;
    }
};

// A ball lies on the floor 1.5 units in front of the nozzle, at the nozzle's height.
struct DryerCase {
    const char* name;
    float nozzleX;
    float rotation;  // degrees; the dryer blows along its own +x
    float ballX;
    float direction;  // the way the ball must roll: +1 right, -1 left
};

class DryerBlows : public FanDevicesTest, public ::testing::WithParamInterface<DryerCase> {};

TEST_P(DryerBlows, OnlyOnceItsPowerPinIsTappedAndAlongItsNozzle) {
    const DryerCase& c = GetParam();
    const float y = -3.52f;  // the ball's centre on the floor
    build({{{"template", "Prefabs/Devices/HairDryer"},
            {"name", "dryer"},
            {"position", {c.nozzleX, y}},
            {"rotation", c.rotation}},
           ball("ball", {c.ballX, y})});
    fz::Rigidbody2D* rolling = body("ball");
    fz::GameObject* stream = find("stream");
    fz::GameObject* puffs = find("puffs");
    ASSERT_TRUE(rolling && stream && puffs);
    seconds(1.0f);
    EXPECT_FALSE(stream->activeSelf()) << "no air before the dryer is switched on";
    EXPECT_FALSE(puffs->activeSelf());
    EXPECT_NEAR(rolling->position().x, c.ballX, 0.02f) << "an idle dryer pushes nothing";

    tapAway("power");
    seconds(1.0f);
    EXPECT_TRUE(stream->activeSelf()) << "the stream shows while it blows";
    EXPECT_TRUE(puffs->activeSelf());
    EXPECT_GT((rolling->position().x - c.ballX) * c.direction, 0.15f) << "blown away";
    EXPECT_GT(rolling->velocity().x * c.direction, 0.2f) << "and still pushed";
}

INSTANTIATE_TEST_SUITE_P(Fan, DryerBlows,
                         ::testing::Values(DryerCase{"right", -2.0f, 0.0f, -0.5f, 1.0f},
                                           DryerCase{"left", 2.0f, 180.0f, 0.5f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The beam runs across x = -0.8 .. 0.8 at y = 0; the held slab hangs at y = 2, off to the right.
struct SensorCase {
    const char* name;
    const char* dropped;  // template of what falls through the beam
    bool releases;
};

class SensorBeam : public FanDevicesTest, public ::testing::WithParamInterface<SensorCase> {};

TEST_P(SensorBeam, LetsGoOfItsSlabOnlyForWhatItWatchesFor) {
    const SensorCase& c = GetParam();
    build({{{"id", "slab"},
            {"template", "Prefabs/Devices/SensorHeld"},
            {"name", "slab"},
            {"position", {3, 2}}},
           {{"template", "Prefabs/Devices/Sensor"},
            {"name", "sensor"},
            {"components", {{{"type", "SetDynamic"}, {"rb", {{"ref", "slab"}}}}}}},
           {{"template", c.dropped}, {"name", "dropped"}, {"position", {0, 1.5}}}});
    fz::Rigidbody2D* slab = body("slab");
    ASSERT_NE(slab, nullptr);
    seconds(1.5f);
    EXPECT_LT(body("dropped")->position().y, -3.0f) << "it fell through the beam";
    if (c.releases) {
        EXPECT_EQ(slab->bodyType(), fz::RigidbodyType2D::Dynamic);
        EXPECT_LT(slab->position().y, 1.5f) << "the slab falls once let go";
    } else {
        EXPECT_EQ(slab->bodyType(), fz::RigidbodyType2D::Kinematic);
        EXPECT_NEAR(slab->position().y, 2.0f, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Fan, SensorBeam,
                         ::testing::Values(SensorCase{"rock", "Prefabs/Devices/RockSpoutRock",
                                                      true},
                                           SensorCase{"box", "Prefabs/Level/Box", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FanDevicesTest, APlatformShuttlesAlongItsRailCarryingWhatStandsOnIt) {
    build({{{"template", "Prefabs/Devices/MovingPlatform"},
            {"name", "mover"},
            {"position", {-2, -1}},
            {"overrides",
             {{"to", {{"position", {4, 0}}}},
              {"platform", {{"components", {{{"type", "Move"}, {"speed", 1}}}}}}}}},
           {{"template", "Prefabs/Level/Box"}, {"name", "rider"}, {"position", {-2, -0.3f}}}});
    fz::GameObject* platform = find("platform");
    ASSERT_NE(platform, nullptr);
    // The rail is drawn from end to end.
    auto* rail = find("from")->getComponent<fz::LineRenderer>();
    ASSERT_NE(rail, nullptr);
    ASSERT_EQ(rail->positionCount(), 2);
    EXPECT_NEAR(rail->positions()[0].x, -2.0f, 0.01f);
    EXPECT_NEAR(rail->positions()[1].x, 2.0f, 0.01f);

    seconds(2.0f);  // 2 units of the 4, at 1 unit a second
    EXPECT_NEAR(platform->transform().position().x, 0.0f, 0.2f);
    EXPECT_NEAR(platform->transform().position().y, -1.0f, 0.01f) << "it keeps to its rail";
    EXPECT_NEAR(body("rider")->position().x, 0.0f, 0.25f) << "carried along";
    // To the far end of the rail, not beyond it, and back to the near one.
    float farthest = -10.0f;
    for (int i = 0; i < 180; ++i, frames(1))
        farthest = std::max(farthest, platform->transform().position().x);
    EXPECT_NEAR(farthest, 2.0f, 0.15f);
    float nearest = 10.0f;
    for (int i = 0; i < 300; ++i, frames(1))
        nearest = std::min(nearest, platform->transform().position().x);
    EXPECT_NEAR(nearest, -2.0f, 0.15f);
    EXPECT_GT(body("rider")->position().y, -1.0f) << "the rider is still on board";
}

TEST_F(FanDevicesTest, ASpoutDropsWavesOfThreeRocksThatSensorsWatchForAndThatGoAgain) {
    build({{{"template", "Prefabs/Devices/RockSpout"}, {"name", "spout"}, {"position", {0, 3}}}});
    frames(2);
    EXPECT_EQ(rocks(), 1);
    seconds(0.7f);
    EXPECT_EQ(rocks(), 3) << "a wave is three rocks";
    seconds(0.9f);  // 1.6 s: the pause after the wave
    EXPECT_EQ(rocks(), 3);
    seconds(0.5f);  // 2.1 s: the next wave has begun
    EXPECT_EQ(rocks(), 4);
    for (fz::GameObject* root : scene().roots()) {
        if (root->name() != "Rock") continue;
        EXPECT_EQ(root->tag(), Constants::Tag::Tag_Trigger_dynamic) << "a sensor sees rocks";
        EXPECT_LT(root->transform().position().y, 2.8f) << "rocks drop from below the hopper";
    }
    seconds(1.2f);  // 3.3 s: the first rocks are gone
    EXPECT_LE(rocks(), 5);
    EXPECT_GE(rocks(), 3);
}

}  // namespace
}  // namespace fizzle::test
