/*
 * Feeds small JSON scenes to the scene loader and checks that the render components come out with
 * the values given. A test builds an object through the fixture's helper, fetches its components
 * by type and reads them back through getters or public fields. The last test turns to bad input:
 * a missing sprite, an unknown mode name and a value of the wrong type must leave defaults in
 * place without stopping the fields and components that follow.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

class RenderComponentsTest : public test::EngineTest {
protected:
    // Returns the last root of the scene, which is the new object as long as the JSON describes a
    // single one. A second call in the same test adds to the scene, so objects built earlier stay
    // valid. Malformed JSON makes the parser throw, which fails the test.
    GameObject* build(const char* json) {
        SceneLoader::buildScene(scene(), nlohmann::json::parse(json), "test");
        return scene().roots().back();
    }
};

TEST_F(RenderComponentsTest, ReadsCameraAndSpriteRendererFields) {
    GameObject* cam = build(R"({"objects": [{"name": "cam", "tag": "MainCamera", "components": [
        {"type": "Camera", "orthographicSize": 8, "backgroundColor": "#102030"}]}]})");
    auto* camera = cam->getComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->orthographicSize(), 8.0f);
    // The green byte of "#102030" is hexadecimal 20, which is 32 of 255.
    EXPECT_NEAR(camera->backgroundColor().g, 32.0f / 255.0f, 1e-5f);
    EXPECT_EQ(Camera::main(), camera);

    GameObject* object = build(R"({"objects": [{"name": "s", "components": [
        {"type": "SpriteRenderer", "sprite": "render/bar", "color": [1, 0, 0, 0.5],
         "flipX": true, "sortingOrder": 4, "drawMode": "Sliced", "size": [3, 2]}]}]})");
    auto* sprite = object->getComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->sprite(), nullptr);
    // The name is the last part of the path, without its folder.
    EXPECT_EQ(sprite->sprite()->name(), "bar");
    EXPECT_EQ(sprite->color().a, 0.5f);
    EXPECT_TRUE(sprite->flipX());
    EXPECT_EQ(sprite->sortingOrder(), 4);
    EXPECT_EQ(sprite->drawMode(), SpriteDrawMode::Sliced);
    EXPECT_EQ(sprite->size(), (Vec2{3, 2}));
}

TEST_F(RenderComponentsTest, ReadsLineAndParticleFields) {
    GameObject* object = build(R"({"objects": [{"name": "fx", "components": [
        {"type": "LineRenderer", "positions": [[0, 0], [1, 2]], "width": 0.2, "color": "#ffffff",
         "loop": true, "useWorldSpace": false, "sortingOrder": -2},
        {"type": "ParticleSystem", "duration": 2, "looping": false, "startLifetime": [1, 2],
         "startSpeed": 3, "startSize": {"min": 0.1, "max": 0.3}, "gravityModifier": 0.5,
         "rateOverTime": 0, "bursts": [{"time": 0.5, "count": 12}], "shape": "Circle",
         "shapeRadius": 0.4, "sizeOverLifetime": [1, 0],
         "colorOverLifetime": {"start": [1, 1, 1, 1], "end": [1, 1, 1, 0]},
         "simulationSpace": "World", "collision": true, "sortingOrder": 9}]}]})");
    auto* line = object->getComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->getPosition(1), (Vec2{1, 2}));
    // The JSON gives a single width, which must reach the end of the line and not just its start.
    EXPECT_FLOAT_EQ(line->endWidth(), 0.2f);
    EXPECT_TRUE(line->loop());
    EXPECT_FALSE(line->useWorldSpace());
    EXPECT_EQ(line->sortingOrder(), -2);
    auto* ps = object->getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    // A range can be written as a two-element array, as here, or as an object with min and max, as
    // for the size below.
    EXPECT_EQ(ps->startLifetime, (FloatRange{1, 2}));
    EXPECT_EQ(ps->startSize, (FloatRange{0.1f, 0.3f}));
    ASSERT_EQ(ps->bursts.size(), 1u);
    EXPECT_EQ(ps->bursts[0].count, 12);
    EXPECT_EQ(ps->shape, ParticleShape::Circle);
    // Nothing in the JSON says "enabled": giving the pair [1, 0] is enough to switch the size
    // change on.
    EXPECT_TRUE(ps->sizeOverLifetime.enabled);
    EXPECT_EQ(ps->sizeOverLifetime.end, 0.0f);
    // Evaluated at the end of a particle's life, where the colour has reached its "end" value with
    // alpha 0.
    EXPECT_EQ(ps->colorOverLifetime.at(1.0f).a, 0.0f);
    EXPECT_EQ(ps->simulationSpace, SimulationSpace::World);
    EXPECT_TRUE(ps->collision);
    EXPECT_EQ(ps->sortingOrder(), 9);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
}

TEST_F(RenderComponentsTest, BadValuesAreLoggedAndSkipped) {
    // Must exist before the scene is built, since the messages are logged while the components are
    // being read.
    LogCapture log;
    GameObject* object = build(R"({"objects": [{"name": "bad", "components": [
        {"type": "SpriteRenderer", "sprite": "render/missing", "drawMode": "Wobbly",
         "sortingOrder": 3},
        {"type": "ParticleSystem", "shape": 17}]}]})");
    auto* sprite = object->getComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite(), nullptr);
    EXPECT_EQ(sprite->drawMode(), SpriteDrawMode::Simple);
    // This key follows the two bad ones in the JSON, and its value must still arrive.
    EXPECT_EQ(sprite->sortingOrder(), 3);
    EXPECT_TRUE(log.contains("render/missing"));
    EXPECT_TRUE(log.contains("Wobbly"));
    // A number where a shape name belongs leaves the default shape.
    EXPECT_EQ(object->getComponent<ParticleSystem>()->shape, ParticleShape::Cone);
}

}  // namespace
}  // namespace fz
