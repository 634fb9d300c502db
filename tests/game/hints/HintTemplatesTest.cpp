/*
 * The test instantiates the real hint prefab from the asset directory and checks the state it
 * arrives in after one frame. Hand and mask must be linked yet inactive, the hand must have a
 * sprite and an animation controller, and the mask picture must have a sprite without being a tap
 * target.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/hints/HintHelper.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

class HintTemplatesTest : public fz::test::EngineTest {
protected:
    HintTemplatesTest() {
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        // The flag is static, so a value set elsewhere in the same test run would otherwise carry
        // over into this test.
        HintHelper::reloadFromHintClick = false;
    }
};

TEST_F(HintTemplatesTest, TheShippedHintHelperComesWithItsHandAndMaskHidden) {
    scene().createObject("sprites");
    fz::LogCapture log;
    fz::GameObject* object = fz::instantiate("Prefabs/Hints/HintHelper", {0.0f, 0.0f});
    // The frame runs before the log is checked, so errors from the prefab's first update count as
    // well as those from loading it.
    frames(1);
    EXPECT_FALSE(log.contains("[error]")) << fmt::format("{}", fmt::join(log.lines(), "\n"));

    ASSERT_NE(object, nullptr);
    auto* helper = object->getComponent<HintHelper>();
    ASSERT_NE(helper, nullptr);
    ASSERT_TRUE(helper->hintHand);
    ASSERT_TRUE(helper->hintMask);
    EXPECT_FALSE(helper->hintHand->activeSelf());
    EXPECT_FALSE(helper->hintMask->activeSelf());

    fz::Transform* handPart = helper->hintHand->transform().find("hand");
    ASSERT_NE(handPart, nullptr);
    fz::GameObject* hand = &handPart->gameObject();
    EXPECT_TRUE(hand->getComponent<fz::SpriteRenderer>()->sprite());
    EXPECT_NE(hand->getComponent<fz::Animator>()->controller(), nullptr);

    // The mask lies over the level, so it must let every tap through to it.
    auto* frame = helper->hintMask->getComponentInChildren<fz::Image>(true);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->sprite());
    EXPECT_FALSE(frame->raycastTarget());
}

}  // namespace
}  // namespace fizzle
