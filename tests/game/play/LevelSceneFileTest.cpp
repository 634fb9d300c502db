/*
 * Feeds a level written as JSON through SceneLoader and checks that its components come out with
 * the values and links the text gave them. load parses the text, builds it into the test's scene
 * and runs a frame, so the checks see a running level. They start from the GameController and the
 * ClickDismiss, then follow the references and compare object names. The detector is reached
 * through the controller that put it to sleep.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneLoader.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/ClickDismiss.h"
#include "game/play/FailDetectorLevels.h"
#include "game/play/FailToTry.h"
#include "game/play/GameController.h"
#include "game/play/TimeLimit.h"
#include "game/play/UselessClickHint.h"
#include "tests/game/play/LevelSceneFixture.h"

namespace fizzle {
namespace {

// The level components as level files write them.
class LevelSceneFileTest : public test::LevelSceneTest {
protected:
    void load(const char* text) {
        fz::SceneLoader::buildScene(scene(), nlohmann::json::parse(text), "level");
        // The clock total and the sleeping detector are worked out at run time rather than read
        // from the file, so the level has to run before they are checked.
        frames(1);
    }
};

TEST_F(LevelSceneFileTest, TheLevelComponentsReadTheirSettings) {
    // A reference names the id of another object and may point forward: FailToTry refers to digit,
    // a child written after it. The ids and names are equal here, which lets the checks below
    // identify a target by its name.
    load(R"({"objects": [
      {"id": "hud", "name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"id": "time", "name": "time", "components": [{"type": "Text"}]},
        {"id": "bar", "name": "bar", "components": [{"type": "Image"}]},
        {"id": "s0", "name": "s0"}, {"id": "s1", "name": "s1"}, {"id": "s2", "name": "s2"},
        {"id": "spark", "name": "spark"}, {"id": "sparkEnd", "name": "sparkEnd"},
        {"id": "retry", "name": "retry", "active": false, "components": [
          {"type": "FailToTry", "txt": {"ref": "digit"}}], "children": [
          {"id": "digit", "name": "digit", "components": [{"type": "Text"}]}]}]},
      {"id": "panel", "name": "panel", "components": [{"type": "UselessClickHint"}]},
      {"name": "Level", "components": [
        {"type": "TimeLimit", "Time1": 4, "Time2": 5, "Time3": 6},
        {"type": "ClickDismiss", "uselessClickHint": {"ref": "panel"},
         "particles": "Prefabs/TapEffect"}]},
      {"id": "ball", "name": "ball", "components": [{"type": "Rigidbody2D"}]},
      {"name": "Detector", "components": [
        {"type": "FailDetector_fan_7", "rigid": [{"ref": "ball"}], "clickableCount": 2,
         "checkManInScreen": false, "activateOnFirstTap": false, "minY": -9,
         "rightTop": [5, 8]}]},
      {"name": "Controller", "components": [
        {"type": "GameController", "enableSound": false, "timeLeft": {"ref": "time"},
         "progress": {"ref": "bar"}, "stars": [{"ref": "s0"}, {"ref": "s1"}, {"ref": "s2"}],
         "spark": {"ref": "spark"}, "sparkEnd": {"ref": "sparkEnd"},
         "failTry": {"ref": "retry"}}]}
    ]})");

    auto* game = scene().findObjectOfType<GameController>();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->enableSound);
    EXPECT_EQ(game->timeLeft->gameObject().name(), "time");
    EXPECT_EQ(game->progress->gameObject().name(), "bar");
    ASSERT_EQ(game->stars.size(), 3u);
    EXPECT_EQ(game->stars[2]->name(), "s2");
    // The retry overlay is written as inactive, so this also shows that a reference reaches an
    // object that is switched off.
    EXPECT_EQ(game->failTry->name(), "retry");
    // The file gives 4 + 5 + 6 = 15 seconds, and the three-star bonus adds 3 more.
    EXPECT_FLOAT_EQ(game->timeLimitTotal, 18.0f);
    EXPECT_EQ(game->timeLeft->text(), "18s");

    auto* taps = scene().findObjectOfType<ClickDismiss>();
    EXPECT_EQ(taps->uselessClickHint->gameObject().name(), "panel");
    EXPECT_EQ(taps->particles.path, "Prefabs/TapEffect");

    FailDetector* sleeping = game->sleepingFailDetector();
    ASSERT_NE(sleeping, nullptr) << "put to sleep by the controller";
    // The controller hands out the base type. The cast proves that the type name in the file chose
    // the right detector class, and it gives access to the fields checked below.
    auto* fan = dynamic_cast<FailDetector_fan_7*>(sleeping);
    ASSERT_NE(fan, nullptr);
    ASSERT_EQ(fan->rigid.size(), 1u);
    EXPECT_EQ(fan->rigid[0]->gameObject().name(), "ball");
    EXPECT_EQ(fan->clickableCount, 2);
    EXPECT_FALSE(fan->checkManInScreen);
    EXPECT_FALSE(fan->activateOnFirstTap);
    EXPECT_FLOAT_EQ(fan->minY, -9.0f);
    EXPECT_EQ(fan->rightTop, (fz::Vec2{5, 8}));
}

}  // namespace
}  // namespace fizzle
