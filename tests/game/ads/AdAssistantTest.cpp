#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdAssistant.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/ButtonVideo.h"
#include "game/ads/MyInterstitialAdUI.h"
#include "tests/game/ads/AdsTestScene.h"

namespace fizzle {
namespace {

using Event = MessageManager::Event;

class AdAssistantTest : public test::AdsTest {
protected:
    // Makes a new button object on each call, so two calls give two independent buttons that share
    // the wrapper's one rewarded slot.
    ButtonVideo& videoButton(Event event) {
        auto* button = scene().createObject("Video")->addComponent<ButtonVideo>();
        button->VideoFrom = event;
        return *button;
    }
    AdOverlay* overlay() { return scene().findObjectOfType<AdOverlay>(); }
    MyInterstitialAdUI& houseInterstitial(AdAssistant& ads) { return *ads.myInterstitialAdUi; }
};

// Before the privacy notice is accepted nothing is asked of the network and no ad shows, not
// even our own; the scene change that follows consent starts them.
TEST_F(AdAssistantTest, NoAdIsAskedForOrShownBeforeConsent) {
    fz::SceneManager::registerBuilder("Home", [](fz::Scene&) {});
    fz::GameObject* object = fz::instantiate("Prefabs/Ads/AdAssistant", {0.0f, 0.0f});
    ASSERT_NE(object, nullptr);
    scene().setDontDestroyOnLoad(*object);
    frames(1);
    settle();
    AdAssistant& ads = *AdAssistant::Instance;
    EXPECT_EQ(ads.bannerAd, 0u);
    EXPECT_EQ(ads.interstitialAd, 0u);
    EXPECT_EQ(ads.rewardedAd, 0u);
    bool over = false;
    ads.callBackInterstitialAd = [&over] { over = true; };
    ads.ShowInterstitialAd();
    frames(1);
    EXPECT_TRUE(over) << "whoever waits for an ad goes on";
    EXPECT_FALSE(houseInterstitial(ads).gameObject().activeSelf());
    EXPECT_EQ(overlay(), nullptr);

    PrefManager::setPrivacyPolicyAccepted();
    ASSERT_TRUE(engine().sceneManager().loadNow("Home"));
    settle();
    EXPECT_NE(ads.bannerAd, 0u);
    EXPECT_NE(ads.interstitialAd, 0u);
    EXPECT_NE(ads.rewardedAd, 0u);
}

TEST_F(AdAssistantTest, AVideoButtonWithTheNetworkOffOpensTheNoticeAndPublishesNothing) {
    AdAssistant& ads = startAds();
    test::EventProbe coins(Event::ADS_ADD_COINS);
    // Goes offline only after startAds, so the first video has already been requested while online
    // and what stops the press is the network check.
    fz::Device::setNetworkReachable(false);

    videoButton(Event::ADS_ADD_COINS).click();
    settle();

    EXPECT_TRUE(noticeShowing(DialogType::noInternet));
    EXPECT_EQ(overlay(), nullptr) << "no video shown";
    EXPECT_EQ(coins.count(), 0);
    EXPECT_TRUE(ads.callBackRewardedAd) << "the slot stays armed";
}

TEST_F(AdAssistantTest, AVideoNotYetLoadedOpensTheLoadingNoticeAndLoadsAnother) {
    // Must come before startAds: a fill rate of 0 leaves the very first load without an ad. The
    // request still gets a nonzero id, which is how the test can later tell a new request from the
    // failed one.
    settings().fillRate = 0.0f;
    AdAssistant& ads = startAds();
    test::EventProbe coins(Event::ADS_ADD_COINS);
    fz::AdId failed = ads.rewardedAd;
    ASSERT_NE(failed, 0u);
    EXPECT_FALSE(network().isLoaded(failed));

    videoButton(Event::ADS_ADD_COINS).click();
    settle();

    EXPECT_TRUE(noticeShowing(DialogType::videoLoading));
    EXPECT_NE(ads.rewardedAd, failed) << "a new load was asked for";
    EXPECT_EQ(coins.count(), 0);
}

TEST_F(AdAssistantTest, AWatchedVideoPublishesTheButtonsEventOnTheMainThread) {
    AdAssistant& ads = startAds();
    test::EventProbe coins(Event::ADS_ADD_COINS);
    fz::AdId shown = ads.rewardedAd;
    ASSERT_TRUE(network().isLoaded(shown));

    videoButton(Event::ADS_ADD_COINS).click();
    // One frame puts the video on screen but is far from its end: at 60 frames a second the 0.5
    // second video takes 30.
    frames(1);
    ASSERT_NE(overlay(), nullptr) << "the video is on screen";
    EXPECT_EQ(coins.count(), 0) << "nothing before the end";
    watch();

    EXPECT_EQ(overlay(), nullptr);
    // Asserted, not just expected, because the next line reads threads[0]. The test's own thread
    // steps the frames, so it is the main thread the publish has to come on.
    ASSERT_EQ(coins.count(), 1);
    EXPECT_EQ(coins.threads[0], std::this_thread::get_id());
    EXPECT_FALSE(ads.callBackRewardedAd) << "run once and cleared";
    EXPECT_NE(ads.rewardedAd, shown) << "the button's callback loads the next video";
    EXPECT_TRUE(network().isLoaded(ads.rewardedAd));
}

// Covers two ways of ending early. In the first round the viewer would watch to the end, but the
// close button is clicked after 2 of about 30 frames; in the second the network closes the video
// by itself.
TEST_F(AdAssistantTest, AVideoClosedBeforeItsEndPaysNothing) {
    for (bool byPlayer : {true, false}) {
        settings().completion =
            byPlayer ? fz::AdCompletion::WatchToEnd : fz::AdCompletion::CloseEarly;
        AdAssistant& ads = startAds();
        test::EventProbe coins(Event::ADS_ADD_COINS);

        videoButton(Event::ADS_ADD_COINS).click();
        frames(2);
        ASSERT_NE(overlay(), nullptr);
        if (byPlayer) overlay()->closeButton->click();
        watch();

        EXPECT_EQ(overlay(), nullptr);
        EXPECT_EQ(coins.count(), 0) << (byPlayer ? "closed by the player" : "closed early");
        EXPECT_TRUE(ads.callBackRewardedAd) << "the slot stays armed";
        // Removes this round's wrapper and steps a frame, so that the next round's startAds begins
        // with a wrapper and slot of its own.
        scene().destroy(&ads.gameObject());
        frames(1);
    }
}

// The wrapper holds one rewarded callback, so the second press replaces the first one's. Both
// presses are made offline, which arms the slot without playing the loaded video.
TEST_F(AdAssistantTest, OfTwoButtonsPressedBeforeAVideoPlaysOnlyTheSecondIsPublished) {
    AdAssistant& ads = startAds();
    test::EventProbe first(Event::ADS_DAILY_REWARD);
    test::EventProbe second(Event::ADS_LOTTERY);
    fz::Device::setNetworkReachable(false);
    videoButton(Event::ADS_DAILY_REWARD).click();
    videoButton(Event::ADS_LOTTERY).click();
    settle();
    fz::Device::setNetworkReachable(true);

    // Called directly rather than by a third button, which would put its own callback in the slot
    // and hide which of the two presses had survived.
    ads.ShowRewardedAd();  // the video that was loaded all along
    watch();

    EXPECT_EQ(first.count(), 0);
    EXPECT_EQ(second.count(), 1);
}

TEST_F(AdAssistantTest, WithoutAnInterstitialTheHouseAdStandsInUntilThePlayerClosesIt) {
    settings().fillRate = 0.0f;
    AdAssistant& ads = startAds();
    MyInterstitialAdUI& house = houseInterstitial(ads);
    ASSERT_FALSE(house.gameObject().activeSelf());
    int runs = 0;
    ads.callBackInterstitialAd = [&] { ++runs; };

    ads.ShowInterstitialAd();
    // 30 frames are half a second, twice the 0.25 seconds a simulated interstitial lasts. A house
    // ad that ended on a timer of that length would have run the callback by now.
    frames(30);
    settle();

    ASSERT_TRUE(house.gameObject().activeSelf());
    ASSERT_NE(house.shownAd(), nullptr);
    EXPECT_EQ(house.titleText->text(), house.shownAd()->title);
    EXPECT_EQ(house.link, house.shownAd()->link);
    EXPECT_EQ(runs, 0) << "waits for the player";

    house.closeButton->click();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(house.gameObject().activeSelf());
    // A second Close on the hidden ad must not run the callback again.
    house.Close();
    settle();
    EXPECT_EQ(runs, 1) << "once";
}

TEST_F(AdAssistantTest, AHouseInterstitialHidesTheNetworkBannerUntilItCloses) {
    AdAssistant& ads = startAds();
    // Looks the banner up afresh each time and counts a missing object as not on screen, so it
    // holds whether the banner is removed or just deactivated.
    auto bannerOnScreen = [&] {
        fz::GameObject* banner = scene().find("AdBanner");
        return banner && banner->activeInHierarchy();
    };
    ASSERT_TRUE(ads.isBannerAdLoaded);
    ASSERT_TRUE(bannerOnScreen());
    EXPECT_FALSE(ads.myBannerAdUi->gameObject().activeSelf()) << "no house banner needed";

    // The network's interstitial first; its close runs the callback, which loads no other.
    int networkRuns = 0;
    ads.callBackInterstitialAd = [&] { ++networkRuns; };
    ads.ShowInterstitialAd();
    frames(1);
    EXPECT_NE(overlay(), nullptr);
    watch();
    EXPECT_EQ(networkRuns, 1);

    int houseRuns = 0;
    ads.callBackInterstitialAd = [&] { ++houseRuns; };
    // The first interstitial is used up and the counting callback requested no replacement, so
    // this call falls to the house ad.
    ads.ShowInterstitialAd();
    settle();
    EXPECT_TRUE(houseInterstitial(ads).gameObject().activeSelf());
    EXPECT_FALSE(bannerOnScreen());

    houseInterstitial(ads).Close();
    settle();
    EXPECT_EQ(houseRuns, 1);
    EXPECT_TRUE(bannerOnScreen());
}

TEST_F(AdAssistantTest, AFailedBannerIsReplacedByTheHouseBanner) {
    settings().fillRate = 0.0f;
    AdAssistant& ads = startAds();
    MyInterstitialAdUI& banner = *ads.myBannerAdUi;
    EXPECT_FALSE(ads.isBannerAdLoaded);
    ASSERT_TRUE(banner.gameObject().activeSelf());
    ASSERT_NE(banner.shownAd(), nullptr);

    std::vector<std::string> opened;
    fz::Device::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    banner.callToActionButton->click();
    // The opener captures a local vector by reference, so it is taken out before that vector goes
    // out of scope.
    fz::Device::setUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{banner.shownAd()->link}));

