#include <gtest/gtest.h>

#include <string>

#include "engine/platform/ads/AdNetworkSettings.h"
#include "game/ads/AdAssistant.h"
#include "game/ads/ButtonVideo.h"
#include "game/ads/MyInterstitialAdUI.h"
#include "game/ui/settings/DialogShop.h"
#include "tests/game/ads/AdsTestScene.h"
#include "tests/game/ui/DialogProbe.h"

namespace fizzle {
namespace {

using Event = MessageManager::Event;

// The shipped wrapper over a stand-in network that misbehaves, in lockstep with the frames so
// that every late report lands on a known frame.
class AdFaultsTest : public test::AdsTest, public test::DialogProbe {
protected:
    static constexpr float kLoadSeconds = 0.1f;

    AdFaultsTest() {
        settings().lockstep = true;
        settings().loadDelaySeconds = kLoadSeconds;
        auto& dialogs = *DialogController::instance;
        dialogs.baseDialogs[static_cast<size_t>(DialogType::shop)].path =
            "Prefabs/Dialogs/DialogShop";
    }

    void useFaults(const std::string& modes) {
        ASSERT_EQ(fz::applyAdFaults(settings(), modes), "") << modes;
    }
    // Started, with the first loads finished and reported however slow the network is.
    AdAssistant& start() {
        AdAssistant& ads = startAds();
        play(kLoadSeconds);
        return ads;
    }
    // Game frames covering s seconds plus the longest a slow network holds a report.
    void play(float s) { frames(static_cast<int>(s * 60.0f) + fz::kSlowReportFrames + 4); }
    void watchVideo() { play(settings().videoSeconds + kLoadSeconds); }

