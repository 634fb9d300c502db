/*
 * Polls the velocity of the object's own body each frame until it first rises fast enough, plays
 * one sound and then does nothing more.
 */
#include "game/play/springs/CatapultSound.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/SoundManager.h"

namespace fizzle {

void CatapultSound::start() {
    mine = gameObject().getComponent<fz::Rigidbody2D>();
    if (!mine)
        fz::logError("CatapultSound on '{}' needs a Rigidbody2D: it stays silent",
                     gameObject().name());
}

void CatapultSound::update() {
    if (soundPlayed) return;
    const fz::Rigidbody2D* body = mine.get();
    if (!body) return;
    fz::Vec2 v = body->velocity();
    // The speed is that of the whole vector, not of its upward part: with soundSpeed 5, a velocity
    // of (4, 3) has length 5 and sounds, though it rises at only 3.
    if (v.y <= 0.0f || v.length() < soundSpeed) return;
    soundPlayed = true;
    SoundManager::Instance().playSound(SoundManager::Sound::Catapult);
}

namespace {
const fz::ComponentRegistration<CatapultSound> registration("CatapultSound", [](auto& type) {
    type.field("soundSpeed", &CatapultSound::soundSpeed);
});
}  // namespace

}  // namespace fizzle
