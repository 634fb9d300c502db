#include "app/ModuleLinks.h"

#include "game/ads/AdAssistant.h"
#include "game/characters/ManStyleManager.h"
#include "game/levels/ButtonGoToScene.h"
#include "game/play/GameController.h"
#include "game/rewards/DialogDailyReward.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogWin.h"
#include "game/ui/characters/CharactorItemVideo.h"
#include "game/ui/characters/ManUnlockTipManager.h"
#include "game/ui/home/HomeController.h"

namespace fizzle::app {

void linkModules() {
    ButtonGoToScene::isDialogShowing = &DialogController::isAnyDialogShowing;
    HomeController::isDailyRewardDue = &DialogDailyReward::isShouldShow;
    DialogWin::isHaveManPromote = &ManStyleManager::isHaveManPromote;
    Dialog::isRewardedVideoPending = [] {
        AdAssistant* ads = AdAssistant::Instance.get();
        return ads && ads->isRewardedVideoPending();
    };
    DialogWin::showInterstitial = [] {
        AdAssistant* ads = AdAssistant::Instance.get();
        if (!ads) return;
        ads->callBackInterstitialAd = [] {
            if (AdAssistant* a = AdAssistant::Instance.get()) a->RequestInterstitialAd();
        };
        ads->ShowInterstitialAd();
    };
    // The level start announces a queued unlock; a video character's item plays its rewarded
    // video through the ad wrapper.
    GameController::showManUnlockTip = [] { ManUnlockTipManager::ensure().showManUnlockTip(); };
    CharactorItemVideo::showRewardedVideo = [](std::function<void()> onReward) {
        AdAssistant* ads = AdAssistant::Instance.get();
        if (!ads) return;
        ads->callBackRewardedAd = [onReward = std::move(onReward)] {
            if (AdAssistant* a = AdAssistant::Instance.get()) a->RequestRewardedAd();
            onReward();
        };
        ads->ShowRewardedAd();
    };
}

}  // namespace fizzle::app
