#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/bridge/PhysicsPresentation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/play/ClickDismiss.h"
#include "game/play/Constants.h"
#include "game/play/LevelResult.h"
#include "game/play/ManHead.h"
#include "tests/game/content/DeviceScene.h"

// The rain makers of the shower section, built as a level places them over the hero: a
// shower head or a rain cloud wins only once its rain can reach the head, and whatever is in
// the way (the shower's red stopper, a plank) holds every drop until it is tapped away.
namespace fizzle::test {
namespace {

using Outcome = LevelResult::Outcome;

constexpr float kHeroAt = -3.05f;  // the torso centre of a hero standing on the floor

class ShowerDevicesTest : public DeviceSceneTest {
protected:
    ShowerDevicesTest() { fz::PhysicsPresentation::connect(engine()); }
    // The level's pieces with a controller and the hero standing under x = 0.
    void buildWithHero(nlohmann::json objects) {
        addController();
        objects.push_back(placed("Prefabs/Man", "Man", {0, kHeroAt}));
        build(objects);
    }
    // The lowest live drop of the rain maker's emitter (world y), or +inf with none.
    float lowestDrop(const std::string& emitter) {
        auto* rain = find(emitter)->getComponent<fz::ParticleSystem>();
        float lowest = std::numeric_limits<float>::infinity();
        for (const fz::Particle& p : rain->particles()) lowest = std::min(lowest, p.position.y);
        return lowest;
    }
    bool won() const { return LevelResult::last().outcome == Outcome::win; }
};

// A rain maker above the hero, its rain held by the piece that must be tapped away.
struct RainCase {
    const char* name;
    nlohmann::json objects;
    const char* emitter;
    const char* shield;
    float shieldBottom;  // no drop gets below this while the shield is there
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const RainCase& c, std::ostream* out) {
    *out << c.name;
}

class RainReachesTheHead : public ShowerDevicesTest,
                           public ::testing::WithParamInterface<RainCase> {};

TEST_P(RainReachesTheHead, OnlyOnceWhatHoldsItIsTappedAway) {
    const RainCase& c = GetParam();
    buildWithHero(c.objects);
    ASSERT_NE(find(c.emitter), nullptr);
    EXPECT_EQ(find(c.emitter)->tag(), Constants::Tag::Tag_RAIN);

    seconds(2.0f);
    EXPECT_GT(find(c.emitter)->getComponent<fz::ParticleSystem>()->particleCount(), 0)
        << "it rains all along";
    EXPECT_GE(lowestDrop(c.emitter), c.shieldBottom) << "every drop stops on the shield";
    EXPECT_FALSE(won()) << "a shielded hero stays dry";

    tapAway(c.shield);
    seconds(2.0f);
    EXPECT_TRUE(won()) << "the rain puts the fuse out";
    EXPECT_EQ(played("rain"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Shower, RainReachesTheHead,
    ::testing::Values(
        RainCase{"showerStopper",
                 {{{"template", "Prefabs/Devices/ShowerHead"},
                   {"name", "shower"},
                   {"position", {0, 2}},
                   {"children",
                    {{{"template", "Prefabs/Devices/ShowerStopper"}, {"name", "stopper"}}}}}},
                 "ShowerRain",
                 "stopper",
                 1.6f},
        RainCase{
            "cloudOverPlank",
            {{{"template", "Prefabs/Devices/RainCloud"}, {"name", "cloud"}, {"position", {0, 3}}},
             {{"template", "Prefabs/Level/StaticPlank"},
              {"name", "roof"},
              {"position", {0, 0.5f}},
              {"components",
               {{{"type", "SpriteRenderer"}, {"size", {3, 0.4f}}},
                {{"type", "BoxCollider2D"}, {"size", {3, 0.36f}}}}}}},
            "RainDrops",
            "roof",
            0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowerDevicesTest, AShowerRainsStraightDownOntoTheHeadBelowIt) {
    buildWithHero(
        {{{"template", "Prefabs/Devices/ShowerHead"}, {"name", "shower"}, {"position", {0, 2}}}});
    seconds(1.5f);
    EXPECT_TRUE(won()) << "an open shower needs no tap";
    auto* head = find("Man")->getComponent<Man>()->head->getComponent<ManHead>();
    EXPECT_TRUE(head->finish);
}

TEST_F(ShowerDevicesTest, AShowerBesideTheHeroMissesHim) {
    // The spray is about one unit wide: two units to the side it only wets the floor.
    buildWithHero(
        {{{"template", "Prefabs/Devices/ShowerHead"}, {"name", "shower"}, {"position", {2, 2}}}});
    seconds(3.0f);
    EXPECT_FALSE(won());
    EXPECT_GT(find("ShowerRain")->getComponent<fz::ParticleSystem>()->particleCount(), 0);
}

}  // namespace
}  // namespace fizzle::test
