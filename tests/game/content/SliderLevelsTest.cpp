/*
 * Exercises the slider device by injected pointer input, then checks where the tracks of the
 * shipped levels lie. The device tests build a small scene with a camera, a ClickAndMove object
 * and one slider, and send drags through the camera's world-to-screen mapping, running a frame per
 * pointer event. They then read the slab's position, its active state and the points of the drawn
 * lines. The level tests share the fixture but use neither its camera nor its slab: they load each
 * scene file and measure its geometry as placed, without running a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/play/Constants.h"
#include "game/play/drag/ClickAndMove.h"
#include "game/play/drag/MoveTrail.h"
#include "tests/support/EngineFixture.h"

// The slider device (Prefabs/Devices/Slider) and the "sliderA" levels built from it: the slab
// rides its drawn groove, and every slab of every level starts on its track, in the picture.
namespace fizzle {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets{FIZZLE_ASSET_DIR};
constexpr int kLevels = 10;
// The playfield between the HUD strip and the banner (world units).
constexpr float kTop = 6.3f;
constexpr float kBottom = -7.3f;
constexpr float kHalfWidth = 4.5f;

// Projects p onto the line through a and b, then clamps t to 0..1 so that points past an end
// measure to that end. With a = (-2, -1), b = (2, -1) and p = (6, -1), t is 32 / 16 = 2, clamped
// to 1, and the distance is 4. A zero-length segment takes t = 0, which avoids dividing by zero
// and gives the distance to a.
float distanceToSegment(fz::Vec2 p, fz::Vec2 a, fz::Vec2 b) {
    fz::Vec2 ab = b - a;
    float t = ab.lengthSquared() > 0 ? fz::dot(p - a, ab) / ab.lengthSquared() : 0.0f;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return (p - (a + ab * t)).length();
}

class SliderTest : public fz::test::EngineTest {
protected:
    void SetUp() override { fz::Resources::setRoot(kAssets); }

    void addCamera() {
        fz::GameObject* object = scene().createObject("Main Camera");
        object->setTag(fz::Camera::kMainCameraTag);
        camera = object->addComponent<fz::Camera>();
        camera->setOrthographicSize(8.0f);
    }
    // A slider whose track runs from (-2, -1) to (2, -1), slab in the middle.
    void buildSlider() {
        addCamera();
        // The overrides are relative to the slider at (0, -1), so "from" at (-2, 0) lands at world
        // (-2, -1).
        fz::SceneLoader::buildScene(scene(), nlohmann::json::parse(R"({"objects": [
          {"name": "ClickAndMove", "components": [{"type": "ClickAndMove"}]},
          {"template": "Prefabs/Devices/Slider", "name": "slider", "position": [0, -1],
           "overrides": {"from": {"position": [-2, 0]}, "to": {"position": [2, 0]},
                         "slab": {"position": [0, 0]}}}
        ]})"),
                                    "slider test");
        frames(1);
        slab = scene().find("slab");
        ASSERT_TRUE(slab);
    }
    // Needs addCamera() first. The frame after each injection lets the game handle that phase
    // before the next one arrives.
    void pointer(fz::TouchPhase phase, fz::Vec2 world) {
        fz::Input::injectPointer(phase, camera->worldToScreen(world));
        frames(1);
    }
    // Every drag takes four frames whatever its length, so drags differ only in where they go.
    void drag(fz::Vec2 from, fz::Vec2 to) {
        pointer(fz::TouchPhase::Began, from);
        pointer(fz::TouchPhase::Moved, from + (to - from) * 0.5f);
        pointer(fz::TouchPhase::Moved, to);
        pointer(fz::TouchPhase::Ended, to);
    }

    fz::Ref<fz::Camera> camera;
    fz::Ref<fz::GameObject> slab;
};

TEST_F(SliderTest, TheSlabIsDraggedAlongItsGrooveAndStopsAtTheEnds) {
    buildSlider();
    EXPECT_EQ(slab->tag(), Constants::Tag::Tag_Clickable_movable);
    // The pointer leaves the groove by 1.5 units; only its x carries over, as the groove is level.
    drag({0, -1}, {1.2f, 0.5f});
    EXPECT_NEAR(slab->transform().position().x, 1.2f, 1e-3f) << "to the foot on the groove";
    EXPECT_NEAR(slab->transform().position().y, -1.0f, 1e-3f);
    // Starts where the first drag left the slab, so the order of the two drags matters.
    drag({1.2f, -1}, {6, -1});
    EXPECT_NEAR(slab->transform().position().x, 2.0f, 1e-3f) << "held by the right stop";
    EXPECT_TRUE(slab->activeSelf());
}

TEST_F(SliderTest, TheGrooveIsDrawnBetweenTheStops) {
    buildSlider();
    for (const char* name : {"from", "rail"}) {
        fz::GameObject* line = scene().find(name);
        ASSERT_TRUE(line) << name;
        auto* renderer = line->getComponent<fz::LineRenderer>();
        ASSERT_TRUE(renderer) << name;
        ASSERT_EQ(renderer->positionCount(), 2) << name;
        EXPECT_NEAR(renderer->getPosition(0).x, -2.0f, 1e-3f) << name;
        EXPECT_NEAR(renderer->getPosition(1).x, 2.0f, 1e-3f) << name;
        EXPECT_NEAR(renderer->getPosition(1).y, -1.0f, 1e-3f) << name;
    }
}

TEST_F(SliderTest, AShortPressTakesTheSlabAway) {
    buildSlider();
    // Only 0.1 units of travel, against 1.2 in x for the drag that moves the slab.
    drag({0.2f, -1}, {0.3f, -1});
    EXPECT_FALSE(slab->activeSelf());
}

// Every slab of every level sits on its track, and the whole track is in the playfield.
class SliderLevel : public SliderTest, public ::testing::WithParamInterface<int> {};

TEST_P(SliderLevel, EverySlabStartsOnATrackInsideThePlayfield) {
    std::string name = "sliderA_" + std::to_string(GetParam());
    auto file = fz::Resources::loadJson("Scenes/" + name);
    ASSERT_TRUE(file) << "no scene file";
    fz::SceneLoader::buildScene(scene(), *file, name);
    std::vector<fz::GameObject*> slabs =
        scene().findObjectsWithTag(Constants::Tag::Tag_Clickable_movable);
    EXPECT_FALSE(slabs.empty()) << "a slider level without a slider";
    EXPECT_EQ(scene().findObjectsOfType<ClickAndMove>(true).size(), 1u);
    for (fz::GameObject* slabObject : slabs) {
        auto* trail = slabObject->getComponent<MoveTrail>();
        ASSERT_TRUE(trail && trail->start && trail->end) << "a slab without its track";
        fz::Vec2 a = trail->start->transform().position();
        fz::Vec2 b = trail->end->transform().position();
        EXPECT_GT((b - a).length(), 0.5f) << "a track too short to drag along";
        EXPECT_LT(distanceToSegment(slabObject->transform().position(), a, b), 0.01f);
        // The playfield is a rectangle, so a straight track with both ends inside lies wholly
        // inside.
        for (fz::Vec2 end : {a, b}) {
            EXPECT_LT(std::abs(end.x), kHalfWidth) << "track end at x " << end.x;
            EXPECT_LT(end.y, kTop) << "track end under the HUD";
            EXPECT_GT(end.y, kBottom) << "track end under the banner";
        }
    }
}

// Range leaves out its upper bound, so the + 1 brings in level 10.
INSTANTIATE_TEST_SUITE_P(Section, SliderLevel, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "sliderA_" + std::to_string(info.param); });

}  // namespace
}  // namespace fizzle
