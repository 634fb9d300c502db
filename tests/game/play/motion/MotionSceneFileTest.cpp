/*
 * Builds one scene from JSON holding the moving components, then checks that each component's
 * fields match what was written. A single frame at the end shows that a loaded component also
 * works with its resolved reference. The field checks come before that frame, so they see the
 * values as loaded and not as changed by running.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/play/motion/CRotate.h"
#include "game/play/motion/Follow.h"
#include "game/play/motion/Move.h"
#include "game/play/motion/Rocking.h"
#include "game/play/motion/RotateSegment.h"
#include "tests/game/play/motion/MotionFixture.h"

namespace fizzle::test {
namespace {

using MotionSceneFileTest = MotionTest;

// The moving parts as level files write them.
TEST_F(MotionSceneFileTest, TheMovingPartsReadTheirSettings) {
    // Objects a and b carry ids so that the components below can refer to them; the other objects
    // are found by component type and need none.
    fz::SceneLoader::buildScene(scene(), nlohmann::json::parse(R"({"objects": [
      {"id": "a", "name": "a", "position": [0, 0]},
      {"id": "b", "name": "b", "position": [2, 0]},
      {"name": "lift", "components": [
        {"type": "Move", "pos": [{"ref": "a"}, {"ref": "b"}], "speed": 1.5, "isCircle": true}]},
      {"name": "bar", "components": [
        {"type": "RotateSegment", "angles": [45, -45], "times": [1, 2], "beginTime": 0.25,
         "isCircle": true, "lastCircleTime": 3}]},
      {"name": "wheel", "components": [
        {"type": "CRotate", "speed": -30, "useUnscaledTime": true, "enabled": false}]},
      {"name": "spout", "components": [
        {"type": "Rocking", "rock": "Prefabs/Rock", "waveCount": 2, "interval": 0.5}]},
      {"name": "tag", "components": [
        {"type": "Follow", "target": {"ref": "b"}, "offset": [0.5, 1, -2]}]}
    ]})"),
                                "level");

    auto* move = scene().findObjectOfType<Move>();
    ASSERT_NE(move, nullptr);
    // The size is asserted before indexing, because reading the second waypoint of a shorter list
    // would be undefined. Its name then shows that the reference resolved and that the order was
    // kept.
    ASSERT_EQ(move->pos.size(), 2u);
    EXPECT_EQ(move->pos[1]->name(), "b");
    // The fractions in the file, such as 1.5 and 0.25, are exact in binary, so plain equality is
    // enough.
    EXPECT_EQ(move->speed, 1.5f);
    EXPECT_TRUE(move->isCircle);

    auto* swing = scene().findObjectOfType<RotateSegment>();
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(swing->angles, (std::vector<float>{45, -45}));
    EXPECT_EQ(swing->times, (std::vector<float>{1, 2}));
    EXPECT_EQ(swing->beginTime, 0.25f);
    EXPECT_TRUE(swing->isCircle);
    EXPECT_EQ(swing->lastCircleTime, 3.0f);

    // The wheel is written as disabled, so this lookup must also find a component that is switched
    // off.
    auto* spin = scene().findObjectOfType<CRotate>();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->speed, -30.0f);
    EXPECT_TRUE(spin->useUnscaledTime);

    auto* pour = scene().findObjectOfType<Rocking>();
    ASSERT_NE(pour, nullptr);
    EXPECT_EQ(pour->rock.path, "Prefabs/Rock");
    EXPECT_EQ(pour->waveCount, 2);
    EXPECT_EQ(pour->interval, 0.5f);

    auto* follow = scene().findObjectOfType<Follow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target->name(), "b");
    EXPECT_EQ(follow->offset, fz::Vec2(0.5f, 1)) << "the depth is dropped";

    // One frame is enough for the follower to take its place: b at (2, 0) plus the offset (0.5, 1)
    // gives (2.5, 1).
    frames(1);
    EXPECT_EQ(follow->transform().position(), fz::Vec2(2.5f, 1));
}

}  // namespace
}  // namespace fizzle::test
