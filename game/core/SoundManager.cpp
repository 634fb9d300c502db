/*
 * Plays effects and background music through two audio sources on one lasting scene object, which
 * Instance() creates when there is none. Effects are looked up in a cache by enum value and
 * overlap on one source; the music has its own source, so stopping it leaves effects alone.
 */
#include "game/core/SoundManager.h"

#include <array>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/platform/audio/Audio.h"
#include "game/core/PrefManager.h"

namespace fizzle {

namespace {

// Indexed by the enum's value, so the order must match it. A name left out at the end would still
// compile, as an empty string.
constexpr std::array<std::string_view, SoundManager::SoundLength> kSoundNames{
    "boom",      "button", "jumpinwater", "star",     "ballon",  "popup",    "characterunlock",
    "freeprize", "coins",  "hints",       "rewardx3", "rain",    "redClick", "win",
    "fail",      "bubble", "spring",      "Switch",   "Catapult"};

}  // namespace

std::string SoundManager::soundName(Sound sound) {
    auto index = static_cast<int32_t>(sound);
    if (index < 0 || index >= SoundLength) return "Sound(" + std::to_string(index) + ")";
    return std::string(kSoundNames[index]);
}

fz::Ref<SoundManager>& SoundManager::instance() {
    static fz::Ref<SoundManager> current;
    return current;
}

SoundManager& SoundManager::Instance() {
    fz::Ref<SoundManager>& current = instance();
    // A manager already being destroyed counts as absent, so a new one takes its place.
    if (current && !current->isDestroying()) return *current;
    fz::Scene& scene = fz::Engine::current().scene();
    fz::GameObject* object = scene.createObject("SoundManager");
    scene.setDontDestroyOnLoad(*object);
    SoundManager* manager = object->addComponent<SoundManager>();
    current = manager;
    manager->audioSource = object->addComponent<fz::AudioSource>();
    manager->bgAudioSource = object->addComponent<fz::AudioSource>();
    return *manager;
}

void SoundManager::playSound(Sound sound) {
    if (!PrefManager::isSoundEnable()) return;
    auto [cached, isNew] = soundCache.try_emplace(sound);
    if (isNew) cached->second = fz::Audio::loadClip("Audio/" + soundName(sound));
    if (cached->second && audioSource) audioSource->playOneShot(*cached->second);
}

void SoundManager::setMusicEnabled(bool enabled) {
    // playBg() does not look at this setting, so other callers must check it themselves.
    PrefManager::setBgMusiceEnable(enabled);
    if (enabled) {
        playBg();
    } else {
        stopBg();
    }
}

void SoundManager::playBg() {
    std::optional<fz::AudioClip> clip = getBgClip();
    if (!bgAudioSource) return;
    // Both tests matter: a stopped source holding the same clip must start again, and a different
    // clip must replace the one playing.
    if (bgAudioSource->isPlaying() && bgAudioSource->clip() == clip) return;
    bgAudioSource->stop();
    bgAudioSource->setClip(clip);
    bgAudioSource->setLoop(true);
    bgAudioSource->play();
}

void SoundManager::stopBg() {
    if (bgAudioSource) bgAudioSource->stop();
}

std::optional<fz::AudioClip> SoundManager::getBgClip() {
    // The flag is separate because an empty bg_gameplay may also mean the load found nothing,
    // which must not be retried on each call.
    if (!bgLoaded_) {
        bg_gameplay = fz::Audio::loadClip("Audio/bg_gameplay");
        bgLoaded_ = true;
    }
    return bg_gameplay;
}

}  // namespace fizzle
