/*
 * Tests the level-failed dialog: its texts and sound, where its buttons lead, and its lottery
 * offer. The lottery has two ways in: a free press opens it directly, while a press that needs a
 * video goes through btnVideo, whose reward then opens it. Which way applies depends on the
 * free-prize setting and on a stored mark that the free turn was used; the pointing hand follows
 * another stored mark.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Log.h"
#include "engine/platform/input/Input.h"
#include "game/ui/DialogFail.h"
#include "tests/game/ui/DialogWinFixture.h"

namespace fizzle {
namespace {

using Kind = fz::AudioEvent::Kind;

class DialogFailTest : public test::ResultDialogTest {
protected:
    DialogFail& openFail() {
        auto* dialog =
            dynamic_cast<DialogFail*>(show(DialogType::lose, DialogShow::REPLACE_CURRENT));
        EXPECT_NE(dialog, nullptr);
        frames(1);
        return *dialog;
    }
    // 0 makes a video the price once the first lottery is used; 1 keeps the lottery free.
    static void setFreePrize(int status) {
        RemoteConfig config;
        config.freePrize_status = status;
        RemoteConfig::resetForTests(config);
    }
    // btnVideo is held under its base type; the cast reaches the test button's count of videos
    // played.
    test::WatchedVideoButton& video(DialogFail& fail) {
        return *dynamic_cast<test::WatchedVideoButton*>(fail.btnVideo.get());
    }
};

TEST_F(DialogFailTest, ShowsTheLevelAndTheStarsAndPlaysItsSound) {
    PrefManager::setSoundEnable(true);
    // Two earlier levels give 3 + 1 = 4 stars; the failed one adds none.
    PrefManager::setStar(0, 0, 3);
    PrefManager::setStar(0, 1, 1);
    DialogFail& fail = openFail();
    EXPECT_EQ(textAt(fail, "Panel/Ribbon/Title"), "LEVEL 3");
    EXPECT_EQ(textAt(fail, "Panel/Subtitle"), "LEVEL FAILED");
    // The shipped catalog decides the total.
    EXPECT_EQ(textAt(fail, "Panel/StarTotal/Count"),
              "4/" + std::to_string(LevelManager::totalStars()));
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f);
    EXPECT_EQ(audio->count(Kind::Effect, "fail"), 1);
    EXPECT_EQ(audio->count(Kind::Effect, "popup"), 0);
    EXPECT_EQ(PrefManager::getStar(0, kLevel), 0) << "a fail books nothing";
    EXPECT_EQ(PrefManager::getUnlockLevel(0), kLevel);
}

TEST_F(DialogFailTest, TheHandShowsOnTheFirstFailDialogOnly) {
    fz::LogCapture log;
    DialogFail& first = openFail();
    EXPECT_TRUE(shown(first.hand));
    EXPECT_TRUE(PrefManager::isWinHandShowed());
    EXPECT_TRUE(log.contains("win hand shown"));
    // The mark is stored, so a dialog built afresh sees it too.
    DialogFail& second = openFail();
    EXPECT_FALSE(shown(second.hand));
}

TEST_F(DialogFailTest, NoHandOnceALevelCompleteDialogHasRunItsReveal) {
    show(DialogType::win, DialogShow::REPLACE_CURRENT);
    // The win dialog sets the same stored mark during its reveal, so that has to run before the
    // fail dialog opens.
    seconds(1.5f);
    DialogFail& fail = openFail();
    EXPECT_FALSE(shown(fail.hand));
}

TEST_F(DialogFailTest, TheButtonsGoWhereTheySay) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (Case c : {Case{"Panel/Retry", "fall_3"}, Case{"Panel/Levels", "Level"},
                   Case{"Panel/Home", "Home"}}) {
        SCOPED_TRACE(c.button);
        // Each press ends in a scene load, so each round builds its own cover and controller; the
        // newest controller becomes the instance.
        scene().createObject("Cover")->addComponent<SceneAnimCoverManager>();
        auto* dialogs = scene().createObject("Dialogs")->addComponent<DialogController>();
        // One slot for each kind, because templates are found by the kind's number.
        dialogs->baseDialogs.resize(kDialogTypeCount);
        use(*dialogs, DialogType::lose, "Prefabs/Dialogs/DialogFail");
        DialogFail& fail = openFail();

        press(fail, c.button);
        EXPECT_TRUE(fail.isClosed()) << "closed just before the scene goes";
        EXPECT_FALSE(controller().IsDialogShowing());
        EXPECT_EQ(loadedScene(), c.scene);
        EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
        EXPECT_EQ(LevelManager::levelIndex, kLevel);
    }
}

TEST_F(DialogFailTest, TheBackKeyLeavesTheFailedLevelOnScreenWithTimeRunning) {
    DialogFail& fail = openFail();
    seconds(0.5f);
    fz::Input::injectBackKey();
    frames(1);
    EXPECT_TRUE(fail.isClosed());
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
}

TEST_F(DialogFailTest, TheFirstLotteryIsFreeAndLaterOnesNeedAVideo) {
    setFreePrize(0);
    DialogFail& first = openFail();
    EXPECT_FALSE(shown(first.adIcon));
    EXPECT_FALSE(first.btnVideo->enabled());

    // The disabled video button does not catch this press. Once the free turn is stored as used,
    // the button and its icon come on while the same dialog is still open.
    press(first, "Panel/Lottery");
    EXPECT_EQ(currentKind(), DialogType::lottery) << "opened at once, over the fail dialog";
    EXPECT_TRUE(PrefManager::isLotteryUsed());
    EXPECT_TRUE(shown(first.adIcon));
    EXPECT_TRUE(first.btnVideo->enabled());
    EXPECT_FALSE(shown(first.hand));
    EXPECT_EQ(video(first).videos, 0);
    controller().CloseCurrentDialog();

    DialogFail& later = openFail();
    EXPECT_TRUE(shown(later.adIcon));
    EXPECT_TRUE(later.btnVideo->enabled());
    frames(1);  // the video button binds itself to the click once it runs
    press(later, "Panel/Lottery");
    EXPECT_EQ(video(later).videos, 1);
    EXPECT_EQ(currentKind(), DialogType::lottery) << "opened once the video was watched";
    // The fail dialog plus one lottery: the click and the finished video must not each open one.
    EXPECT_EQ(controller().dialogs.size(), 2u) << "one lottery";
}

TEST_F(DialogFailTest, WithoutALotteryInTheSceneItsButtonIsHiddenAndStoresNothing) {
    controller().baseDialogs[static_cast<size_t>(DialogType::lottery)].path.clear();
    DialogFail& fail = openFail();
    EXPECT_FALSE(fail.btnVideo->gameObject().activeInHierarchy());
    EXPECT_FALSE(shown(fail.hand)) << "no hand pointing at a hidden button";
    // Called directly, since the hidden button cannot be pressed. With nothing to open, the free
    // turn must not be used up.
    fail.onVideoClick();
    EXPECT_FALSE(PrefManager::isLotteryUsed());
    EXPECT_FALSE(PrefManager::isWinHandShowed()) << "the one-time hand waits for a real lottery";
    EXPECT_EQ(currentKind(), DialogType::lose);
}

TEST_F(DialogFailTest, WithTheLotteryFreeEveryPressOpensItWithoutAVideoMark) {
    setFreePrize(1);
    // The free turn is already spent, so only the setting can make the lottery free here.
    PrefManager::setLotteryUsed();
    for (int i = 0; i < 2; ++i) {
        DialogFail& fail = openFail();
        frames(1);
        EXPECT_FALSE(shown(fail.adIcon));
        EXPECT_FALSE(fail.btnVideo->enabled());
        press(fail, "Panel/Lottery");
        EXPECT_EQ(currentKind(), DialogType::lottery);
        EXPECT_EQ(video(fail).videos, 0);
        EXPECT_FALSE(shown(fail.adIcon));
        controller().CloseCurrentDialog();
    }
}

TEST_F(DialogFailTest, OnlyAFailRewardOpensTheLottery) {
    DialogFail& fail = openFail();
    // The text tells which dialog the reward belongs to; one for Win must not open anything here.
    fail.onRewardVideoComplete("Win");
    EXPECT_EQ(currentKind(), DialogType::lose);
    fail.onRewardVideoComplete("Fail");
    EXPECT_EQ(currentKind(), DialogType::lottery);
    EXPECT_EQ(controller().current->from, "");
}

class DialogFailScreenshot : public test::ResultDialogScreenshotTest {};

TEST_F(DialogFailScreenshot, IsAFinishedLevelFailedDialog) {
    if (!screen_.ready()) GTEST_SKIP() << "no headless renderer";
    PrefManager::setStar(0, 0, 3);
    show(DialogType::lose, DialogShow::REPLACE_CURRENT);
    // Gives the show animation time to end before the picture is taken.
    frames(60);
    shot("dialog_fail.png");

    EXPECT_TRUE(grey(at(360, 470))) << "empty stars: none earned";
    auto retry = at(240, 930);
    // A margin of 40 between the channels tells green from grey without fixing the exact shade.
    EXPECT_GT(retry.g, retry.r + 40) << "the green retry button";
}

}  // namespace
}  // namespace fizzle
