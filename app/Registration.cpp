/*
 * Fills the one global component table, the engine's groups first and the game's after them. Once
 * the table is complete, linkModules() sets the static hooks through which level buttons and the
 * win dialog ask about open dialogs, character styles and ads. The hooks are plain functions or
 * lambdas that capture nothing, so they hold on to no object and look up what they need when
 * called.
 */
#include "app/Registration.h"

#include "engine/anim/AnimComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdAssistant.h"
#include "game/ads/AdsComponents.h"
#include "game/characters/CharactersComponents.h"
#include "game/characters/ManStyleManager.h"
#include "game/hints/HintsComponents.h"
#include "game/levels/ButtonGoToScene.h"
#include "game/localization/LocalizationComponents.h"
#include "game/play/HeroComponents.h"
#include "game/play/PlayComponents.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogWin.h"
#include "game/ui/ResultDialogsComponents.h"
#include "game/ui/UiGameComponents.h"

namespace fizzle::app {

namespace {

// Lower modules reach higher ones through seams; this is where they are joined.
void linkModules() {
    ButtonGoToScene::isDialogShowing = &DialogController::isAnyDialogShowing;
    DialogWin::isHaveManPromote = &ManStyleManager::isHaveManPromote;
    DialogWin::showInterstitial = [] {
        AdAssistant* ads = AdAssistant::Instance.get();
        if (!ads) return;
        // Looks the assistant up again instead of capturing `ads`, which may be gone by the time
        // the callback runs. It is set before the ad is shown, so it is in place however early the
        // ad ends.
        ads->callBackInterstitialAd = [] {
            if (AdAssistant* a = AdAssistant::Instance.get()) a->RequestInterstitialAd();
        };
        ads->ShowInterstitialAd();
    };
}

}  // namespace

void registerAllComponents() {
    auto& registry = fz::ComponentRegistry::global();
    fz::registerAnimComponents(registry);
    fz::registerPhysicsComponents(registry);
    fz::registerRenderComponents();
    fz::registerUiComponents(registry);
    registerLocalizationComponents(registry);
    registerUiGameComponents(registry);
    registerResultDialogsComponents(registry);
    registerAdsComponents(registry);
    registerCharactersComponents(registry);
    registerHeroComponents(registry);
    registerPlayComponents(registry);
    registerHintsComponents(registry);
    linkModules();
}

}  // namespace fizzle::app
