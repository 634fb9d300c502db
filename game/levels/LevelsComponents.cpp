/*
 * Adds the scene-flow components to the registry the caller passes in, under the type and field
 * names that scene files use.
 */
#include "game/levels/LevelsComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "game/levels/BaseController.h"
#include "game/levels/ButtonGoToScene.h"
#include "game/levels/ButtonSound.h"
#include "game/levels/DontDestroy.h"
#include "game/levels/SceneAnimCoverManager.h"

namespace fizzle {

void registerLevelsComponents(fz::ComponentRegistry& registry) {
    registry.add<SceneAnimCoverManager>("SceneAnimCoverManager")
        .field("coverAnim", &SceneAnimCoverManager::coverAnim);
    // Kept in a variable because BaseController::addFields adds the fields to it.
    auto controller = registry.add<BaseController>("BaseController");
    BaseController::addFields(controller);
    registry.add<DontDestroy>("DontDestroy");
    registry.add<ButtonSound>("ButtonSound");
    // These names match the static registration in ButtonGoToScene.cpp; change both together.
    registry.add<ButtonGoToScene>("ButtonGoToScene")
        .field("scene", &ButtonGoToScene::scene)
        .field("acceptKeyBack", &ButtonGoToScene::acceptKeyBack);
}

}  // namespace fizzle
