/*
 * Draws the ads into a headless window and samples single pixels to tell whether the game's sky or
 * an ad is on top. The fixture creates the window, then a renderer on it, hands the renderer to
 * the engine's render queue and sets up a camera with a sky-blue background. The tests show an ad,
 * step frames so it is drawn, sample and save a picture, then close the ad and look for the sky
 * again.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/platform/window/HeadlessWindow.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/MyInterstitialAdUI.h"
#include "tests/game/ads/AdsTestScene.h"

namespace fizzle {
namespace {

// The ads as the player sees them, drawn headless over a sky-blue game. The pictures go to
// $FIZZLE_SCREENSHOT_DIR when set (to look at), else to a temporary folder.
class AdScreensTest : public test::AdsTest {
protected:
    // If no window can be made, renderer_ stays null and the tests skip on that.
    AdScreensTest() {
        window_ = fz::HeadlessWindow::create();
        if (!window_) return;
        renderer_ = std::make_unique<fz::Renderer2D>(*window_);
        engine().system<fz::RenderQueue>().setRenderer(renderer_.get());
        fz::GameObject* cameraObject = scene().createObject("Main Camera");
        cameraObject->setTag(fz::Camera::kMainCameraTag);
        auto* camera = cameraObject->addComponent<fz::Camera>();
        camera->setOrthographicSize(8.0f);
        camera->setBackgroundColor({0.55f, 0.78f, 0.91f, 1.0f});
    }
    ~AdScreensTest() override {
        // The queue holds a plain pointer, so it lets go of the renderer before the renderer is
        // destroyed. The renderer in turn goes before the window it was built on.
        if (auto* queue = engine().findSystem<fz::RenderQueue>()) queue->setRenderer(nullptr);
        scene().destroyAll();
        renderer_.reset();
        window_.reset();
        fz::Sprite::clearCache();
        fz::Screen::reset();
    }
    // Screen pixels, origin lower-left.
    bool isGameSky(int x, int y) {
        std::uint32_t p = 0;
        // SDL counts rows from the top, so y is flipped: with a height of 1280, y = 40 reads row
        // 1239. The final 4 in the read is the pitch, the bytes in a row of one ARGB pixel.
        SDL_Rect one{x, fz::Screen::kReferenceHeight - 1 - y, 1, 1};
        SDL_RenderReadPixels(renderer_->sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        int r = p >> 16 & 0xff, g = p >> 8 & 0xff, b = p & 0xff;
        // The background's 0.55, 0.78 and 0.91 come to about 140, 199 and 232 out of 255; a
        // difference of up to 7 in each channel is accepted.
        return std::abs(r - 140) < 8 && std::abs(g - 199) < 8 && std::abs(b - 232) < 8;
    }
    void shoot(const char* name) {
        std::filesystem::path dir = temp_.path();
        if (const char* wanted = std::getenv("FIZZLE_SCREENSHOT_DIR")) dir = wanted;
        EXPECT_TRUE(window_->saveScreenshot(dir / name));
    }

    std::unique_ptr<fz::HeadlessWindow> window_;
    std::unique_ptr<fz::Renderer2D> renderer_;
    fz::test::TempDir temp_;
};

TEST_F(AdScreensTest, AFullScreenAdCoversTheGameUntilItCloses) {
    if (!renderer_) GTEST_SKIP() << "no headless renderer";
    AdAssistant& ads = startAds();
    EXPECT_TRUE(isGameSky(20, 600));
    EXPECT_FALSE(isGameSky(360, 40)) << "the banner at the bottom";

    ads.callBackRewardedAd = [] {};
    ads.ShowRewardedAd();
    // Three frames are well inside the video, which lasts 0.5 seconds or 30 frames, so the overlay
    // is still up when sampled.
    frames(3);
    ASSERT_NE(scene().findObjectOfType<AdOverlay>(), nullptr);
    EXPECT_FALSE(isGameSky(20, 600));
    EXPECT_FALSE(isGameSky(700, 1260));
    shoot("ad_video.png");
    watch();
    EXPECT_TRUE(isGameSky(20, 600));
}

TEST_F(AdScreensTest, TheHouseAdsStandInForTheNetwork) {
    if (!renderer_) GTEST_SKIP() << "no headless renderer";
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
