/*
 * Bursts a balloon that touches an object tagged as a thorn: the pop sound plays, then the scene
 * is told to destroy the balloon's object.
 */
#include "game/play/Balloon.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision2D.h"
#include "game/core/SoundManager.h"
#include "game/play/Constants.h"

namespace fizzle {

void Balloon::onCollisionEnter(const fz::Collision2D& collision) {
    // A balloon already being destroyed ignores further contacts, so it pops once.
    if (gameObject().isDestroying() || !collision.gameObject) return;
    if (!collision.gameObject->compareTag(Constants::Tag::Tag_Thorn)) return;
    SoundManager::Instance().playSound(SoundManager::Sound::ballon);
    gameObject().scene().destroy(&gameObject());
}

namespace {
const fz::ComponentRegistration<Balloon> registration("Balloon");
}  // namespace

}  // namespace fizzle
