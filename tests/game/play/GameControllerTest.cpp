#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdAssistant.h"
#include "game/levels/LevelManager.h"
#include "game/play/FailDetector.h"
#include "game/play/GameController.h"
#include "game/play/LevelResult.h"
#include "game/play/Man.h"
#include "game/play/TimeLimit.h"
#include "game/ui/DialogController.h"
#include "tests/game/play/LevelSceneFixture.h"

namespace fizzle {
namespace {

using Outcome = LevelResult::Outcome;

class GameControllerTest : public test::LevelSceneTest {
protected:
    // Counts the lit icons apart from starCount, so a number and a display that disagree are
    // caught.
    int visibleStars() const {
        int n = 0;
        for (const auto& icon : starIcons) n += icon->activeSelf() ? 1 : 0;
        return n;
    }
    // A scene without a dialog controller counts as having nothing open, so this can be asked
    // after a reload too.
    bool dialogOpen(DialogType type) const { return dialogs && dialogs->IsDialogShowing(type); }
};

// T1 = 10, T2 = 10, T3 = 7 + 3: the bar empties a third per part, three-star part first.
struct ClockCase {
    // Seconds used, handed to updateTime; the other fields are what must be seen afterwards.
    float t;
    int stars;
    float fill;
    const char* text;
};

class ClockTableTest : public GameControllerTest,
                       public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTableTest, TimeUsedGivesStarsBarSparkAndText) {
    buildLevel();
    const ClockCase& c = GetParam();
    // Sets the used time directly, so the boundaries are hit exactly and not through a sum of
    // frame steps.
    controller->updateTime(c.t);

    EXPECT_FLOAT_EQ(controller->timeUsed(), c.t);
    EXPECT_EQ(GameController::starCount, c.stars);
    // The tolerance covers the rounded table values: 0.01667 stands for 0.5 / 30 = 0.016666...
    EXPECT_NEAR(progress->fillAmount(), c.fill, 1e-5f);
    EXPECT_EQ(visibleStars(), c.stars);
    EXPECT_EQ(timeLeft->text(), c.text);
    // The spark rides the bar from (3, 7) when full to (-3, 7) when empty.
    EXPECT_NEAR(spark->transform().position().x, -3.0f + 6.0f * c.fill, 1e-4f);
    EXPECT_NEAR(spark->transform().position().y, 7.0f, 1e-5f);
}

// The text is the time left rounded up to whole seconds: 29.5 s used leaves 0.5 s and reads "1s",
// 0.2 s used still reads "30s". At 15 s the three-star third is gone and half of the next, so the
// fill is 1 - 1/3 - 1/6 = 0.5. The time of a boundary still belongs to the better part, except at
// 30 s, where no stars are left. The 31 s row checks that running over the limit keeps the bar at
// 0 and the text at "0s".
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ClockTableTest,
    ::testing::Values(ClockCase{0.0f, 3, 1.0f, "30s"},  //
                      ClockCase{0.2f, 3, 0.99333f, "30s"},
                      ClockCase{10.0f, 3, 2.0f / 3.0f, "20s"},  // a boundary: the better part
                      ClockCase{10.5f, 2, 0.65f, "20s"}, ClockCase{15.0f, 2, 0.5f, "15s"},
                      ClockCase{20.0f, 2, 1.0f / 3.0f, "10s"},
                      ClockCase{25.0f, 1, 1.0f / 6.0f, "5s"}, ClockCase{29.5f, 1, 0.01667f, "1s"},
                      ClockCase{30.0f, 0, 0.0f, "0s"}, ClockCase{31.0f, 0, 0.0f, "0s"}));

