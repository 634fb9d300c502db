#include "game/play/Water.h"

#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/Collider2D.h"
#include "game/core/SoundManager.h"
#include "game/play/Constants.h"
#include "game/play/GameController.h"

namespace fizzle {

void Water::start() {
    float y = transform().position().y;
    // On game time: the water is what the hero must reach, so a pause, a hint's wait or the
    // scene cover must not move it on.
    fz::Tween::moveY(gameObject(), y + kBobHeight, kBobSeconds)
        .useScaledTime()
        .ease(fz::Ease::Linear)
        .delay(delay)
        .loops(-1, fz::LoopType::Yoyo);
}

void Water::onTriggerEnter(fz::Collider2D& other) {
    if (failed || finish) return;
    fz::GameObject& part = other.gameObject();
    if (!part.compareTag(Constants::Tag::Tag_Man)) return;
    // Set before the win is reported, because other parts of the hero can enter the trigger right
    // after the first.
    finish = true;
    if (auto* controller = gameObject().scene().findObjectOfType<GameController>())
        controller->onLevelComplete();
    if (!particleTemplate.empty())
        fz::instantiate(particleTemplate.path, part.transform().position());
    SoundManager::Instance().playSound(SoundManager::Sound::jumpinwater);
}

namespace {
const fz::ComponentRegistration<Water> registration("Water", [](auto& type) {
    type.field("particleTemplate", &Water::particleTemplate).field("delay", &Water::delay);
});
}  // namespace

}  // namespace fizzle
