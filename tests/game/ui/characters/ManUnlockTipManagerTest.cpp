/*
 * Takes hero unlocks from the progress that earns them to the dialog that announces them. A passed
 * level or a watched video makes ManUnlockTipManager store the hero as unlocked at once and queue
 * its ID; a later level start calls showManUnlockTip, which opens DialogManUnlock for the oldest
 * entry. The first such call of a manager shows nothing, so the tests spend it before they begin.
 * The last tests follow the dialog's buttons to the selected style and to the ManSkin figures that
 * wear it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/ManSkin.h"
#include "tests/game/ui/characters/CharactersFixture.h"

namespace fizzle::test {
namespace {

using Event = MessageManager::Event;

// A catalog with two level heroes, A ("1", 10 levels) and B ("2", 25 levels).
class LevelHeroTest : public CharactersTest {
protected:
    // The catalog is in place before the manager is made. The test that swaps the catalog later
    // keeps this order by making a new manager as well.
    LevelHeroTest() {
        ManStyleManager::setCatalogForTests({{"0", ManConfig::TYPE_COIN, 0},
                                             {"1", ManConfig::TYPE_LEVEL, 10},
                                             {"2", ManConfig::TYPE_LEVEL, 25},
                                             {"3", ManConfig::TYPE_COIN, 100}});
        manager = scene().createObject("Tips")->addComponent<ManUnlockTipManager>();
        // The first level start of a run only clears the hint flag.
        EXPECT_FALSE(manager->showManUnlockTip());
    }
    // A level passed for the first time, as the level-complete dialog books it.
    void passLevel() {
        // The event carries no data, so the new count has to be stored before it is published for
        // a listener to find it.
        PrefManager::setLevelPassed(PrefManager::getLevelPassed() + 1);
        MessageManager::instance().Publish(Event::NEW_LEVEL_PASSED);
    }
    // Publishes one event for each level instead of jumping to the count, so that a requirement on
    // the way is met by its own pass. Does nothing if the count is already reached.
    void passLevelsTo(int count) {
        while (PrefManager::getLevelPassed() < count) passLevel();
    }
    // Plays one level start. Null means that nothing was announced, or that the current dialog is
    // not an unlock dialog.
    DialogManUnlock* levelStart() {
        if (!manager->showManUnlockTip()) return nullptr;
        frames(1);
        return dynamic_cast<DialogManUnlock*>(controller().current.get());
    }

    ManUnlockTipManager* manager = nullptr;
};

TEST_F(LevelHeroTest, EachValueUnlocksItsHeroExactlyOnceOnTheFirstPassThatReachesIt) {
    passLevelsTo(9);
    EXPECT_EQ(PrefManager::getUnlockedMan(), std::vector<std::string>{"0"});
    passLevel();
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "1"}));
    passLevelsTo(24);
    EXPECT_EQ(manager->unlockedManShow, std::vector<std::string>{"1"}) << "11 to 24 unlock nothing";
    passLevel();
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "1", "2"}));
    // Passes beyond the highest requirement, 25, must not queue a hero a second time.
    passLevelsTo(40);
    EXPECT_EQ(manager->unlockedManShow, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(controller().current.get(), nullptr) << "announced at a level start, not at once";
}

TEST_F(LevelHeroTest, TwoQueuedUnlocksAreAnnouncedAtTwoSuccessiveLevelStartsOldestFirst) {
    // Crosses both requirements, 10 and 25, with no level start between them, so the queue holds
    // "1" and then "2".
    passLevelsTo(25);
    DialogManUnlock* first = levelStart();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(DialogManUnlock::unlockManID, "1");
    EXPECT_EQ(first->unlockFrom, DialogManUnlock::FROM_LEVEL);
    // The next hero is the following one of the same kind in the catalog, even though "2" is
    // already unlocked here and waits in the queue.
    ASSERT_NE(first->nextMan, nullptr);
    EXPECT_EQ(first->nextMan->manID, "2");
    first->Close();
    settle();

    DialogManUnlock* second = levelStart();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(DialogManUnlock::unlockManID, "2");
    EXPECT_EQ(second->nextMan, nullptr) << "B is the last level hero";
    second->Close();
    settle();
    EXPECT_EQ(levelStart(), nullptr) << "nothing left to announce";
}

TEST_F(LevelHeroTest, UnlockDialogPresentsTheNextHeroWithItsFillingBarThenTheButtons) {
    passLevelsTo(10);
    DialogManUnlock* dialog = levelStart();
    ASSERT_NE(dialog, nullptr);
    seconds(0.1f);
    EXPECT_FALSE(dialog->useNowBtn->activeSelf()) << "the buttons wait for the next hero";
    EXPECT_FALSE(dialog->levelDesc->activeSelf());
    // 1.6 s after opening, the next hero's part is visible but its bar has not finished filling.
    seconds(1.5f);
    EXPECT_TRUE(dialog->levelDesc->activeSelf());
    EXPECT_EQ(dialog->levelProgressTxt->text(), "10/25");
    EXPECT_EQ(dialog->levelDescTxt->text(), "Pass 25 levels\nto unlock");
    EXPECT_EQ(dialog->levelManShortCut->sprite(),
              ManStyleManager::instance().getSkinSprite("shortcut", "2"));
    // Pop (0.12 + 0.083), wait 0.3, then a 0.4 s fill to 10/25.
    seconds(0.5f + 0.4f + 0.05f);
    // 10 of 25 levels is 0.4. The steps above take 0.903 s and 0.95 s have run, so the fill has
    // ended, while the buttons still wait a moment longer.
    EXPECT_NEAR(dialog->levelProgressImg->fillAmount(), 0.4f, 0.01f);
    EXPECT_FALSE(dialog->buttonsShown());
    seconds(0.6f);
    EXPECT_TRUE(dialog->useNowBtn->activeSelf());
    EXPECT_TRUE(dialog->latterBtn->activeSelf());
    EXPECT_FALSE(dialog->videoDesc->activeSelf());
}

TEST_F(LevelHeroTest, TheLastHeroOfItsKindShowsTheButtonsAtOnce) {
    // Owned beforehand, hero "1" is not queued when the count passes 10, which leaves "2" as the
    // first announcement.
    PrefManager::unlockMan("1");
    passLevelsTo(25);
    DialogManUnlock* dialog = levelStart();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DialogManUnlock::unlockManID, "2");
    EXPECT_TRUE(dialog->useNowBtn->activeSelf());
    EXPECT_TRUE(dialog->buttonsShown());
    // Longer than the whole presentation in the test above (2.65 s), so a next hero would have
    // appeared by now.
    seconds(3.0f);
    EXPECT_FALSE(dialog->levelDesc->activeSelf());
}

TEST_F(LevelHeroTest, AnUnlockQueuedByAHintVideoWaitsOneMoreLevelStart) {
    ManStyleManager::setCatalogForTests(
        {{"0", ManConfig::TYPE_COIN, 0}, {"1", ManConfig::TYPE_VIDEO, 1}});
    // The old manager has to be gone before its successor is made; the frame lets the destruction
    // take effect. The pointer is replaced because the old one no longer refers to a live object.
    scene().destroy(&manager->gameObject());
    frames(1);
    manager = scene().createObject("Tips")->addComponent<ManUnlockTipManager>();
    EXPECT_FALSE(manager->showManUnlockTip());
    // One video meets the requirement of 1, so the hero is owned at once. Because the video paid
    // for a hint, the next level start is taken as the reload that follows it and announces
    // nothing; the one after that does.
    manager->onRewardVideoComplete("hint");
    EXPECT_EQ(PrefManager::getVideoWatchedCount(), 1);
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(levelStart(), nullptr) << "the hint's reload";
    DialogManUnlock* dialog = levelStart();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->unlockFrom, DialogManUnlock::FROM_VIDEO);
}

TEST_F(LevelHeroTest, AVideoOnTheLargestWatchedCountHoldsIt) {
    // One more than INT_MAX would overflow a signed int, so the count has to stay where it is.
    PrefManager::setVideoWatchedCount(INT_MAX);
    manager->onRewardVideoComplete("coin");
    EXPECT_EQ(PrefManager::getVideoWatchedCount(), INT_MAX);
}

TEST_F(LevelHeroTest, AQueuedUnlockWaitsForAScenThatCanShowIt) {
    passLevelsTo(10);
    // Without a template path the scene cannot show this kind. The failed attempt returns false
    // and leaves the entry queued for a later level start.
    controller().baseDialogs[static_cast<size_t>(DialogType::manUnlock)].path.clear();
    EXPECT_FALSE(manager->showManUnlockTip());
    EXPECT_EQ(manager->unlockedManShow.size(), 1u);
}

// The queue carries an unlock from the level where it happened to the next level's start.
TEST_F(LevelHeroTest, TheManagerAndItsQueueSurviveTheSceneChange) {
    // The fixture's manager belongs to the current scene, so it goes first and the test works with
    // the one that ensure() gives.
    scene().destroy(&manager->gameObject());
    frames(1);
    fz::SceneManager::registerBuilder("next", [](fz::Scene& next) {
        auto* dialogs = next.createObject("Dialogs")->addComponent<DialogController>();
        dialogs->baseDialogs.resize(kDialogTypeCount);
        dialogs->baseDialogs[static_cast<size_t>(DialogType::manUnlock)].path =
            "Prefabs/Dialogs/DialogManUnlock";
    });
    ManUnlockTipManager& kept = ManUnlockTipManager::ensure();
    EXPECT_EQ(&ManUnlockTipManager::ensure(), &kept) << "one manager per run";
    // Spends the run's first level start, which announces nothing, so that the call in the next
    // scene can.
    kept.showManUnlockTip();
    passLevelsTo(10);
    ASSERT_TRUE(engine().sceneManager().loadNow("next"));
    frames(1);
    ASSERT_EQ(ManUnlockTipManager::instance.get(), &kept);
    EXPECT_TRUE(kept.showManUnlockTip());
    frames(1);
    EXPECT_EQ(DialogManUnlock::unlockManID, "1");
    // Builders are registered globally and would otherwise stay known to the tests that follow.
    fz::SceneManager::clearBuilders();
}

// Every hero figure follows the choice made in the unlock dialog.
class UseNowTest : public CharactersTest {
protected:
    // Sets up a hero part outside any dialog, dressed as hero "0", and unlocks hero "3" so that
    // the dialog can offer it. The frame lets ManSkin start before a test changes the style.
    UseNowTest() {
        PrefManager::unlockMan("3");
        fz::GameObject* part = scene().createObject("head");
        auto* renderer = part->addComponent<fz::SpriteRenderer>();
        renderer->setSprite(fz::Sprite::load("Man/man0/head"));
        skin = part->addComponent<ManSkin>();
        skin->key = "head";
        frames(1);
    }
    ManSkin* skin = nullptr;
};

TEST_F(UseNowTest, UseNowDressesEveryHeroFigureAsTheNewHero) {
    DialogManUnlock* dialog = DialogManUnlock::show("3");
    ASSERT_NE(dialog, nullptr);
    settle();
    // The dialog's own figure wears the new hero.
    fz::GameObject* head = child(*dialog, "Panel/Man/head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getComponent<fz::Image>()->sprite(),
              ManStyleManager::instance().getSkinSprite("head", "3"));
    // The press stores the style and redresses the figure in the scene; both are checked before
    // the wait for the dialog to close.
    press(*dialog, "Panel/UseNow");
    EXPECT_EQ(PrefManager::getManStyle(), "3");
    EXPECT_EQ(skin->getComponent<fz::SpriteRenderer>()->sprite(),
              ManStyleManager::instance().getSkinSprite("head", "3"));
    settle();
    EXPECT_TRUE(dialog->isClosed());
}

TEST_F(UseNowTest, LaterLeavesTheSelection) {
    DialogManUnlock* dialog = DialogManUnlock::show("3");
    ASSERT_NE(dialog, nullptr);
    settle();
    press(*dialog, "Panel/Later");
    settle();
    EXPECT_TRUE(dialog->isClosed());
    EXPECT_EQ(PrefManager::getManStyle(), "0");
    EXPECT_EQ(skin->getComponent<fz::SpriteRenderer>()->sprite(),
              ManStyleManager::instance().getSkinSprite("head", "0"));
}

}  // namespace
}  // namespace fizzle::test