    banner.closeButton->click();
    EXPECT_FALSE(banner.gameObject().activeSelf());
}

TEST_F(AdAssistantTest, AnInterstitialThatCannotBeShownStillRunsTheCallback) {
    settings().completion = fz::AdCompletion::FailToShow;
    AdAssistant& ads = startAds();
    // Makes sure an ad is loaded, so the test exercises a failure to show and not the house ad
    // that stands in for a missing one.
    ASSERT_TRUE(network().isLoaded(ads.interstitialAd));
    int runs = 0;
    ads.callBackInterstitialAd = [&] { ++runs; };
    ads.ShowInterstitialAd();
    settle();
    EXPECT_EQ(runs, 1) << "the caller does not wait for a close that never comes";
}

TEST_F(AdAssistantTest, UnitIdentifiersComeFromThePlatformsList) {
    AdAssistant& ads = startAds();
    ads.androidRewardedIds = {"android-a", "android-b"};
    ads.iosRewardedIds = {"ios-a"};
    // The platform is static and outlives this wrapper, so it is put back before the checks;
    // otherwise later tests would run with the last value set here.
    AdAssistant::Platform saved = AdAssistant::platform;
    AdAssistant::platform = AdAssistant::Platform::Android;
    std::string android = ads.unitId(AdType::RewardedAd);
    AdAssistant::platform = AdAssistant::Platform::IPhone;
    std::string ios = ads.unitId(AdType::RewardedAd);
    std::string iosBanner = ads.unitId(AdType::BannerAd);
    AdAssistant::platform = AdAssistant::Platform::Other;
    std::string other = ads.unitId(AdType::RewardedAd);
    AdAssistant::platform = saved;

    EXPECT_TRUE(android == "android-a" || android == "android-b") << android;
    EXPECT_EQ(ios, "ios-a");
    EXPECT_EQ(iosBanner, "") << "an empty list";
    EXPECT_EQ(other, "");
}

}  // namespace
}  // namespace fizzle