TEST_F(GameControllerTest, StartShowsAFullClockAndLightsTheFuseHalfASecondLater) {
    // A wrong value beforehand, so that the 3 expected below can only come from the start of the
    // controller.
    GameController::starCount = 0;
    buildLevel();
    EXPECT_FLOAT_EQ(controller->timeLimitTotal, 30.0f);
    EXPECT_FLOAT_EQ(timeLimit->Time3, 10.0f) << "3 s of three-star time on top";
    EXPECT_EQ(GameController::starCount, 3);
    EXPECT_FLOAT_EQ(progress->fillAmount(), 1.0f);
    EXPECT_EQ(controller->man.get(), man.get());

    runSeconds(0.4f);
    EXPECT_FALSE(man->hasStartCountdown);
    runSeconds(0.2f);
    EXPECT_TRUE(man->hasStartCountdown);
    // The clock counts from the lighting of the fuse: of the 2.6 s run so far, roughly the first
    // half second is not used time.
    runSeconds(2.0f);
    EXPECT_NEAR(controller->timeUsed(), 2.0f, 0.1f) << "the fuse drives the clock";
}

TEST_F(GameControllerTest, StartAsksForTheHeroUnlockTip) {
    int asked = 0;
    // The hook has to be in place before buildLevel(), since the tip is asked for while the level
    // starts.
    GameController::showManUnlockTip = [&asked] { ++asked; };
    buildLevel();
    EXPECT_EQ(asked, 1);
}

TEST_F(GameControllerTest, WinPutsTheFuseOutAndOpensTheWinDialogASecondLaterWithoutAnAd) {
    installAds();
    buildLevel();
    // Long enough for the fuse to be lit; otherwise the check that the win stops it would prove
    // nothing.
    runSeconds(0.6f);
    // 15 s lies in the two-star part, between 10 s and 20 s, which is where the 2 stars below come
    // from.
    controller->updateTime(15.0f);
    controller->onLevelComplete();
    EXPECT_FALSE(man->tweener.isActive()) << "the clock stops with the win";
    EXPECT_EQ(LevelResult::last().outcome, Outcome::win);
    EXPECT_EQ(LevelResult::last().stars, 2);

    runSeconds(0.9f);
    EXPECT_FALSE(dialogOpen(DialogType::win));
    runSeconds(0.2f);
    EXPECT_TRUE(dialogOpen(DialogType::win));
    EXPECT_EQ(dialogs->current->from, "");
    EXPECT_EQ(GameController::starCount, 2) << "the stars of the moment of the win";
    EXPECT_FALSE(houseAdShowing()) << "the win dialog shows its own interstitials";
    EXPECT_FALSE(ads->callBackInterstitialAd);
}

TEST_F(GameControllerTest, FailOpensTheLoseDialogOnlyOnceTheInterstitialIsOver) {
    installAds();
    buildLevel();
    controller->onFail();
    EXPECT_EQ(LevelResult::last().outcome, Outcome::fail);

    runSeconds(0.9f);
    EXPECT_FALSE(houseAdShowing());
    runSeconds(0.2f);
    EXPECT_TRUE(houseAdShowing()) << "no network ad loaded: the house ad stands in";
    // Far more than the one-second delay, which shows that the closing of the ad opens the dialog
    // and not the passing of time.
    runSeconds(3.0f);
    EXPECT_FALSE(dialogOpen(DialogType::lose)) << "the ad is still up";

    // The id is kept before the ad closes, because closing it is what triggers the request for the
    // next one.
    fz::AdId before = ads->interstitialAd;
    closeHouseAd();
    EXPECT_TRUE(dialogOpen(DialogType::lose));
    EXPECT_NE(ads->interstitialAd, before) << "the next interstitial is asked for";
}

// Without installAds() there is no ad whose closing could open the dialog, so the controller has
// to get there by itself.
TEST_F(GameControllerTest, FailWithoutAnAdWrapperStillOpensTheLoseDialog) {
    buildLevel();
    controller->onFail();
    runSeconds(1.1f);
    EXPECT_TRUE(dialogOpen(DialogType::lose));
}

TEST_F(GameControllerTest, SkipRecordsThreeStarsAndOpensTheWinDialogWithAnAd) {
    installAds();
    buildLevel();
    runSeconds(0.6f);
    // 25 s alone would be worth one star, so the 3 below must come from the skip.
    controller->updateTime(25.0f);
    // A skip can come while time stands still, as it does under the pause dialog; onSkip has to
    // set the scale back to 1.
    fz::Time::timeScale = 0.0f;
    controller->onSkip();
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
    EXPECT_EQ(GameController::starCount, 3);
    EXPECT_FALSE(man->tweener.isActive());
    EXPECT_EQ(LevelResult::last().outcome, Outcome::win);
    EXPECT_EQ(LevelResult::last().stars, 3);

    // The dialog has to open between 0.15 s and 0.25 s, much sooner than the full second after an
    // ordinary win.
    runSeconds(0.15f);
    EXPECT_FALSE(dialogOpen(DialogType::win));
    runSeconds(0.1f);
    EXPECT_TRUE(dialogOpen(DialogType::win)) << "at once, under the ad";
    EXPECT_TRUE(houseAdShowing());
    EXPECT_EQ(GameController::starCount, 3);
}

