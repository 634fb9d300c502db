#include "game/ads/AdAssistant.h"

#include <string_view>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/platform/ads/AdNetworkSettings.h"
#include "engine/platform/ads/MainThreadQueue.h"
#include "engine/platform/ads/SimulatedAdNetwork.h"
#include "engine/platform/device/Device.h"
#include "game/ads/AdOverlayPresenter.h"
#include "game/ads/AdRandom.h"
#include "game/ads/HouseAds.h"
#include "game/ads/MyInterstitialAdUI.h"
#include "game/ads/Utilities.h"
#include "game/core/PrefManager.h"
#include "game/ui/DialogController.h"

namespace fizzle {

namespace {

AdAssistant::Platform buildPlatform() {
    std::string_view name = fz::Device::platformName();
    if (name == "Android") return AdAssistant::Platform::Android;
    if (name == "iOS") return AdAssistant::Platform::IPhone;
    return AdAssistant::Platform::Other;
}

// Without a dialog controller the notice is only logged, and the caller carries on as if it had
// been shown.
void openNotice(DialogType type) {
    DialogController* controller = DialogController::instance.get();
    if (!controller) {
        fz::logError("no dialog controller to show the {} notice", dialogTypeName(type));
        return;
    }
    controller->ShowDialog(type, DialogShow::OVER_CURRENT);
}

}  // namespace

// Computed once at static initialisation; unitId reads it on each call, so a later change takes
// effect at the next request.
AdAssistant::Platform AdAssistant::platform = buildPlatform();

AdAssistant::AdAssistant() = default;

// The network goes first: its thread is joined before anything it reports to.
AdAssistant::~AdAssistant() {
    network_.reset();
}

void AdAssistant::awake() {
    Instance = this;
    const fz::AdNetworkSettings& settings = fz::AdNetworkSettings::current();
    // Seeded before start draws the first unit identifiers, so a fixed seed covers those draws
    // too.
    AdRandom::seed(settings.seed);
    if (!houseAds.empty()) {
        for (MyAd& ad : loadHouseAds(houseAds)) myAds.push_back(std::move(ad));
    }

    fz::MainThreadPoster mainThread = fz::Engine::current().system<fz::MainThreadQueue>().poster();
    auto network = std::make_unique<fz::SimulatedAdNetwork>(settings, mainThread);
    presenter_ = std::make_shared<AdOverlayPresenter>(overlayTemplate.path, bannerTemplate.path);
    network->setPresenter(presenter_);
    // The listener does nothing but post, so no member is touched on the network's thread. The
    // reference is resolved only when the posted task runs, and a null result drops the report.
    fz::Ref<AdAssistant> self(this);
    network->setListener([mainThread, self](const fz::AdEvent& event) {
        mainThread.post([self, event] {
            if (AdAssistant* assistant = self.get()) assistant->onAdEvent(event);
        });
    });
    network_ = std::move(network);
}

void AdAssistant::start() {
    if (hasConsent()) {
        startAds();
        return;
    }
    // Accepting the privacy notice moves on to the home screen: the ads start with it.
    fz::logInfo("ads wait for the player's consent");
    fz::SceneManager& scenes = gameObject().scene().engine().sceneManager();
    consentListener_ = scenes.addLoadedListener([this](const std::string&) {
        if (!started_ && hasConsent()) startAds();
    });
}

bool AdAssistant::hasConsent() {
    return PrefManager::getPrivacyPolicyKey() != 1;
}

void AdAssistant::startAds() {
    started_ = true;
    fz::MainThreadPoster mainThread = fz::Engine::current().system<fz::MainThreadQueue>().poster();
    network_->initialize(
        [mainThread] { mainThread.post([] { fz::logInfo("ad network initialised"); }); });
    RequestInterstitialAd();
    RequestRewardedAd();
    ShowBannerAd();
}

void AdAssistant::onDestroy() {
    if (consentListener_ != 0)
        gameObject().scene().engine().sceneManager().removeLoadedListener(consentListener_);
    network_.reset();
    if (Instance.get() == this) Instance.reset();
}

// Chooses the list by platform and type, then draws one entry uniformly: with three identifiers
// the index is 0, 1 or 2.
std::string AdAssistant::unitId(AdType type) const {
    const std::vector<std::string>* ids = nullptr;
    bool android = platform == Platform::Android;
    if (platform == Platform::Other) return {};
    switch (type) {
        case AdType::BannerAd:
            ids = android ? &androidBannerIds : &iosBannerIds;
            break;
        case AdType::InterstitialAd:
            ids = android ? &androidInterstitialIds : &iosInterstitialIds;
            break;
        case AdType::RewardedAd:
            ids = android ? &androidRewardedIds : &iosRewardedIds;
            break;
    }
    // An empty list must return here, because AdRandom::index needs a positive count.
    if (!ids || ids->empty()) return {};
    return (*ids)[AdRandom::index(static_cast<int>(ids->size()))];
}

// Empties the slot before calling, so a callback that arms the same slot again keeps its new value
// and cannot run itself twice.
void AdAssistant::runOnce(std::function<void()>& slot) {
    auto callback = std::move(slot);
    slot = nullptr;
    if (callback) callback();
}

void AdAssistant::ShowBannerAd() {
    isBannerAd = true;
    if (!network_ || !started_) return;
    if (bannerAd != 0 && isBannerAdLoaded) {
        network_->showBanner(bannerAd);
        return;
    }
    if (bannerAd != 0) network_->destroy(bannerAd);
    isBannerAdLoaded = false;
    bannerAd = network_->loadBanner(unitId(AdType::BannerAd));
}

void AdAssistant::showHouseBanner() {
    MyInterstitialAdUI* panel = myBannerAdUi.get();
    if (!panel || myAds.empty()) return;
    // The close handler holds a reference and not a bare this, since the panel is a separate
    // object and may call it after the assistant has gone.
    fz::Ref<AdAssistant> self(this);
    panel->SetMyAds(myAds);
    panel->SetCallbackClose([self] {
        if (AdAssistant* assistant = self.get()) assistant->hideHouseBanner();
    });
    panel->Load();
    panel->Show();
}

void AdAssistant::hideHouseBanner() {
    if (MyInterstitialAdUI* panel = myBannerAdUi.get()) panel->Hide();
}

void AdAssistant::RequestInterstitialAd() {
    if (!network_ || !started_) return;
    if (interstitialAd != 0) network_->destroy(interstitialAd);
    interstitialAd = network_->loadInterstitial(unitId(AdType::InterstitialAd));
}

void AdAssistant::ShowInterstitialAd() {
    if (!started_) {
        // No ad before consent, not even our own: whoever waits goes on at once.
        runOnce(callBackInterstitialAd);
        return;
    }
    if (network_ && interstitialAd != 0 && network_->isLoaded(interstitialAd)) {
        shownInterstitial_ = {interstitialAd, std::move(callBackInterstitialAd)};
        callBackInterstitialAd = nullptr;
        if (!network_->showInterstitial(interstitialAd)) {
            // Nothing went on screen: whoever waits goes on now, not at a report that may
            // never come.
            runOnce(std::exchange(shownInterstitial_, {}).callback);
        }
        return;
    }
    MyInterstitialAdUI* panel = myInterstitialAdUi.get();
    if (!panel || myAds.empty()) {
        // Nothing can stand in: whoever waits for the interstitial goes on at once.
        fz::logInfo("no interstitial and no house ad to show");
        runOnce(callBackInterstitialAd);
        return;
    }
    if (isBannerAd && bannerAd != 0 && network_) network_->hideBanner(bannerAd);
    fz::Ref<AdAssistant> self(this);
    panel->SetMyAds(myAds);
    panel->SetCallbackClose([self] {
        if (AdAssistant* assistant = self.get()) assistant->HideMyInterstitialAd();
    });
    panel->Load();
    panel->Show();
    houseInterstitialHold_ = fz::TimeHold::take();
}

void AdAssistant::HideMyInterstitialAd() {
    houseInterstitialHold_.release();
    if (isBannerAd) ShowBannerAd();
    runOnce(callBackInterstitialAd);
    if (MyInterstitialAdUI* panel = myInterstitialAdUi.get()) panel->Hide();
}

void AdAssistant::RequestRewardedAd() {
    if (!network_ || !started_) return;
    if (rewardedAd != 0) network_->destroy(rewardedAd);
    rewardedAd = network_->loadRewardedVideo(unitId(AdType::RewardedAd));
}

void AdAssistant::ShowRewardedAd() {
    if (!started_) {
        fz::logInfo("no video before the player's consent");
        return;
    }
    if (!Utilities::IsInternetAvailable()) {
        openNotice(DialogType::noInternet);
        return;
    }
    if (network_ && rewardedAd != 0 && network_->isLoaded(rewardedAd)) {
        shownVideo_ = {rewardedAd, std::move(callBackRewardedAd)};
        callBackRewardedAd = nullptr;
        if (!network_->showRewardedVideo(rewardedAd)) {
            // Nothing watched, nothing paid: the request stays armed for the next try, which
            // gets a fresh video.
            callBackRewardedAd = std::exchange(shownVideo_, {}).callback;
            RequestRewardedAd();
        }
        return;
    }
    openNotice(DialogType::videoLoading);
    RequestRewardedAd();
}

// Compares each report with the ids held now. Say interstitial 5 was shown and 7 has since been
// requested: Closed for 5 runs the callback stored with it, FailedToLoad for 7 runs the one
// waiting in the slot, and FailedToLoad for 5 runs nothing.
void AdAssistant::onAdEvent(const fz::AdEvent& event) {
    fz::logInfo("{} ad {}{}{}", fz::adFormatName(event.format), fz::adEventKindName(event.kind),
                event.message.empty() ? "" : ": ", event.message);
    using Kind = fz::AdEventKind;
    switch (event.format) {
        case fz::AdFormat::Banner:
            // A load result of a banner since replaced is stale.
            if (event.ad != bannerAd) return;
            // The house banner fills the gap: a failed load opens it and the next successful load
            // hides it.
            if (event.kind == Kind::Loaded) {
                isBannerAdLoaded = true;
                hideHouseBanner();
            } else if (event.kind == Kind::FailedToLoad) {
                isBannerAdLoaded = false;
                showHouseBanner();
            }
            return;
        case fz::AdFormat::Interstitial:
            // The shown interstitial is over: closed, or it never went on screen.
            if ((event.kind == Kind::Closed || event.kind == Kind::FailedToShow) &&
                event.ad == shownInterstitial_.ad && event.ad != 0) {
                // The record is reset first, so FailedToShow and Closed arriving for the same ad
                // run the callback once.
                runOnce(std::exchange(shownInterstitial_, {}).callback);
            }
            // The current one failed to load: nothing will come to end the wait. A late
            // failure of one already replaced says nothing about the current one.
            if (event.kind == Kind::FailedToLoad && event.ad == interstitialAd) {
                runOnce(callBackInterstitialAd);
            }
            return;
        case fz::AdFormat::RewardedVideo:
            // A finished video leaves the record's id at 0, so the second test keeps a report with
            // id 0 from matching an empty record.
            if (event.ad != shownVideo_.ad || event.ad == 0) {
                // The current video failing to show leaves nothing to show: load another.
                if (event.kind == Kind::FailedToShow && event.ad == rewardedAd) RequestRewardedAd();
                return;  // a stale or repeated report of a video already done with
            }
            // Earning the reward empties the record, so the Closed that follows for the same video
            // returns above and does not arm the request again.
            if (event.kind == Kind::RewardEarned) {
                fz::logInfo("reward earned: {} {}", event.reward.type, event.reward.amount);
                runOnce(std::exchange(shownVideo_, {}).callback);
            } else if (event.kind == Kind::Closed || event.kind == Kind::FailedToShow) {
                // Over without its reward: nothing is paid, and the request stays armed (as
                // before the show) unless a later one replaced it.
                Shown ended = std::exchange(shownVideo_, {});
                if (!callBackRewardedAd) callBackRewardedAd = std::move(ended.callback);
                if (event.kind == Kind::FailedToShow && event.ad == rewardedAd) RequestRewardedAd();
            }
            return;
    }
}

namespace {

// Ties the field names used in scene files to members. myAds is not among them; awake adds to it
// from houseAds.
const fz::ComponentRegistration<AdAssistant> registration("AdAssistant", [](auto& type) {
    type.field("myBannerAdUi", &AdAssistant::myBannerAdUi)
        .field("myInterstitialAdUi", &AdAssistant::myInterstitialAdUi)
        .field("houseAds", &AdAssistant::houseAds)
        .field("androidAppId", &AdAssistant::androidAppId)
        .field("iosAppId", &AdAssistant::iosAppId)
        .field("androidBannerIds", &AdAssistant::androidBannerIds)
        .field("androidInterstitialIds", &AdAssistant::androidInterstitialIds)
        .field("androidRewardedIds", &AdAssistant::androidRewardedIds)
        .field("iosBannerIds", &AdAssistant::iosBannerIds)
        .field("iosInterstitialIds", &AdAssistant::iosInterstitialIds)
        .field("iosRewardedIds", &AdAssistant::iosRewardedIds)
        .field("overlayTemplate", &AdAssistant::overlayTemplate)
        .field("bannerTemplate", &AdAssistant::bannerTemplate);
});

}  // namespace

}  // namespace fizzle
