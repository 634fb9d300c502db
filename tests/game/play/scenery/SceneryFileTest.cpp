/*
 * Builds scenes from JSON text and checks that the scenery components take their settings from it.
 * The first test loads a valid level and expects an empty log and every listed value in place; the
 * second loads faulty settings and expects log entries and default values. Both start capturing
 * the log before they load, so that messages from loading are caught, and then look the components
 * up by type.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/scenery/CharacterMotion.h"
#include "game/play/scenery/Cloud.h"
#include "game/play/scenery/DestroyOnTime.h"
#include "game/play/scenery/LineLayer.h"
#include "game/play/scenery/Linescript.h"
#include "game/play/scenery/RealTimeParticle.h"
#include "game/play/scenery/SpriteCycle.h"
#include "game/play/scenery/SpriteCycleParallax.h"
#include "game/play/scenery/TileContent.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

// The scenery components as level files write them.
class SceneryFileTest : public fz::test::EngineTest {
protected:
    void load(const char* text) {
        fz::SceneLoader::buildScene(scene(), nlohmann::json::parse(text), "level");
    }
    template <class T>
    T* find() {
        // The true argument includes inactive objects; without it the Cloud on the inactive "sky"
        // object would not be found.
        return scene().template findObjectOfType<T>(true);
    }
};

TEST_F(SceneryFileTest, TheComponentsReadTheirSettings) {
    fz::LogCapture log;
    // References go by "id", not by "name", and may point ahead: "hills" names the ids "a" and "b"
    // before its children define them.
    load(R"({"objects": [
      {"id": "weight", "name": "weight"},
      {"name": "balloon", "components": [
        {"type": "LineRenderer"},
        {"type": "Linescript", "ConnectedObj": {"ref": "weight"}},
        {"type": "LineLayer", "sortingOrder": 12}]},
      {"name": "frame", "components": [{"type": "SpriteRenderer"}], "children": [
        {"name": "tile", "components": [
          {"type": "SpriteRenderer"}, {"type": "TileContent", "offset": [0.3, 0.1]}]}]},
      {"name": "spark", "components": [
        {"type": "ParticleSystem"}, {"type": "RealTimeParticle"},
        {"type": "DestroyOnTime", "time": 2.5, "inDependenceTimeScale": true}]},
      {"name": "hills", "components": [
        {"type": "SpriteCycle", "spriteRenderers": [{"ref": "a"}, {"ref": "b"}], "offset": 0.25},
        {"type": "SpriteCycleParallax", "target": {"ref": "weight"}, "factor": [0.5, 0.2]}],
       "children": [
        {"id": "a", "name": "a", "components": [{"type": "SpriteRenderer"}]},
        {"id": "b", "name": "b", "components": [{"type": "SpriteRenderer"}]}]},
      {"id": "c1", "name": "c1"}, {"id": "c2", "name": "c2"},
      {"name": "sky", "active": false, "components": [
        {"type": "Cloud", "Left": true, "cloudObj1": {"ref": "c1"}, "cloudObj2": {"ref": "c2"}}]},
      {"name": "walker", "components": [{"type": "Animator"}, {"type": "CharacterMotion"}]}
    ]})");
    // front() is evaluated only when the check fails, and then the log has at least one line.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    EXPECT_EQ(find<Linescript>()->ConnectedObj->name(), "weight");
    EXPECT_EQ(find<LineLayer>()->sortingOrder, 12);
    EXPECT_EQ(find<TileContent>()->offset, (fz::Vec2{0.3f, 0.1f}));
    EXPECT_NE(find<RealTimeParticle>(), nullptr);
    EXPECT_FLOAT_EQ(find<DestroyOnTime>()->time, 2.5f);
    EXPECT_TRUE(find<DestroyOnTime>()->inDependenceTimeScale);
    auto* cycle = find<SpriteCycle>();
    ASSERT_EQ(cycle->spriteRenderers.size(), 2u);
    EXPECT_EQ(cycle->spriteRenderers[1]->gameObject().name(), "b");
    EXPECT_FLOAT_EQ(cycle->offset, 0.25f);
    auto* parallax = find<SpriteCycleParallax>();
    EXPECT_EQ(parallax->target->name(), "weight");
    EXPECT_EQ(parallax->factor, (fz::Vec2{0.5f, 0.2f}));
    // The text never sets spriteCicle, so the component has found the SpriteCycle on its own
    // object, and before any frame has run.
    EXPECT_EQ(parallax->spriteCicle.get(), cycle);
    auto* cloud = find<Cloud>();
    EXPECT_TRUE(cloud->Left);
    EXPECT_EQ(cloud->cloudObj1->name(), "c1");
    EXPECT_EQ(cloud->cloudObj2->name(), "c2");
    EXPECT_NE(find<CharacterMotion>(), nullptr);
}

// Bad content is logged and skipped: the component is there with its defaults.
TEST_F(SceneryFileTest, BadSettingsAreLoggedAndLeaveTheDefaults) {
    fz::LogCapture log;
    // Holds four faults: a reference to an unknown id, a word where a sorting order belongs, a
    // word where an offset belongs, and a field "size" that TileContent does not have.
    load(R"({"objects": [
      {"name": "balloon", "components": [
        {"type": "LineRenderer"},
        {"type": "Linescript", "ConnectedObj": {"ref": "nowhere"}},
        {"type": "LineLayer", "sortingOrder": "front"}]},
      {"name": "tile", "components": [{"type": "TileContent", "offset": "wide", "size": 3}]}
    ]})");
    EXPECT_TRUE(log.contains("nowhere")) << "an unresolved far end";
    EXPECT_TRUE(log.contains("has no field 'size'"));
    EXPECT_GE(log.lines().size(), 4u) << "the two values of the wrong shape too";
    // The components exist although their settings were rejected, so the lookups here can be
    // dereferenced.
    EXPECT_FALSE(find<Linescript>()->ConnectedObj);
    EXPECT_EQ(find<LineLayer>()->sortingOrder, 0);
    // (0.2, 0.2) is the default margin of TileContent, untouched by the rejected "wide".
    EXPECT_EQ(find<TileContent>()->offset, (fz::Vec2{0.2f, 0.2f}));
    frames(2);  // and they run without their settings
}

}  // namespace
}  // namespace fizzle