TEST_F(GameControllerTest, ASkipBeforeTheFuseIsLitLeavesItUnlit) {
    buildLevel();
    controller->onSkip();
    // Longer than the half second before lighting plus the whole 30 s clock, so a fuse lit after
    // the skip would have blown up by now.
    runSeconds(40.0f);
    EXPECT_FALSE(man->hasStartCountdown);
    EXPECT_FALSE(man->hasExploded());
    EXPECT_EQ(GameController::starCount, 3);
}

// The first end of an attempt decides it. Each later report, whether win, skip or fail, must leave
// the result, the stars and the dialogs as they are.
TEST_F(GameControllerTest, AnEndedAttemptIgnoresLaterEnds) {
    buildLevel();
    // One star's worth of time, so a skip that still took effect would show up as 3.
    controller->updateTime(25.0f);
    controller->onLevelComplete();
    controller->onLevelComplete();  // rain and water both report
    controller->onSkip();
    controller->onFail();
    controller->onFailDetected();
    EXPECT_TRUE(controller->attemptEnded());
    EXPECT_FALSE(failTry->activeSelf());
    runSeconds(1.1f);
    EXPECT_TRUE(dialogOpen(DialogType::win));
    EXPECT_EQ(dialogs->dialogs.size(), 1u) << "one win dialog";
    EXPECT_EQ(GameController::starCount, 1) << "the skip came too late to give 3";
    EXPECT_EQ(LevelResult::last().outcome, Outcome::win);
}

TEST_F(GameControllerTest, ADetectedDeadEndCountsDownAndRestartsTheLevel) {
    registerLevelScene("fall_2");
    // The indices count from 0: index 1 is the level whose scene is "fall_2". The scene has to be
    // registered under the name that the restart will load.
    LevelManager::levelIndex = 1;
    buildLevel();
    // A second reference to the first controller, as the fixture's own is pointed at the new one
    // by the reload. It turns false once its object is destroyed.
    fz::Ref<GameController> first = controller;

    controller->onFailDetected();
    EXPECT_EQ(LevelResult::last().outcome, Outcome::fail);
    frames(1);
    EXPECT_TRUE(failTry->activeSelf());
    EXPECT_EQ(failTryText->text(), "3");
    // The number drops once a second: "3" at the start, "2" after 1.05 s, "1" after 2.05 s, and
    // the reload has happened by 3.15 s.
    runSeconds(1.05f);
    EXPECT_EQ(failTryText->text(), "2");
    runSeconds(1.0f);
    EXPECT_EQ(failTryText->text(), "1");
    EXPECT_EQ(builds, 1);
    runSeconds(1.1f);

    EXPECT_EQ(builds, 2) << "the level's scene was loaded again";
    EXPECT_EQ(engine().sceneManager().activeSceneName(), "fall_2");
    EXPECT_FALSE(first);
    ASSERT_TRUE(controller);
    EXPECT_FALSE(failTry->activeSelf());
    EXPECT_EQ(GameController::starCount, 3);
}

// A level can still be won after a dead end was detected, and the win then replaces the recorded
// fail.
TEST_F(GameControllerTest, AWinDuringTheCountdownHidesTheOverlayAndNoRestartFollows) {
    registerLevelScene("fall_1");
    buildLevel();
    controller->onFailDetected();
    runSeconds(1.5f);
    EXPECT_EQ(failTryText->text(), "2");

    controller->onLevelComplete();
    EXPECT_FALSE(failTry->activeSelf());
    EXPECT_EQ(LevelResult::last().outcome, Outcome::win);
    // Only about 1.5 s of the countdown was left, so a restart that was still pending would have
    // happened within these 4 s.
    runSeconds(4.0f);
    EXPECT_EQ(builds, 1) << "no restart";
    EXPECT_TRUE(dialogOpen(DialogType::win));
    // The text stuck at "2" shows that the countdown itself stopped and was not merely hidden.
    EXPECT_EQ(failTryText->text(), "2");
}

