#include "game/levels/ButtonSound.h"

#include "game/core/SoundManager.h"

namespace fizzle {

void ButtonSound::OnClick() {
    SoundManager::Instance().playSound(SoundManager::Sound::button);
}

}  // namespace fizzle
