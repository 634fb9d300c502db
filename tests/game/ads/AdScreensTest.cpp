/*
 * Checks by sampled pixels that full-screen ads and banners cover the game and that the sky shows
 * again after they close. Each test skips without a headless renderer, starts the wrapper, shows
 * an ad, steps a few frames so it is drawn, then samples points and saves a picture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/MyInterstitialAdUI.h"
#include "tests/game/ads/AdsTestScene.h"
#include "tests/support/screen/HeadlessScreen.h"

namespace fizzle {
namespace {

// The ads as the player sees them, drawn headless over a sky-blue game. The pictures go to
// $FIZZLE_SCREENSHOT_DIR when set (to look at), else to a temporary folder.
class AdScreensTest : public test::AdsTest {
protected:
    // Screen pixels, origin lower-left.
    bool isGameSky(int x, int y) {
        auto [r, g, b] = screen_.pixelAt({static_cast<float>(x), static_cast<float>(y)});
        // Each channel may differ from the sky colour by up to 7, so red passes from 133 to 147.
        return std::abs(r - 140) < 8 && std::abs(g - 199) < 8 && std::abs(b - 232) < 8;
    }
    void shoot(const char* name) { EXPECT_FALSE(screen_.save(name).empty()) << name; }

    // As a member of the derived class it is destroyed before the base fixture's destructor clears
    // the scene.
    fz::test::HeadlessScreen screen_{engine()};
};

TEST_F(AdScreensTest, AFullScreenAdCoversTheGameUntilItCloses) {
    if (!screen_.ready()) GTEST_SKIP() << "no headless renderer";
    AdAssistant& ads = startAds();
    // (20, 600) lies clear of the banner and (360, 40) inside it, so the pair tells a banner from
    // a full-screen ad.
    EXPECT_TRUE(isGameSky(20, 600));
    EXPECT_FALSE(isGameSky(360, 40)) << "the banner at the bottom";

    ads.callBackRewardedAd = [] {};
    ads.ShowRewardedAd();
    frames(3);
    ASSERT_NE(scene().findObjectOfType<AdOverlay>(), nullptr);
    EXPECT_FALSE(isGameSky(20, 600));
    EXPECT_FALSE(isGameSky(700, 1260));
    shoot("ad_video.png");
    watch();
    EXPECT_TRUE(isGameSky(20, 600));
}

TEST_F(AdScreensTest, TheHouseAdsStandInForTheNetwork) {
    if (!screen_.ready()) GTEST_SKIP() << "no headless renderer";
    // Set before startAds, whose first loads must already fail for the house banner to appear.
    settings().fillRate = 0.0f;
    AdAssistant& ads = startAds();
    EXPECT_FALSE(isGameSky(360, 40)) << "the house banner";
    shoot("ad_house_banner.png");

    ads.ShowInterstitialAd();
    frames(2);
    EXPECT_FALSE(isGameSky(20, 600));
    shoot("ad_house_interstitial.png");
    ads.myInterstitialAdUi->Close();
    frames(2);
    EXPECT_TRUE(isGameSky(20, 600));
}

}  // namespace
}  // namespace fizzle