// Out of the picture on any side, for 0.2 s of game time, is a dead end in every level: the
// countdown to the restart shows at once. No detector is in these levels.
class HeroOutOfPicture : public GameControllerTest,
                         public ::testing::WithParamInterface<fz::Vec2> {};

TEST_P(HeroOutOfPicture, IsADeadEndAfterAFifthOfASecond) {
    buildLevel();
    placeHero(GetParam(), GetParam() - fz::Vec2{0, 1});
    runSeconds(0.15f);
    EXPECT_EQ(LevelResult::last().outcome, Outcome::none) << "not yet confirmed";
    runSeconds(0.1f);
    EXPECT_EQ(LevelResult::last().outcome, Outcome::fail);
    EXPECT_TRUE(failTry->activeSelf());
    EXPECT_EQ(failTryText->text(), "3");
}

INSTANTIATE_TEST_SUITE_P(Sides, HeroOutOfPicture,
                         ::testing::Values(fz::Vec2{-5.0f, 0.0f}, fz::Vec2{5.0f, 0.0f},
                                           fz::Vec2{0.0f, -9.0f}, fz::Vec2{0.0f, 9.0f}));

TEST_F(GameControllerTest, AHeroBackInThePictureWithinAFifthOfASecondPlaysOn) {
    buildLevel();
    placeHero({-5.0f, 0.0f}, {-5.0f, -1.0f});
    runSeconds(0.15f);
    placeHero({0.0f, 3.0f}, {0.0f, 2.0f});
    runSeconds(1.0f);
    EXPECT_EQ(LevelResult::last().outcome, Outcome::none);
    EXPECT_FALSE(failTry->activeSelf());
}

TEST_F(GameControllerTest, ALevelWhoseDetectorIgnoresTheHerosPlaceLeavesItToTheDetector) {
    buildLevel({.content = [&] {
        auto* detector = scene().createObject("FailDetector")->addComponent<FailDetector>();
        detector->checkManInScreen = false;
    }});
    placeHero({5.0f, 0.0f}, {5.0f, -1.0f});
    runSeconds(1.0f);
    EXPECT_EQ(LevelResult::last().outcome, Outcome::none);
}

// A restart pressed in the second between an explosion and the lose dialog wins: one ad, then
// the level again, and no lose dialog or second ad over the new attempt.
TEST_F(GameControllerTest, ARestartRightAfterAFailCancelsTheLoseDialogAndItsAd) {
    installAds();
    registerLevelScene("seesaw_9");
    LevelManager::sectionIndex = 1;
    LevelManager::levelIndex = 1;
    buildLevel();
    controller->onFail();
    runSeconds(0.5f);
    controller->onReset();
    EXPECT_TRUE(houseAdShowing()) << "the restart's interstitial";
    runSeconds(2.0f);
    closeHouseAd();
    frames(2);
    EXPECT_EQ(builds, 2) << "the level again";
    runSeconds(2.0f);
    EXPECT_FALSE(houseAdShowing());
    EXPECT_FALSE(dialogOpen(DialogType::lose));
    EXPECT_GT(controller->timeUsed(), 1.0f) << "the new attempt plays";
}

// Nothing of the attempt moves under an ad: the clock, the fuse and the physics stand still
// until it is closed.
TEST_F(GameControllerTest, TheAttemptStandsStillUnderAnAd) {
    installAds();
    buildLevel();
    runSeconds(1.0f);
    setHeadMotion({1.0f, 0.0f});
    frames(1);
    ads->ShowInterstitialAd();
    ASSERT_TRUE(houseAdShowing());
    float usedBefore = controller->timeUsed();
    fz::Vec2 headBefore = head->transform().position();
    runSeconds(3.0f);
    EXPECT_FLOAT_EQ(controller->timeUsed(), usedBefore);
    EXPECT_EQ(head->transform().position(), headBefore);
    closeHouseAd();
    runSeconds(0.5f);
    EXPECT_GT(controller->timeUsed(), usedBefore);
    EXPECT_NE(head->transform().position(), headBefore);
}

