#include "app/ModuleLinks.h"

#include "game/ads/AdAssistant.h"
#include "game/characters/ManStyleManager.h"
#include "game/levels/ButtonGoToScene.h"
#include "game/rewards/DialogDailyReward.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogWin.h"
#include "game/ui/home/HomeController.h"

namespace fizzle::app {

void linkModules() {
    ButtonGoToScene::isDialogShowing = &DialogController::isAnyDialogShowing;
    HomeController::isDailyRewardDue = &DialogDailyReward::isShouldShow;
    DialogWin::isHaveManPromote = &ManStyleManager::isHaveManPromote;
    DialogWin::showInterstitial = [] {
        AdAssistant* ads = AdAssistant::Instance.get();
        if (!ads) return;
        ads->callBackInterstitialAd = [] {
            if (AdAssistant* a = AdAssistant::Instance.get()) a->RequestInterstitialAd();
        };
        ads->ShowInterstitialAd();
    };
}

}  // namespace fizzle::app
