/*
 * Opens the level-complete dialog and checks what it books for the attempt, the timed reveal of
 * its stars and buttons, and where each button leads. The dialog does its booking in its start, so
 * stored progress, remote config and the level index must be set before openWin, which shows the
 * dialog and runs that first frame. Results are then read from PrefManager, from messages counted
 * by the fixture and from the interstitial counter, while seconds() moves the reveal along in real
 * time. Almost all of this state is global; the base fixture resets most of it between tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Timer.h"
#include "engine/io/Log.h"
#include "engine/platform/input/Input.h"
#include "game/characters/ManStyleManager.h"
#include "game/ui/DialogWin.h"
#include "game/ui/characters/DialogCharactor.h"
#include "game/ui/characters/DialogLimitedSkin.h"
#include "tests/game/ui/DialogWinFixture.h"

namespace fizzle {
namespace {

using Event = MessageManager::Event;
using Kind = fz::AudioEvent::Kind;

// Counts the two messages a booking can publish. The subscriptions are dropped in the destructor
// because the bus is a singleton that outlives the test object; this also happens before the base
// destructor tears down the scene.
class DialogWinTest : public test::ResultDialogTest {
protected:
    DialogWinTest() {
        bus().Subscribe(Event::NEW_LEVEL_PASSED, this, &DialogWinTest::onNewLevelPassed);
        bus().Subscribe(Event::STARS_UPDATE, this, &DialogWinTest::onStarsUpdate);
    }
    ~DialogWinTest() override {
        bus().Unsubscribe(Event::NEW_LEVEL_PASSED, this, &DialogWinTest::onNewLevelPassed);
        bus().Unsubscribe(Event::STARS_UPDATE, this, &DialogWinTest::onStarsUpdate);
    }
    static MessageManager& bus() { return MessageManager::instance(); }
    void onNewLevelPassed() { ++newLevelsPassed; }
    // Keeps the section index carried by each message, so a test can check both how many came and
    // for which section.
    void onStarsUpdate(int section) { starUpdates.push_back(section); }

    // A win dialog for an attempt worth `stars`, opened as the level controller does.
    DialogWin& openWin(int stars) {
        // Set before the show, since the dialog reads the count once its start runs.
        LevelAttempt::starCount = stars;
        auto* dialog = dynamic_cast<DialogWin*>(show(DialogType::win, DialogShow::REPLACE_CURRENT));
        EXPECT_NE(dialog, nullptr);
        frames(1);  // its start books the level and begins the reveal
        return *dialog;
    }
    // Long enough for the whole reveal.
    void revealAll() { seconds(3.0f); }

    // Messages received since the test began, summed over all the dialogs it opens.
    int newLevelsPassed = 0;
    std::vector<int> starUpdates;
};

TEST_F(DialogWinTest, AFirstPassUnlocksTheNextLevelCountsItAndStoresItsStars) {
    // Three stars on another level make the total 3 + 2 = 5, so the label checked below must count
    // the section and not just this level.
    PrefManager::setStar(0, 0, 3);
    DialogWin& win = openWin(2);

    EXPECT_EQ(PrefManager::getUnlockLevel(0), kLevel + 1);
    EXPECT_EQ(PrefManager::getLevelPassed(), 1);
    EXPECT_EQ(newLevelsPassed, 1);
    EXPECT_EQ(PrefManager::getStar(0, kLevel), 2);
    EXPECT_EQ(starUpdates, std::vector<int>{0}) << "with the section index";
    // The title counts from one: level index 2 reads as LEVEL 3.
    EXPECT_EQ(textAt(win, "Panel/Ribbon/Title"), "LEVEL 3");
    EXPECT_EQ(textAt(win, "Panel/Subtitle"), "LEVEL COMPLETE!");
    EXPECT_EQ(textAt(win, "Panel/StarTotal/Count"),
              "5/" + std::to_string(LevelManager::totalStars()))
        << "totals after the new stars";

    // Runs the dialog to the end of its reveal, to show that later frames do not book the level
    // again.
    revealAll();
    EXPECT_EQ(PrefManager::getLevelPassed(), 1) << "booked once";
    EXPECT_EQ(newLevelsPassed, 1);
    EXPECT_EQ(starUpdates.size(), 1u);
}

// A store that already holds the largest count (hand-edited) keeps it: no wrap to negative.
TEST_F(DialogWinTest, AFirstPassOnTheLargestPassedCountHoldsIt) {
    // One more than INT_MAX does not fit an int, so the count has to stay put; the new pass is
    // still announced.
    PrefManager::setLevelPassed(INT_MAX);
    openWin(3);
    EXPECT_EQ(PrefManager::getLevelPassed(), INT_MAX);
    EXPECT_EQ(newLevelsPassed, 1);
}

// The level played is level 2 of section 0.
struct BookingCase {
    // Also becomes the suffix of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    int unlocked;  // the section's stored unlocked level
    int stored;    // the level's stored best stars
    int earned;
    // A new pass moves this to 3, the level after the one played; otherwise it equals unlocked.
    int wantUnlocked;
    int wantStars;
    // Expected when the stored unlocked level is not yet past level 2, whatever the stars earned.
    bool wantNewPass;
    // Expected only when earned is greater than stored; equal stars publish nothing.
    bool wantStarUpdate;
};

class DialogWinBooking : public DialogWinTest, public ::testing::WithParamInterface<BookingCase> {};

TEST_P(DialogWinBooking, BooksOnlyWhatIsNew) {
    const BookingCase& c = GetParam();
    PrefManager::setUnlockLevel(0, c.unlocked);
    PrefManager::setStar(0, kLevel, c.stored);
    // Starts at 4, so a counted pass reads 5 and a replay leaves 4.
    PrefManager::setLevelPassed(4);
    openWin(c.earned);

    EXPECT_EQ(PrefManager::getUnlockLevel(0), c.wantUnlocked);
    EXPECT_EQ(PrefManager::getLevelPassed(), c.wantNewPass ? 5 : 4);
    EXPECT_EQ(newLevelsPassed, c.wantNewPass ? 1 : 0);
    EXPECT_EQ(PrefManager::getStar(0, kLevel), c.wantStars);
    EXPECT_EQ(starUpdates.size(), c.wantStarUpdate ? 1u : 0u);
}

// Stars and unlocking are booked independently. FirstPassWithNoStar raises the unlocked level from
// 2 to 3 while 0 stars against a stored 0 bring no star update. PassBeyondTheUnlockedLevel starts
// at 1 and must land on 3, the level after the one played, not on 2, one step up.
INSTANTIATE_TEST_SUITE_P(
    Replays, DialogWinBooking,
    ::testing::Values(BookingCase{"ReplayWithFewerStars", 5, 3, 2, 5, 3, false, false},
                      BookingCase{"ReplayWithEqualStars", 5, 2, 2, 5, 2, false, false},
                      BookingCase{"ReplayWithMoreStars", 5, 1, 3, 5, 3, false, true},
                      BookingCase{"FirstPassWithNoStar", 2, 0, 0, 3, 0, true, false},
                      BookingCase{"PassBeyondTheUnlockedLevel", 1, 0, 1, 3, 1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct InterstitialCase {
    const char* name;
    int zeroStarDialog;  // the dialog of the run that earns no star (0: none)
    // Numbers, counted from 1, of the dialogs expected to bring an interstitial.
    std::vector<int> want;
};

class DialogWinInterstitial : public DialogWinTest,
                              public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(DialogWinInterstitial, ComesWithEveryNinthDialogThatRevealsAStar) {
    std::vector<int> withAd;
    for (int dialog = 1; dialog <= 20; ++dialog) {
        int before = interstitials;
        // Each pass replaces the dialog of the pass before, while PrefManager::gameCount carries
        // on from one to the next.
        DialogWin& win = openWin(dialog == GetParam().zeroStarDialog ? 0 : 3);
        // While its first star is revealed.
        EXPECT_TRUE(shown(win.stars[0]) || LevelAttempt::starCount == 0);
        // Checked right after the opening frame, so the ad has to come with the first star and not
        // later in the reveal.
        if (interstitials > before) withAd.push_back(dialog);
        // Lets the remaining stars appear, so that an ad for each star would be caught by the next
        // check.
        seconds(1.0f);
        EXPECT_LE(interstitials - before, 1) << "once per dialog";
    }
    EXPECT_EQ(withAd, GetParam().want);
}

// With stars throughout, the count restarts after the ninth dialog and the next ad falls on 18. A
// tenth dialog without stars still counts, because 18 does not move. A ninth without stars brings
// no ad, and the next one comes at 19, not at the tenth dialog.
INSTANTIATE_TEST_SUITE_P(Runs, DialogWinInterstitial,
                         ::testing::Values(InterstitialCase{"EveryDialogWithStars", 0, {9, 18}},
                                           InterstitialCase{"TheNinthWithNoStar", 9, {19}},
                                           InterstitialCase{"TheTenthWithNoStar", 10, {9, 18}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A count of 8 makes this dialog the ninth. The reset must not depend on showInterstitial being
// set, and the empty function must not be called.
TEST_F(DialogWinTest, TheInterstitialResetsTheCountEvenWithoutAnAdWrapper) {
    DialogWin::showInterstitial = nullptr;
    PrefManager::gameCount = 8;
    openWin(1);
    EXPECT_EQ(PrefManager::gameCount, 0);
}

// Walks through the reveal with sample points placed between its steps: 0.15, 0.55, 1.05, 1.15,
// 2.25, 2.6 and 2.8 s after the opening frame. When a delay in the dialog changes, the sample
// points around it have to move too.
TEST_F(DialogWinTest, RevealsStarsAndButtonsOnItsTimingWhileTheGameStandsStill) {
    // The base fixture turns sound off, and the sound counts at the end need it on.
    PrefManager::setSoundEnable(true);
    DialogWin& win = openWin(3);
    ASSERT_EQ(win.stars.size(), 3u);
    auto scaleOf = [](const fz::Ref<fz::GameObject>& o) { return o->transform().localScale().x; };
    std::vector<fz::Ref<fz::GameObject>> levelButtons{win.nextBtn, win.retryBtn, win.levelBtn};

    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f);
    EXPECT_TRUE(shown(win.stars[0]));
    EXPECT_FALSE(shown(win.stars[1]));
    for (auto& button : levelButtons) EXPECT_FALSE(shown(button));
    EXPECT_FALSE(shown(win.videoBtn));
    EXPECT_FALSE(shown(win.manBtn));

    seconds(0.15f);
    EXPECT_GT(scaleOf(win.stars[0]), 1.0f) << "popping past its size";
    // Now at 0.55 s: the second star has begun and the third has not.
    seconds(0.4f);
    EXPECT_TRUE(shown(win.stars[1]));
    EXPECT_FALSE(shown(win.stars[2]));
    seconds(0.5f);  // 1.05 s: three stars of 0.3 s and the 0.12 s wait
    for (auto& star : win.stars) {
        EXPECT_TRUE(shown(star));
        EXPECT_FLOAT_EQ(scaleOf(star), 1.0f);
    }
    EXPECT_TRUE(shown(win.videoBtn)) << "the lottery button pops in after the stars";
    EXPECT_FALSE(PrefManager::isWinHandShowed());
    seconds(0.1f);  // 1.15 s: the hand flag was marked at 1.1 s
    EXPECT_FALSE(shown(win.manBtn));
    EXPECT_TRUE(PrefManager::isWinHandShowed());
    EXPECT_FALSE(shown(win.hand)) << "the win dialog shows no hand";

    seconds(1.1f);  // 2.25 s: the character button came at 2.1 s
    EXPECT_TRUE(shown(win.manBtn));
    EXPECT_FALSE(shown(win.promoteBtn));
    EXPECT_TRUE(shown(win.timeGold));
    for (auto& button : levelButtons) EXPECT_FALSE(shown(button));

    seconds(0.35f);  // 2.6 s: the level buttons came at 2.5 s
    for (auto& button : levelButtons) {
        EXPECT_TRUE(shown(button));
        EXPECT_GT(scaleOf(button), 0.0f);
    }
    // At 2.6 s the level buttons are visible but still growing; the reveal is finished only once
    // they reach full size.
    EXPECT_FALSE(win.revealFinished());
    seconds(0.2f);
    EXPECT_TRUE(win.revealFinished());
    for (auto& button : levelButtons) EXPECT_FLOAT_EQ(scaleOf(button), 1.0f);
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 0.0f) << "the game stayed paused throughout";

    // One star sound for each of the three stars, but a single win sound for the whole dialog.
    EXPECT_EQ(audio->count(Kind::Effect, "star"), 3);
    EXPECT_EQ(audio->count(Kind::Effect, "win"), 1);
    EXPECT_EQ(audio->count(Kind::Effect, "popup"), 0);
}

TEST_F(DialogWinTest, TheLotteryButtonShakesUntilTheDialogGoes) {
    // With no stars to reveal, the lottery button is already there after 0.3 s.
    DialogWin& win = openWin(0);
    seconds(0.3f);
    ASSERT_TRUE(shown(win.videoBtn));
    fz::GameObject& lottery = *win.videoBtn;
    std::set<int> seen;  // scales met over two cycles, in hundredths
    // 1000 steps of 0.005 s make 5 s, sampled at every frame so that both extremes of the shake
    // are met.
    for (int i = 0; i < 1000; ++i) {
        seconds(kFrame);
        seen.insert(static_cast<int>(lottery.transform().localScale().x * 100.0f + 0.5f));
    }
    // The set is sorted, so its first and last entries are the smallest and largest scale: 0.80
    // and 1.10.
    EXPECT_EQ(*seen.begin(), 80);
    EXPECT_EQ(*seen.rbegin(), 110);

    // Destroyed without a Close, so the shake has to be stopped by the dialog going away. The
    // count covers every timer in the engine, not just this one.
    scene().destroy(&win.gameObject());
    frames(1);
    EXPECT_EQ(engine().system<fz::TimerSystem>().activeCount(), 0) << "no shake left behind";
}

TEST_F(DialogWinTest, TheButtonsGoWhereTheySay) {
    struct Case {
        const char* button;
        const char* scene;
    };
    // Scene names count from one: with level index 2, Retry reloads fall_3 and Next goes to
    // fall_4.
    for (Case c : {Case{"Panel/Next", "fall_4"}, Case{"Panel/Retry", "fall_3"},
                   Case{"Panel/Levels", "Level"}, Case{"Panel/Home", "Home"}}) {
        SCOPED_TRACE(c.button);
        // The scenes registered by the fixture build nothing, so after each scene change the cover
        // and the controller have to be made again.
        scene().createObject("Cover")->addComponent<SceneAnimCoverManager>();
        auto* dialogs = scene().createObject("Dialogs")->addComponent<DialogController>();
        dialogs->baseDialogs.resize(kDialogTypeCount);
        use(*dialogs, DialogType::win, "Prefabs/Dialogs/DialogWin");
        // Set back on each pass, so that a level change made by an earlier button cannot shift the
        // expected names.
        LevelManager::levelIndex = kLevel;
        DialogWin& win = openWin(3);
        revealAll();

        press(win, c.button);
        // Must be read before loadedScene(), which runs the frame that changes the scene and takes
        // the dialog with it.
        EXPECT_TRUE(win.isClosed()) << "closed just before the scene goes";
        EXPECT_FALSE(controller().IsDialogShowing());
        EXPECT_EQ(loadedScene(), c.scene);
        EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
    }
}

TEST_F(DialogWinTest, ButtonsOfDialogsTheSceneCannotOpenStayHiddenAndStoreNothing) {
    for (DialogType kind : {DialogType::lottery, DialogType::charactor}) {
        // An empty path leaves the controller with no template for that kind. Cleared before the
        // dialog opens, since the reveal decides which buttons appear.
        controller().baseDialogs[static_cast<size_t>(kind)].path.clear();
    }
    DialogWin& win = openWin(3);
    revealAll();
    EXPECT_FALSE(shown(win.videoBtn)) << "no lottery here";
    EXPECT_FALSE(shown(win.manBtn)) << "no character gallery here";
    EXPECT_TRUE(shown(win.nextBtn));
    // Called directly because the hidden button cannot be tapped. Even so, it must neither mark
    // the lottery as used nor close the win dialog.
    win.onVideoClick();
    EXPECT_FALSE(PrefManager::isLotteryUsed()) << "the free spin is not spent on nothing";
    EXPECT_EQ(currentKind(), DialogType::win);
    EXPECT_FALSE(win.isClosed());
}

TEST_F(DialogWinTest, TheBackKeyLeavesThePlayerInTheFinishedLevel) {
    DialogWin& win = openWin(2);
    revealAll();
    fz::Input::injectBackKey();
    frames(1);
    EXPECT_TRUE(win.isClosed());
    EXPECT_FLOAT_EQ(fz::Time::timeScale, 1.0f);
    // The test's own scene was not loaded by name, so the name stays empty unless a change took
    // place.
    EXPECT_EQ(engine().sceneManager().activeSceneName(), "") << "no scene change";
}

struct LotteryCase {
    const char* name;
    // Goes into freePrize_status: 1 keeps the lottery free for good, 0 allows a single free press.
    int freePrize;
    bool usedBefore;
    // Whether the ad mark shows before the press, which also decides whether that press plays a
    // video.
    bool wantVideoMarkAtStart;
    bool wantVideoMarkAfter;
    bool wantUsedAfter;
};

class DialogWinLottery : public DialogWinTest, public ::testing::WithParamInterface<LotteryCase> {};

TEST_P(DialogWinLottery, OpensTheLotteryFreeOnceThenBehindAVideo) {
    const LotteryCase& c = GetParam();
    RemoteConfig config;
    config.freePrize_status = c.freePrize;
    // Installed before the dialog opens, so that its first look at the button already uses these
    // values.
    RemoteConfig::resetForTests(config);
    if (c.usedBefore) PrefManager::setLotteryUsed();
    DialogWin& win = openWin(1);
    revealAll();
    EXPECT_EQ(shown(win.adIcon), c.wantVideoMarkAtStart);
    EXPECT_EQ(win.btnVideo->enabled(), c.wantVideoMarkAtStart);

    // The click runs every listener on the button. The video component must therefore be disabled
    // while the lottery is free, or a free press would play a video too.
    press(win, "Panel/Lottery");
    EXPECT_EQ(currentKind(), DialogType::lottery) << "opened over the win dialog";
    EXPECT_EQ(shown(win.adIcon), c.wantVideoMarkAfter);
    EXPECT_EQ(win.btnVideo->enabled(), c.wantVideoMarkAfter);
    EXPECT_EQ(PrefManager::isLotteryUsed(), c.wantUsedAfter);
    auto* video = dynamic_cast<test::WatchedVideoButton*>(win.btnVideo.get());
    ASSERT_NE(video, nullptr);
    // Depends on the mark before the press, not after: the one free press turns the mark on but
    // plays nothing itself.
    EXPECT_EQ(video->videos, c.wantVideoMarkAtStart ? 1 : 0) << "a video only when it costs one";
}

// TheOneFreePress starts without a mark, opens the lottery with 0 videos, and leaves the mark on
// for next time. AfterAWatchedVideo has the mark from the start and counts 1 video. AlwaysFree
// never gets a mark, even though the lottery is stored as used.
INSTANTIATE_TEST_SUITE_P(
    Presses, DialogWinLottery,
    ::testing::Values(LotteryCase{"AlwaysFree", 1, true, false, false, true},
                      LotteryCase{"TheOneFreePress", 0, false, false, true, true},
                      LotteryCase{"AfterAWatchedVideo", 0, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogWinTest, OffersThePromotedCharacterInListOrder) {
    RemoteConfig config;
    // Each entry is the level index that brings the offer at that position, and the stored show
    // count says which offer is next. Level 7 at count 0 brings nothing; level 2 raises the count
    // to 1; level 7 then matches and raises it to 2.
    config.promote_man_level = {2, 7};
    RemoteConfig::resetForTests(config);
    DialogWin::isHaveManPromote = [] { return true; };

    LevelManager::levelIndex = 7;
    openWin(3);
    EXPECT_EQ(PrefManager::getManPromoteShowCount(), 0) << "offer 1 waits for offer 0";
    EXPECT_EQ(currentKind(), DialogType::win);

    LevelManager::levelIndex = 2;
    DialogWin& second = openWin(3);
    EXPECT_EQ(PrefManager::getManPromoteShowCount(), 1);
    EXPECT_EQ(currentKind(), DialogType::limitedSkin);
    EXPECT_EQ(controller().current->from, "Auto");
    // Puts away the offer so that the win dialog's own buttons can be checked.
    controller().CloseCurrentDialog();
    revealAll();
    EXPECT_TRUE(shown(second.promoteBtn))
        << "the offer runs: its button instead of the character's";
    EXPECT_FALSE(shown(second.manBtn));
    // isHaveManPromote still returns true here, so the swap of the two buttons has to come from
    // the message itself.
    MessageManager::instance().Publish(Event::MAN_PROMOTE_COIN_UNLOCK);
    EXPECT_FALSE(shown(second.promoteBtn));
    EXPECT_TRUE(shown(second.manBtn));

    LevelManager::levelIndex = 7;
    openWin(3);
    EXPECT_EQ(PrefManager::getManPromoteShowCount(), 2);
    EXPECT_EQ(currentKind(), DialogType::limitedSkin);
}

TEST_F(DialogWinTest, TheCharacterAndPromotionButtonsOpenTheirDialogsOverIt) {
    // Replaces the notice templates of the fixture with the real dialogs, so that the casts below
    // can tell which class opened.
    use(controller(), DialogType::charactor, "Prefabs/Dialogs/DialogCharactor");
    use(controller(), DialogType::limitedSkin, "Prefabs/Dialogs/DialogLimitedSkin");
    ManStyleManager::resetForTests();
    DialogWin& win = openWin(3);
    revealAll();
    press(win, "Panel/Man");
    frames(1);
    EXPECT_NE(dynamic_cast<DialogCharactor*>(controller().current.get()), nullptr);
    EXPECT_FALSE(win.isClosed()) << "the gallery opens over the result";
    controller().CloseCurrentDialog();
    // Gives the closed gallery time to finish hiding before the win dialog is expected on top.
    seconds(0.5f);
    EXPECT_EQ(controller().current.get(), &win);

    // While the promotion runs, once offered, its button takes the character button's place.
    DialogWin::isHaveManPromote = &ManStyleManager::isHaveManPromote;
    // Both values are needed before opening: a begin time for the promotion to be running, and a
    // show count of 1 for it to have been offered.
    PrefManager::setManPromoteBeginTime();
    PrefManager::setManPromoteShowCount(1);
    DialogWin& again = openWin(3);
    revealAll();
    ASSERT_TRUE(shown(again.promoteBtn));
    press(again, "Panel/Promote");
    frames(1);
    EXPECT_NE(dynamic_cast<DialogLimitedSkin*>(controller().current.get()), nullptr);
    // The base fixture does not reset this manager, so its state would carry over into later
    // tests.
    ManStyleManager::resetForTests();
}

TEST_F(DialogWinTest, ThePromotedCharactersCelebrationNeedsItUnlocked) {
    // The locked case has to come first, because the unlock stays stored for the rest of the test.
    for (bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked);
        if (unlocked) PrefManager::setPromoteManUnlocked();
        std::set<int> chosen;
        // The effect is picked at random, so the dialog is opened often enough to meet each one.
        // If all four are equally likely, the chance that 60 openings miss one is about one in
        // eight million.
        for (int i = 0; i < 60; ++i) {
            DialogWin& win = openWin(1);
            int active = 0;
            for (size_t k = 0; k < win.manEffects.size(); ++k) {
                if (!win.manEffects[k]->activeSelf()) continue;
                ++active;
                chosen.insert(static_cast<int>(k));
            }
            // Whichever effect is picked, the others must be off.
            EXPECT_EQ(active, 1);
        }
        // The last effect is the promoted hero's own celebration.
        std::set<int> want = unlocked ? std::set<int>{0, 1, 2, 3} : std::set<int>{0, 1, 2};
        EXPECT_EQ(chosen, want);
    }
}

TEST_F(DialogWinTest, WithOneEffectAndNoUnlockTheOnlyEffectShows) {
    DialogWin& win = *dynamic_cast<DialogWin*>(controller().GetDialog(DialogType::win));
    // Trimmed between GetDialog and ShowDialog, before the dialog's start picks an effect. Leaving
    // out the last effect while it is locked would leave none of the one to choose from, so the
    // pick has to fall back to index 0.
    win.manEffects.resize(1);
    controller().ShowDialog(&win, DialogShow::REPLACE_CURRENT);
    frames(1);
    EXPECT_TRUE(win.manEffects[0]->activeSelf());
}

TEST_F(DialogWinTest, MissingStarsInTheTemplateStillBringTheButtons) {
    DialogWin& win = *dynamic_cast<DialogWin*>(controller().GetDialog(DialogType::win));
    // Three stars are earned but the template has only index 0, so the reveal has to step over the
    // missing ones and still reach the buttons.
    win.stars.resize(1);
    LevelAttempt::starCount = 3;
    // Created before the show so that messages logged during the reveal are captured.
    fz::LogCapture log;
    controller().ShowDialog(&win, DialogShow::REPLACE_CURRENT);
    seconds(3.0f);
    EXPECT_TRUE(log.contains("no star 1 to reveal"));
    EXPECT_TRUE(win.revealFinished());
    EXPECT_TRUE(shown(win.nextBtn));
}

class DialogWinScreenshot : public test::ResultDialogScreenshotTest {};

TEST_F(DialogWinScreenshot, IsAFinishedLevelCompleteDialog) {
    // Without a renderer there are no pixels to read, so the test is skipped rather than failed.
    if (!screen_.ready()) GTEST_SKIP() << "no headless renderer";
    PrefManager::setStar(0, 0, 3);
    PrefManager::setStar(0, 1, 2);
    LevelAttempt::starCount = 2;
    show(DialogType::win, DialogShow::REPLACE_CURRENT);
    // Lets the reveal finish first; the pixels below are those of the last frame drawn.
    frames(200);
    shot("dialog_win.png");

    // The sample points are fixed positions in the picture, counted from its top left, so a change
    // of layout or window size means picking them again.
    EXPECT_TRUE(golden(at(180, 480))) << "the first star, earned";
    EXPECT_TRUE(golden(at(360, 455))) << "the middle star, earned";
    EXPECT_TRUE(grey(at(540, 480))) << "the third star, empty";
    auto next = at(240, 930);
    // Green must exceed red by more than 40, which a grey or golden pixel would not do.
    EXPECT_GT(next.g, next.r + 40) << "the green next button";
}

}  // namespace
}  // namespace fizzle
