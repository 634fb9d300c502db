#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/play/ClickDismiss.h"
#include "game/play/Constants.h"
#include "game/play/devices/Adhesive.h"
#include "game/play/motion/CRotate.h"
#include "tests/game/content/DeviceScene.h"

// The shipped device templates of the seesaw section, built as a level places them: a seesaw
// tips under a weight about its fixed pivot, a bar swings on its schedule, a wheel turns once
// its brake is tapped away, a glue blob drops when its holder goes and sticks where it lands,
// a vanishing block comes back after its time.
namespace fizzle::test {
namespace {

class SeesawDevicesTest : public DeviceSceneTest {};

// A seesaw whose pivot is at (0, -3): a crate dropped on the right end tips the board down on
// that side, no farther than its stop, while the pivot stays where the level put it.
TEST_F(SeesawDevicesTest, ACrateOnOneEndTipsTheBoardAboutItsFixedPivotUpToItsStop) {
    build({{{"template", "Prefabs/Devices/Seesaw"}, {"name", "seesaw"}, {"position", {0, -3}}},
           box("crate", {1.5f, -1.5f})});
    fz::Rigidbody2D* board = body("board");
    ASSERT_NE(board, nullptr);
    ASSERT_NE(find("base"), nullptr);
    float lowest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        lowest = std::min(lowest, board->rotation());
    }
    EXPECT_LT(board->rotation(), -15.0f) << "clockwise: the loaded right end went down";
    EXPECT_GT(lowest, -31.0f) << "held by its stop (30 degrees)";
    EXPECT_NEAR(board->position().x, 0.0f, 0.02f);
    EXPECT_NEAR(board->position().y, -3.0f, 0.02f);
}

// A bar with its pivot at its left end waits its begin time, swings to its one target angle in
// its time and back in the same time; what it carries goes with it.
TEST_F(SeesawDevicesTest, ARotatingBarWaitsThenSwingsToItsAngleAndBack) {
    build({{{"template", "Prefabs/Devices/RotatingBar"},
            {"name", "bar"},
            {"position", {-1, -1}},
            {"components",
             {{{"type", "RotateSegment"}, {"angles", {-40}}, {"times", {1}}, {"beginTime", 1}}}}},
           box("crate", {0.8f, -0.3f})});
    fz::GameObject* bar = find("bar");
    fz::Rigidbody2D* crate = body("crate");
    ASSERT_TRUE(bar && crate);
    seconds(0.9f);
    EXPECT_NEAR(bar->transform().rotation(), 0.0f, 0.01f) << "still waiting";
    EXPECT_GT(crate->position().y, -0.5f) << "the flat bar holds the crate";
    // Every frame up to 3.2 s: the far end of the swing, and when it was reached.
    float farthest = 0.0f;
    float farthestAt = 0.0f;
    float backAt = 0.0f;  // when it was level again, after the far end
    float crateLowest = crate->position().y;
    for (float t = 0.9f; t < 3.2f; t += 1.0f / 60.0f) {
        frames(1);
        float angle = bar->transform().rotation();
        if (angle < farthest) {
            farthest = angle;
            farthestAt = t;
        }
        if (farthestAt > 0.0f && backAt == 0.0f && angle > -0.5f) backAt = t;
        crateLowest = std::min(crateLowest, crate->position().y);
    }
    EXPECT_NEAR(farthest, -40.0f, 1.0f);
    EXPECT_NEAR(farthestAt, 2.0f, 0.2f) << "one second of waiting, one of turning";
    EXPECT_NEAR(backAt, 3.0f, 0.2f) << "swung back in the same time";
    EXPECT_LT(crateLowest, -1.0f) << "the tilted bar let the crate go";
}

// A wheel stands still while its brake pin is in; once the pin is tapped away it turns
// clockwise at 90 degrees a second, its arm with it.
TEST_F(SeesawDevicesTest, AWheelTurnsOnlyOnceItsBrakeIsTappedAway) {
    build({{{"template", "Prefabs/Devices/Wheel"}, {"name", "mill"}, {"position", {0, 1}}}});
    fz::GameObject* wheel = find("wheel");
    fz::GameObject* arm = find("wheel/arm");
    ASSERT_TRUE(wheel && arm);
    seconds(1.0f);
    EXPECT_NEAR(wheel->transform().rotation(), 0.0f, 0.01f) << "braked";
    EXPECT_FALSE(wheel->getComponent<CRotate>()->enabled());

    tapAway("brake");
    seconds(1.0f);
    EXPECT_NEAR(wheel->transform().rotation(), -90.0f, 3.0f);
    // The arm points where the wheel has turned it: straight down from the hub.
    fz::Vec2 hub = wheel->transform().position();
    fz::Vec2 tip = arm->transform().position();
    EXPECT_NEAR(tip.x, hub.x, 0.1f);
    EXPECT_LT(tip.y, hub.y - 1.0f);
}

// A glue blob hangs from its pin; tapped away, the pin drops it and it holds fast to the floor
// it lands on, so it no longer turns.
TEST_F(SeesawDevicesTest, AGlueBlobDropsWhenItsHolderGoesAndSticksToTheFloor) {
    build({{{"template", "Prefabs/Devices/Glue"}, {"name", "glue"}, {"position", {0, -1}}}});
    fz::Rigidbody2D* blob = body("blob");
    ASSERT_NE(blob, nullptr);
    seconds(1.0f);
    EXPECT_NEAR(blob->position().y, -1.0f, 0.01f) << "held up by its pin";

    tapAway("holder");
    seconds(1.5f);
    EXPECT_LT(blob->position().y, -3.5f) << "down on the floor (top at -4)";
    auto* glue = find("blob")->getComponent<Adhesive>();
    ASSERT_NE(glue, nullptr);
    EXPECT_FALSE(glue->staticForceAnchor.empty()) << "it holds the floor";
    EXPECT_EQ(blob->angularDrag(), Adhesive::kStuckAngularDrag);
}

// A vanishing block under a crate: a tap hides it and the crate drops through; it comes back
// after its two seconds and holds the next crate again.
TEST_F(SeesawDevicesTest, AVanishBlockHidesAtATapAndComesBackAfterItsTime) {
    build({{{"template", "Prefabs/Devices/VanishBlock"}, {"name", "block"}, {"position", {0, 0}}},
           box("first", {0, 1})});
    fz::GameObject* block = find("block");
    fz::Rigidbody2D* first = body("first");
    ASSERT_TRUE(block && first);
    ASSERT_EQ(block->tag(), Constants::Tag::Tag_Clickable);
    seconds(0.5f);
    EXPECT_GT(first->position().y, 0.9f) << "the block holds the crate";

    auto* handler = block->getComponent<ClickSelfHandler>();
    ASSERT_NE(handler, nullptr) << "the tap handler hands the block its own tap";
    handler->onClick();
    seconds(1.0f);
    EXPECT_FALSE(block->activeSelf());
    EXPECT_LT(first->position().y, -3.0f) << "dropped through to the floor";
    seconds(1.2f);
    EXPECT_TRUE(block->activeSelf()) << "back after two seconds";

    fz::GameObject* second = fz::instantiate("Prefabs/Level/Box", {0, 1.5f});
    ASSERT_NE(second, nullptr);
    seconds(1.0f);
    EXPECT_GT(second->getComponent<fz::Rigidbody2D>()->position().y, 0.9f) << "solid again";
}

}  // namespace
}  // namespace fizzle::test
