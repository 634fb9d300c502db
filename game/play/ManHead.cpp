/*
 * Turns two physics events on the head into the outcome of the level: a broken joint makes the
 * hero explode, and a rain particle reports the win to the GameController. The flags failed and
 * finish guard the rain path alone. A joint break is acted on whatever they hold.
 */
#include "game/play/ManHead.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/SoundManager.h"
#include "game/play/Constants.h"
#include "game/play/GameController.h"
#include "game/play/Man.h"

namespace fizzle {

void ManHead::onJointBreak(fz::Joint2D&) {
    Man* hero = gameObject().getComponentInParent<Man>();
    // A head that has no Man on itself or above it falls back to a search of the whole scene.
    if (!hero) hero = gameObject().scene().findObjectOfType<Man>();
    if (hero) hero->explode();
}

void ManHead::onParticleCollision(fz::GameObject& particleSystem) {
    if (failed || finish || !particleSystem.compareTag(Constants::Tag::Tag_RAIN)) return;
    // Set before the controller is called, so later rain particles stop at the check above and the
    // win is reported once.
    finish = true;
    if (auto* controller = gameObject().scene().findObjectOfType<GameController>())
        controller->onLevelComplete();
    SoundManager::Instance().playSound(SoundManager::Sound::rain);
}

namespace {
// The member is the base's; naming its type lets it convert to a member of the head.
const fz::ComponentRegistration<ManHead> registration("ManHead", [](auto& type) {
    type.template field<std::vector<fz::Ref<fz::GameObject>>>("hingeConnectToMe",
                                                              &ManHead::hingeConnectToMe);
});
}  // namespace

}  // namespace fizzle
