/*
 * Plays through the hint guide dialog inside a real level: opening it from the HUD, leaving it
 * with the back key, and using its own button to replay the level. The last test follows the
 * tutorial hand during an automatic replay. Scene loading, frame stepping and win detection come
 * from HintButtonTest.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/platform/input/Input.h"
#include "engine/ui/Button.h"
#include "game/hints/DialogHintGuide.h"
#include "game/hints/FirstUserGuideHand.h"
#include "game/ui/ButtonOpenDialog.h"
#include "tests/game/hints/HintButtonScene.h"

namespace fizzle::test {
namespace {

class DialogHintGuideTest : public HintButtonTest {
protected:
    // fall_2's "?" button.
    void openGuide() {
        ButtonOpenDialog* opener = nullptr;
        // Several buttons in the scene can open dialogs, so the one wanted is told apart by its
        // dialog type.
        for (ButtonOpenDialog* b : scene().findObjectsOfType<ButtonOpenDialog>()) {
            if (b->type == DialogType::hintGuide) opener = b;
        }
        ASSERT_NE(opener, nullptr) << "fall_2 opens the hint guide from its HUD";
        opener->getComponent<fz::Button>()->click();
        frames(1);
        ASSERT_TRUE(dialogShowing(DialogType::hintGuide));
    }
    DialogHintGuide* guide() { return scene().findObjectOfType<DialogHintGuide>(); }
};

TEST_F(DialogHintGuideTest, TheBackKeyClosesTheGuideAndGameTimeRunsAgain) {
    play(1);
    openGuide();
    seconds(0.5f);
    EXPECT_EQ(fz::Time::timeScale, 0.0f) << "the level stands still under the guide";
    fz::Input::injectBackKey();
    frames(1);
    EXPECT_FALSE(dialogShowing(DialogType::hintGuide));
    EXPECT_EQ(fz::Time::timeScale, 1.0f);
    seconds(1.0f);
    EXPECT_FALSE(SceneAnimCoverManager::isChangingScene()) << "closing asks for nothing";
}

TEST_F(DialogHintGuideTest, ItsButtonClosesItAndReplaysTheLevelWithoutCharge) {
    // With two levels passed a hint is no longer free, so an unchanged count of 2 at the end shows
    // that this route really charges nothing.
    setProgress(2, 2);
    HintHelper::autoplay = true;
    play(1);
    openGuide();
    seconds(0.5f);
    DialogHintGuide* dialog = guide();
    ASSERT_NE(dialog, nullptr);
    dialog->onHint();
    // The second call arrives while the scene change is already under way and must not disturb it.
    dialog->onHint();
    EXPECT_FALSE(dialogShowing(DialogType::hintGuide));
    EXPECT_TRUE(SceneAnimCoverManager::isChangingScene());
    settleLoad();
    EXPECT_TRUE(replaying());
    EXPECT_EQ(PrefManager::getHintCount(), 2);
    EXPECT_TRUE(runUntilWon(30.0f));
}

TEST_F(DialogHintGuideTest, TheTutorialHandGoesWithTheFirstObjectTappedAway) {
    // Both flags have to be set before the load, since the scene reads them as it starts. This
    // brings the level up directly in a replay, without pressing a button.
    HintHelper::reloadFromHintClick = true;
    HintHelper::autoplay = true;
    LevelManager::levelIndex = 1;
    ASSERT_TRUE(engine().sceneManager().loadNow("fall_2"));
    fz::GameObject* hand = scene().createObject("tutorialHand");
    fz::GameObject* picture = scene().createObject("picture", &hand->transform());
    hand->addComponent<FirstUserGuideHand>();
    frames(1);
    ASSERT_TRUE(hand->activeSelf());
    EXPECT_FALSE(picture->activeSelf()) << "the level alone at first";
    HintHelper* helper = replay();
    ASSERT_NE(helper, nullptr);
    // At most 1800 frames, or 30 seconds. The index is tested again after the frame because the
    // first step may fall within it, and the hand need only be active before that.
    for (int i = 0; i < 60 * 30 && helper->hintIndex == 0; ++i) {
        frames(1);
        if (helper->hintIndex == 0) {
            ASSERT_TRUE(hand->activeSelf()) << "frame " << i;
        }
    }
    ASSERT_EQ(helper->hintIndex, 1);
    EXPECT_TRUE(picture->activeSelf()) << "shown once the fuse was lit";
    // The hand reacts to the step one frame later than the picture does.
    frames(1);
    EXPECT_FALSE(hand->activeSelf());
}

}  // namespace
}  // namespace fizzle::test
