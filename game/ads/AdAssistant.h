#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/ads/AdNetwork.h"
#include "game/ads/AdType.h"
#include "game/ads/MyAd.h"

namespace fizzle {

class AdOverlayPresenter;
class MyInterstitialAdUI;

// The game's one contact with the ad network: keeps a banner at the bottom of the screen, an
// interstitial and a rewarded video loaded, and stands in our own house ads when the network
// has none. Lives on the keep-alive object; every scene reaches it through Instance.
//
// Nothing is asked of the network, and no house ad shown, until the player has given consent
// to the privacy notice; the ads start at the first scene change after that.
//
// The network reports on a thread of its own; every report is handed to the main thread and
// handled at the start of the next frame, before it touches a callback, a dialog, the banner
// or the event bus.
class AdAssistant : public fz::Behaviour {
public:
    enum class Platform { Android, IPhone, Other };

    // The live ad wrapper, set on creation.
    static inline fz::Ref<AdAssistant> Instance;
    // Which unit identifier lists apply; the build's platform unless a test says otherwise.
    static Platform platform;

    // Settings.
    fz::Ref<MyInterstitialAdUI> myBannerAdUi;
    fz::Ref<MyInterstitialAdUI> myInterstitialAdUi;
    std::vector<MyAd> myAds;
    std::string houseAds;  // a house ads resource, added to myAds on creation
    std::string androidAppId;
    std::string iosAppId;
    std::vector<std::string> androidBannerIds;
    std::vector<std::string> androidInterstitialIds;
    std::vector<std::string> androidRewardedIds;
    std::vector<std::string> iosBannerIds;
    std::vector<std::string> iosInterstitialIds;
    std::vector<std::string> iosRewardedIds;
    // Where the network's own full-screen ads and banner are shown.
    fz::TemplateRef overlayTemplate{"Prefabs/Ads/AdOverlay"};
    fz::TemplateRef bannerTemplate{"Prefabs/Ads/AdBanner"};

    // One-shot slots: arm, then show. Arming replaces what was there.
    std::function<void()> callBackInterstitialAd;  // the interstitial is over
    std::function<void()> callBackRewardedAd;      // the video has earned its reward

    fz::AdId bannerAd = 0;
    fz::AdId interstitialAd = 0;
    fz::AdId rewardedAd = 0;
    bool isBannerAd = false;        // the game wants a banner on screen
    bool isBannerAdLoaded = false;  // the network banner has loaded

    AdAssistant();
    ~AdAssistant() override;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Shows the loaded interstitial, or else the house interstitial; callBackInterstitialAd
    // runs once when it is over.
    void ShowInterstitialAd();
    void RequestInterstitialAd();
    // Without a connection: the noInternet notice. Not loaded: the videoLoading notice and a
    // new load. Otherwise the video; callBackRewardedAd runs once if it is watched to the end.
    void ShowRewardedAd();
    void RequestRewardedAd();
    void ShowBannerAd();
    // The house interstitial's close: the banner comes back and the callback runs.
    void HideMyInterstitialAd();

    // A unit identifier of the type for this platform, drawn anew each time; empty elsewhere.
    std::string unitId(AdType type) const;
    // Main thread: one report of the network.
    void onAdEvent(const fz::AdEvent& event);

    fz::AdNetwork* network() const { return network_.get(); }
    // A rewarded video is on screen, or it has gone and its report (reward earned or not) is
    // still to come: what is offered beside the video waits for that result.
    bool isRewardedVideoPending() const { return shownVideo_.ad != 0; }

private:
    // A callback taken from its slot when its ad went on screen: only that ad's reports run it,
    // so a late or repeated report of an earlier ad never pays for a later request.
    struct Shown {
        fz::AdId ad = 0;
        std::function<void()> callback;
    };

    // The privacy notice's consent is stored.
    static bool hasConsent();
    // Initialises the network and asks for the first ads.
    void startAds();
    void showHouseBanner();
    void hideHouseBanner();
    static void runOnce(std::function<void()>& slot);
    static void runOnce(std::function<void()>&& callback) { runOnce(callback); }

    bool started_ = false;
    int consentListener_ = 0;
    Shown shownInterstitial_;
    Shown shownVideo_;
    // Game time stands still while the house interstitial is up, as under a network ad.
    fz::TimeHold houseInterstitialHold_;
    std::shared_ptr<AdOverlayPresenter> presenter_;
    std::unique_ptr<fz::AdNetwork> network_;
};

}  // namespace fizzle