TEST_F(GameControllerTest, RestartWaitsForTheInterstitialThenReloadsTheLevel) {
    installAds();
    registerLevelScene("seesaw_9");
    LevelManager::sectionIndex = 1;
    LevelManager::levelIndex = 1;
    buildLevel();
    // 12 s used means two stars, so the 3 stars and zero time at the end can only belong to a
    // fresh attempt.
    controller->updateTime(12.0f);

    controller->onReset();
    EXPECT_TRUE(houseAdShowing());
    // With the ad still open the reload must hold off, however many frames go by.
    frames(5);
    EXPECT_EQ(builds, 1);
    closeHouseAd();
    frames(2);  // loaded at the end of the first, started in the second
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine().sceneManager().activeSceneName(), "seesaw_9");
    EXPECT_EQ(GameController::starCount, 3) << "a new attempt";
    EXPECT_FLOAT_EQ(controller->timeUsed(), 0.0f);
}

TEST_F(GameControllerTest, TheHudRestartButtonRestartsTheAttempt) {
    installAds();
    registerLevelScene("seesaw_9");
    LevelManager::sectionIndex = 1;
    LevelManager::levelIndex = 1;
    buildLevel();
    fz::GameObject* restart = scene().createObject("restart", &controller->transform());
    restart->addComponent<fz::Button>();
    auto* action = restart->addComponent<GameController::Button>();
    // The button is given only the member function to call, not a controller; it sits below the
    // controller in the hierarchy.
    action->handler = &GameController::onReset;
    frames(1);
    restart->getComponent<fz::Button>()->click();
    EXPECT_TRUE(houseAdShowing()) << "the same road as GameController::onReset";
    closeHouseAd();
    frames(2);
    EXPECT_EQ(builds, 2);
}

TEST_F(GameControllerTest, AnAdClosedAfterTheLevelWasLeftOpensNothing) {
    installAds();
    registerLevelScene("fall_1");
    registerLevelScene("fall_3");
    buildLevel();
    controller->onFail();
    runSeconds(1.1f);
    ASSERT_TRUE(houseAdShowing());
    // The level is left while the ad is still up, so the controller that waits for the ad is gone
    // when it closes.
    fz::SceneManager::loadScene("fall_3");
    frames(1);
    ASSERT_EQ(builds, 2);
    closeHouseAd();
    frames(1);
    // The closing ad must not open the old level's lose dialog in the new level.
    EXPECT_FALSE(dialogOpen(DialogType::lose));
}

TEST_F(GameControllerTest, MenuOpensThePauseDialog) {
    buildLevel();
    controller->onMenu();
    EXPECT_TRUE(dialogOpen(DialogType::pause));
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f);
}

// Stands in for the level's hint replay.
class CountingHintReplay : public HintReplay {
public:
    // Counts the replays asked for, which lets a test tell a refused hint from one that went
    // through.
    int hints = 0;
    bool inHint() const override { return false; }
    bool check(fz::GameObject&) override { return false; }
    void onHint() override { ++hints; }
};

TEST_F(GameControllerTest, HintOnTheVeryFirstLevelDoesNothing) {
    CountingHintReplay* replay = nullptr;
    // The callback runs inside buildLevel(), so replay is set by the time it is used below.
    buildLevel({.content = [&] {
        replay = scene().createObject("HintHelper")->addComponent<CountingHintReplay>();
    }});
    controller->onHint();
    EXPECT_EQ(replay->hints, 0);
    // A refused hint must not be counted as used either; the counter is kept in the preferences.
    EXPECT_EQ(fz::Preferences::global().getInt("HintUsed", 0), 0);

    // Nothing but the level index changes, so the first level alone is what blocked the hint.
    LevelManager::levelIndex = 1;
    controller->onHint();
    EXPECT_EQ(replay->hints, 1);
    EXPECT_EQ(fz::Preferences::global().getInt("HintUsed", 0), 1);
}

}  // namespace
}  // namespace fizzle
