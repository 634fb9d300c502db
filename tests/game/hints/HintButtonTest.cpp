#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/platform/ads/AdNetworkSettings.h"
#include "engine/platform/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdAssistant.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/hints/Hint.h"
#include "game/hints/HintUI.h"
#include "game/levels/LevelManager.h"
#include "tests/game/hints/HintButtonScene.h"

namespace fizzle::test {
namespace {

class HintButtonFlowTest : public HintButtonTest {
protected:
    // Clicks the UI button instead of calling onHint(), so the wiring between the two is tested as
    // well. A hidden button fails here, because a player couldn't press it.
    void press() {
        HintUI* hint = button();
        ASSERT_NE(hint, nullptr);
        ASSERT_TRUE(hint->gameObject().activeInHierarchy());
        hint->getComponent<fz::Button>()->click();
    }
    Hint* hudCounter() { return button()->hintNum->getComponent<Hint>(); }
    std::string shownCount() { return hudCounter()->hintTxt->text(); }
    // An empty reference counts as inactive, and an object under a hidden parent does too.
    bool active(const fz::Ref<fz::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
};

TEST_F(HintButtonFlowTest, TheBadgesTellHowTheNextHintIsPaid) {
    struct Case {
        int passed;
        int hints;
        int status;
        bool videoBadge;
        bool countBadge;
    };
    // The number of levels passed is looked at first: with 0 passed, five stored hints still show
    // the free state. From 2 passed on, the stored count decides between the video badge (none
    // left) and the count badge.
    const Case cases[] = {
        {0, 5, HintUI::kStatusFree, false, false},  // fewer passed than level_hint_free (2)
        {1, 0, HintUI::kStatusFree, false, false}, {2, 0, HintUI::kStatusVideo, true, false},
        {2, 3, HintUI::kStatusCount, false, true}, {9, 1, HintUI::kStatusCount, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.passed << " passed, " << c.hints << " hints");
        setProgress(c.passed, c.hints);
        // Each case loads the level anew, so the button works out its badges from the progress
        // just stored.
        play(1);
        HintUI* hint = button();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->status, c.status);
        EXPECT_EQ(active(hint->hintVideo), c.videoBadge);
        EXPECT_EQ(active(hint->hintNum), c.countBadge);
        EXPECT_EQ(hint->hintTxt->text(), "HINT");
        if (c.countBadge) {
            EXPECT_EQ(shownCount(), std::to_string(c.hints));
        }
    }
}

TEST_F(HintButtonFlowTest, AStoredHintIsSpentOnceAndTheLevelIsWonByItsReplay) {
    setProgress(2, 2);
    HintHelper::autoplay = true;
    play(1);
    ASSERT_FALSE(replaying());

    press();
    // Without a guard this second press would take the count from 1 to 0 before the reload
    // finishes.
    press();  // while the level is on its way back: neither paid nor asked again
    EXPECT_EQ(PrefManager::getHintCount(), 1);
    EXPECT_EQ(hintSounds(), 0) << "a spend plays no gain sound";

    settleLoad();
    ASSERT_TRUE(replaying());
    EXPECT_EQ(PrefManager::getHintCount(), 1);
    EXPECT_EQ(shownCount(), "1");
    EXPECT_TRUE(runUntilWon(30.0f));
}

TEST_F(HintButtonFlowTest, TheLastHintSpentSwitchesToTheVideoBadge) {
    setProgress(2, 1);
    play(1);
    press();
    EXPECT_EQ(PrefManager::getHintCount(), 0);
    // The status changes right at the press, before the reload. The checks after settleLoad() then
    // look at a new button, which has to reach the same badge from the stored 0.
    EXPECT_EQ(button()->status, HintUI::kStatusVideo);
    EXPECT_TRUE(active(button()->hintVideo));
    EXPECT_FALSE(active(button()->hintNum));
    settleLoad();
    ASSERT_TRUE(replaying());
    EXPECT_TRUE(active(button()->hintVideo));
}

TEST_F(HintButtonFlowTest, TheTutorialLevelHasNoHintButtonAndChargesNothing) {
    setProgress(2, 3);
    play(0);
    ASSERT_NE(button(), nullptr);
    EXPECT_FALSE(button()->gameObject().activeInHierarchy());
    // Called directly because press() insists on a visible button. Even so, no hint may be spent
    // and no reload started.
    button()->onHint();
    frames(2);
    EXPECT_EQ(PrefManager::getHintCount(), 3);
    EXPECT_FALSE(SceneAnimCoverManager::isChangingScene());
}

TEST_F(HintButtonFlowTest, ARepeatedStartDrawsAttentionToTheButtonOutsideAReplay) {
    struct Case {
        const char* what;
        int sameLevelCount;
        int passed;
        bool inReplay;
        bool hand;
        bool shakes;
    };
    // The hand and the shake exclude each other, with the border between 15 and 16 levels passed.
    // Two repeats are needed for either, and a replay suppresses both even after three.
    const Case cases[] = {
        {"second start", 1, 3, false, false, false},
        {"third start, newer player", 2, 15, false, true, false},
        {"third start, seasoned player", 2, 16, false, false, true},
        {"during a replay", 3, 3, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setProgress(c.passed, 1);
        HintHelper::reloadFromHintClick = c.inReplay;
        LevelManager::sectionIndex = 0;
        LevelManager::levelIndex = 1;
        // Set by hand because loadNow() is called directly here. It has to be in place before the
        // load, as the button decides at its start.
        LevelManager::sameLevelCount = c.sameLevelCount;  // as the level catalog counts starts
        ASSERT_TRUE(engine().sceneManager().loadNow("fall_2"));
        bool scaled = false;
        for (int i = 0; i < 20; ++i) {
            frames(1);
            // The shake is short, so each of the 20 frames is sampled and a single dip below 0.99
            // is enough. Looking just at the end could miss it.
            if (button()->transform().localScale().x < 0.99f) scaled = true;
        }
        EXPECT_EQ(active(button()->hintUseHand), c.hand);
        EXPECT_EQ(scaled, c.shakes);
    }
}

// Behind the scene cover nobody sees the button: its first shake waits for the cover to lift.
TEST_F(HintButtonFlowTest, TheAttentionShakeStartsOnceTheSceneCoverHasLifted) {
    setProgress(16, 1);
    LevelManager::sectionIndex = 0;
    LevelManager::levelIndex = 1;
    ASSERT_TRUE(engine().sceneManager().loadNow("fall_1"));
    frames(2);
    LevelManager::sameLevelCount = 2;
    SceneAnimCoverManager::request("fall_2");
    int coveredFrames = 0;
    for (; SceneAnimCoverManager::isCovering() && coveredFrames < 120; ++coveredFrames) {
        frames(1);
        if (HintUI* hint = button()) {
            EXPECT_FLOAT_EQ(hint->transform().localScale().x, 1.0f);
        }
    }
    EXPECT_GT(coveredFrames, 20) << "the cover closed and lifted";
    bool scaled = false;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        if (button()->transform().localScale().x < 0.99f) scaled = true;
    }
    EXPECT_TRUE(scaled);
}

TEST_F(HintButtonFlowTest, WithNoneLeftAWatchedVideoPaysForTheReplay) {
    setProgress(2, 0);
    HintHelper::autoplay = true;
    play(1);
    EventProbe videos(MessageManager::Event::ADS_HINT);

    press();
    // 0.2 s is well inside the 0.5 s video, so neither the reward nor the reload may have happened
    // yet.
    seconds(0.2f);
    EXPECT_FALSE(SceneAnimCoverManager::isChangingScene()) << "nothing before the video ends";
    EXPECT_EQ(videos.count(), 0);
    // Waits the full video length plus a margin, counted from here, so that the reward has surely
    // been reported.
    seconds(fz::AdNetworkSettings::current().videoSeconds + 0.5f);
    EXPECT_EQ(videos.count(), 1);

    settleLoad();
    ASSERT_TRUE(replaying());
    // The video paid for this replay; the stored count is unchanged.
    EXPECT_EQ(PrefManager::getHintCount(), 0);
    EXPECT_TRUE(runUntilWon(30.0f));
}

// In the developer's edit mode a hint is free whatever the badge says: no video, no charge.
TEST_F(HintButtonFlowTest, InEditModeAPressThatWouldAskForAVideoShowsNoneAndChargesNothing) {
    setProgress(2, 0);
    play(1);
    ASSERT_EQ(button()->status, HintUI::kStatusVideo);
    HintHelper::openEdit = true;
    EventProbe videos(MessageManager::Event::ADS_HINT);

    press();
    EXPECT_FALSE(AdAssistant::Instance->isRewardedVideoPending()) << "no video on screen";
    EXPECT_FALSE(AdAssistant::Instance->callBackRewardedAd) << "none armed";
    settleLoad();
    EXPECT_EQ(videos.count(), 0);
    EXPECT_TRUE(replaying()) << "the hint was given";
    EXPECT_EQ(PrefManager::getHintCount(), 0);
}

TEST_F(HintButtonFlowTest, AVideoClosedEarlyOrUnavailableGivesNothing) {
    struct Case {
        const char* what;
        bool online;
        fz::AdCompletion completion;
        std::optional<DialogType> notice;  // shown over the level
    };
    const Case cases[] = {
        {"closed early", true, fz::AdCompletion::CloseEarly, std::nullopt},
        {"offline", false, fz::AdCompletion::WatchToEnd, DialogType::noInternet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fz::AdNetworkSettings::current().completion = c.completion;
        // The level loads online in both cases, and the connection is cut afterwards. This also
        // undoes the offline state left by an earlier case.
        fz::Device::setNetworkReachable(true);
        setProgress(2, 0);
        play(1);
        fz::Device::setNetworkReachable(c.online);
        EventProbe videos(MessageManager::Event::ADS_HINT);

        press();
        seconds(fz::AdNetworkSettings::current().videoSeconds + 1.0f);
        EXPECT_EQ(videos.count(), 0);
        if (c.notice) {
            EXPECT_TRUE(dialogShowing(*c.notice));
        }
        // No reward means no replay: the level keeps running, whether the video was cut short or
        // never started.
        EXPECT_FALSE(SceneAnimCoverManager::isChangingScene());
        EXPECT_FALSE(replaying());
        EXPECT_EQ(PrefManager::getHintCount(), 0);
    }
}

TEST_F(HintButtonFlowTest, ANotLoadedVideoShowsTheLoadingNotice) {
    // With a fill rate of 0 no ad request is answered with a video. It has to be set before
    // play(), or a video could already be loaded by the time of the press.
    fz::AdNetworkSettings::current().fillRate = 0.0f;
    setProgress(2, 0);
    play(1);
    press();
    frames(2);
    EXPECT_TRUE(dialogShowing(DialogType::videoLoading));
    EXPECT_FALSE(SceneAnimCoverManager::isChangingScene());
}

TEST_F(HintButtonFlowTest, HintsGainedElsewhereRaiseEveryCounter) {
    setProgress(2, 1);
    play(1);
    // A second counter, as a reward screen shows one.
    fz::GameObject* second = fz::instantiate("Prefabs/Hints/HintCounter", {0.0f, 0.0f});
    ASSERT_NE(second, nullptr);
    // The new counter gets a frame to start and take over the stored number before its text is
    // read.
    frames(1);
    Hint* other = second->getComponent<Hint>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->hintTxt->text(), "1");
    EXPECT_EQ(shownCount(), "1");

    // The preference changes at once, from 1 to 4, while the two texts count up over the following
    // frames. Each counter plays its own gain sound, hence two.
    Hint::updateHint(3, "dailyReward");
    EXPECT_EQ(PrefManager::getHintCount(), 4);
    EXPECT_EQ(hintSounds(), 2) << "each counter celebrates its gain";
    frames(3);
    EXPECT_GT(hudCounter()->icon->transform().localScale().x, 1.0f) << "the badge pulses";
    EXPECT_GT(other->icon->transform().localScale().x, 1.0f);
    // Waits out count, pulse and settling together, after which the icon must be back at its exact
    // scale of 1.
    seconds(Hint::kCountTime + Hint::kPulseTime + Hint::kSettleTime);
    EXPECT_EQ(shownCount(), "4");
    EXPECT_EQ(other->hintTxt->text(), "4");
    EXPECT_FLOAT_EQ(other->icon->transform().localScale().x, 1.0f);

    Hint::updateHint(-1, "Use");
    frames(3);
    // Three frames is 0.05 s, too early for the count down from 4 to have arrived.
    EXPECT_NE(other->hintTxt->text(), "3") << "counts, does not jump";
    seconds(Hint::kCountTime + 0.1f);
    EXPECT_EQ(shownCount(), "3");
    EXPECT_EQ(other->hintTxt->text(), "3");
    EXPECT_EQ(hintSounds(), 2) << "a decrease only counts down";
}

TEST_F(HintButtonFlowTest, AGainSwitchesAVideoButtonToTheCountAtOnce) {
    setProgress(2, 0);
    play(1);
    ASSERT_EQ(button()->status, HintUI::kStatusVideo);
    Hint::updateHint(2, "Lottery");
    // Checked without stepping a frame: the button reacts within updateHint() itself. Its counter
    // has only just become visible, so the text gets one frame before it is read.
    EXPECT_EQ(button()->status, HintUI::kStatusCount);
    EXPECT_TRUE(active(button()->hintNum));
    EXPECT_FALSE(active(button()->hintVideo));
    frames(1);
    EXPECT_EQ(shownCount(), "2");
}

TEST_F(HintButtonFlowTest, SpendingMoreThanIsStoredLeavesNone) {
    setProgress(2, 1);
    // 1 - 3 would be -2; the stored count stops at 0. No level is loaded here, so the update must
    // also work without a counter on screen.
    Hint::updateHint(-3, "Use");
    EXPECT_EQ(PrefManager::getHintCount(), 0);
}

}  // namespace
}  // namespace fizzle::test
