#include "app/Registration.h"

#include "engine/anim/AnimComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdsComponents.h"
#include "game/levels/ButtonGoToScene.h"
#include "game/levels/LevelsComponents.h"
#include "game/localization/LocalizationComponents.h"
#include "game/ui/DialogController.h"
#include "game/ui/UiGameComponents.h"

namespace fizzle::app {

void registerAllComponents() {
    auto& registry = fz::ComponentRegistry::global();
    fz::registerAnimComponents(registry);
    fz::registerPhysicsComponents(registry);
    fz::registerRenderComponents();
    fz::registerUiComponents(registry);
    registerLevelsComponents(registry);
    registerLocalizationComponents(registry);
    registerUiGameComponents(registry);
    registerAdsComponents(registry);
    // Scene buttons sit below the dialogs in the module order, so the link is made here.
    ButtonGoToScene::isDialogShowing = &DialogController::isAnyDialogShowing;
}

}  // namespace fizzle::app
