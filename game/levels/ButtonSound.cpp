/*
 * Plays the button sound through the shared SoundManager on a click that ButtonBase passes on to
 * OnClick.
 */
#include "game/levels/ButtonSound.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/SoundManager.h"

namespace fizzle {

void ButtonSound::OnClick() {
    SoundManager::Instance().playSound(SoundManager::Sound::button);
}

namespace {
const fz::ComponentRegistration<ButtonSound> registration("ButtonSound");
}  // namespace

}  // namespace fizzle