    DialogShop& openShop() {
        Dialog* shop = DialogController::instance->GetDialog(DialogType::shop, "");
        DialogController::instance->ShowDialog(shop, DialogShow::OVER_CURRENT);
        frames(1);
        return dynamic_cast<DialogShop&>(*shop);
    }
};

struct FaultCase {
    const char* faults;
    bool pays;  // a press of the video button earns its reward
};

class AdFaultsShopTest : public AdFaultsTest, public testing::WithParamInterface<FaultCase> {};

// The shop's own video button on the shipped shop: each press pays 400 coins when its video
// is watched to the end, once, and nothing otherwise, whatever the network does; the presses
// after a fault work as the first did.
TEST_P(AdFaultsShopTest, EachWatchedVideoPaysOnceAndNothingElsePays) {
    useFaults(GetParam().faults);
    start();
    DialogShop& shop = openShop();
    int perVideo = GetParam().pays ? DialogShop::kVideoCoins : 0;
    for (int round = 1; round <= 2; ++round) {
        press(shop, "Panel/Watch");
        watchVideo();
        // A press that met no loaded video (after a failure) asked for one; the next gets it.
        if (PrefManager::getCoin() < round * perVideo) {
            press(shop, "Panel/Watch");
            watchVideo();
        }
        EXPECT_EQ(PrefManager::getCoin(), round * perVideo) << "after video " << round;
    }
    play(1.0f);
    EXPECT_EQ(PrefManager::getCoin(), 2 * perVideo) << "nothing arrives later";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AdFaultsShopTest,
    testing::Values(FaultCase{"none", true}, FaultCase{"slow", true}, FaultCase{"duplicate", true},
                    FaultCase{"slow,duplicate", true}, FaultCase{"late-load-failure", true},
                    FaultCase{"never-loads", false}, FaultCase{"fail-on-show", false},
                    FaultCase{"no-reward", false}, FaultCase{"no-reward,duplicate,slow", false}),
    [](const auto& info) {
        std::string name = info.param.faults;
        for (char& c : name) {
            if (c == '-' || c == ',') c = '_';
        }
        return name;
    });

// A reward reported late belongs to the press whose video was watched, not to a press made
// in the meantime: the hint asked for after the shop's video was over gets nothing from it.
TEST_F(AdFaultsTest, ALateRewardPaysThePressWhoseVideoWasWatched) {
    useFaults("slow,duplicate");
    AdAssistant& ads = start();
    test::EventProbe hints(Event::ADS_HINT);
    DialogShop& shop = openShop();

    press(shop, "Panel/Watch");
    frames(static_cast<int>(settings().videoSeconds * 60.0f) + 4);  // over, reward not yet in
    ASSERT_EQ(PrefManager::getCoin(), 0);
    auto* hint = scene().createObject("HintVideo")->addComponent<ButtonVideo>();
    hint->VideoFrom = Event::ADS_HINT;
    hint->click();
    play(kLoadSeconds);

    EXPECT_EQ(PrefManager::getCoin(), DialogShop::kVideoCoins);
    EXPECT_EQ(hints.count(), 0);
    EXPECT_TRUE(ads.callBackRewardedAd) << "the hint's request waits for its own video";
}

// The screen that asked is gone when the late reward comes: nothing is paid to it or to the
// next screen, and nothing crashes.
TEST_F(AdFaultsTest, ARewardAfterTheAskingScreenHasGoneIsDroppedSafely) {
    useFaults("slow");
    start();
    DialogShop& first = openShop();
    press(first, "Panel/Watch");
    frames(static_cast<int>(settings().videoSeconds * 60.0f) + 4);
    scene().destroy(&first.gameObject());
    frames(1);
    play(kLoadSeconds);
    EXPECT_EQ(PrefManager::getCoin(), 0);

    DialogShop& second = openShop();
    play(1.0f);
    EXPECT_EQ(PrefManager::getCoin(), 0) << "the next shop is not paid for the earlier video";
    press(second, "Panel/Watch");
    watchVideo();
    EXPECT_EQ(PrefManager::getCoin(), DialogShop::kVideoCoins);
}

// An interstitial replaced while it loaded reports, late, that it failed: the wait for its
// replacement (here a house ad on screen) goes on until the player closes that house ad.
TEST_F(AdFaultsTest, ALateLoadFailureOfAReplacedInterstitialDoesNotEndTheNextWait) {
    useFaults("late-load-failure,slow");
    settings().loadDelaySeconds = 1.0f;  // the replacement still loads when the failure comes
    AdAssistant& ads = startAds();
    play(1.0f);
    ASSERT_TRUE(network().isLoaded(ads.interstitialAd));

    int firstOver = 0, secondOver = 0;
    ads.callBackInterstitialAd = [&] {
        ++firstOver;
        AdAssistant::Instance->RequestInterstitialAd();
    };
    ads.ShowInterstitialAd();
    play(settings().interstitialSeconds);
    ASSERT_EQ(firstOver, 1);
    ASSERT_FALSE(network().isLoaded(ads.interstitialAd)) << "the replacement still loads";

    ads.callBackInterstitialAd = [&] { ++secondOver; };
    ads.ShowInterstitialAd();  // the house ad stands in
    ASSERT_TRUE(ads.myInterstitialAdUi->gameObject().activeSelf());
    play(0.0f);  // the replaced one's failure has come in
    ASSERT_FALSE(network().isLoaded(ads.interstitialAd)) << "the replacement still loads";
    EXPECT_EQ(secondOver, 0) << "still waiting for the house ad to close";

    ads.myInterstitialAdUi->Close();
    frames(2);
    EXPECT_EQ(secondOver, 1);
    EXPECT_EQ(firstOver, 1);
}

// A repeated or late close of an interstitial runs the wait it ended, once, and never a wait
// armed after it.
TEST_F(AdFaultsTest, ARepeatedInterstitialCloseEndsOnlyItsOwnWait) {
    useFaults("slow,duplicate");
    AdAssistant& ads = start();
    ASSERT_TRUE(network().isLoaded(ads.interstitialAd));
    int firstOver = 0, secondOver = 0;
    ads.callBackInterstitialAd = [&] { ++firstOver; };
    ads.ShowInterstitialAd();
    frames(static_cast<int>(settings().interstitialSeconds * 60.0f) + 4);  // closed, unreported
    ads.callBackInterstitialAd = [&] { ++secondOver; };
    play(0.0f);
    EXPECT_EQ(firstOver, 1);
    EXPECT_EQ(secondOver, 0);
    EXPECT_TRUE(ads.callBackInterstitialAd) << "the later wait is still armed";
}

}  // namespace
}  // namespace fizzle
