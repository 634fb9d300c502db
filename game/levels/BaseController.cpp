/*
 * Sets up what scenes share as a controller wakes: a keep-alive object, held in a static reference
 * so later controllers reuse it, and the background music.
 */
#include "game/levels/BaseController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"

namespace fizzle {

void BaseController::awake() {
    ensureKeepAlive();
    if (enableSound) applyBackgroundMusic();
}

void BaseController::ensureKeepAlive() {
    if (dontDestroyInstance) return;
    if (dontDestroyTemplate.empty()) {
        fz::logError("{}: no keep-alive template to make the scene services from",
                     gameObject().name());
        return;
    }
    // Logged by the loader when the template is missing; the next controller tries again.
    dontDestroyInstance =
        fz::SceneLoader::instantiate(gameObject().scene(), dontDestroyTemplate.path, {0, 0});
}

// Applied in both directions, so a scene entered with music turned off also stops what an earlier
// scene started.
void BaseController::applyBackgroundMusic() {
    if (PrefManager::isBgMusiceEnable()) {
        SoundManager::Instance().playBg();
    } else {
        SoundManager::Instance().stopBg();
    }
}

namespace {
// Going through addFields() keeps the scene keys the same for this type and for subclasses that
// call it.
const fz::ComponentRegistration<BaseController> registration("BaseController", [](auto& type) {
    BaseController::addFields(type);
});
}  // namespace

}  // namespace fizzle
