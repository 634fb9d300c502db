#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/platform/audio/AudioClip.h"
#include "engine/platform/audio/AudioSource.h"

namespace fizzle {

// Plays the game's short effects and its one looping background track. Made on first use on a
// scene object of its own that survives scene loads; clips load from "Audio/<name>" the first
// time they are needed. Effects honour the player's sound switch; the music is started and
// stopped by its callers (scene controllers, music switches).
class SoundManager : public fz::Behaviour {
public:
    // Each value's clip is the resource "Audio/" + its name, spelled exactly so.
    enum class Sound : int32_t {
        boom = 0,
        button = 1,
        jumpinwater = 2,
        star = 3,
        ballon = 4,
        popup = 5,
        characterunlock = 6,
        freeprize = 7,
        coins = 8,
        hints = 9,
        rewardx3 = 10,
        rain = 11,
        redClick = 12,
        win = 13,
        fail = 14,
        bubble = 15,
        spring = 16,
        Switch = 17,
        Catapult = 18,
    };
    static constexpr int32_t SoundLength = 19;
    // "jumpinwater"; "Sound(99)" for a value outside the enumeration.
    static std::string soundName(Sound sound);

    // The single sound manager, on its object "SoundManager" in the current engine's scene.
    static SoundManager& Instance();

    // Plays the effect once over whatever is playing; nothing at all while sound is off.
    void playSound(Sound sound);
    // Starts the background track looping, unless it is already the track playing.
    void playBg();
    void stopBg();
    // Stores the music setting and starts or stops the background music at once.
    void setMusicEnabled(bool enabled);
    // Audio/bg_gameplay, loaded on first use; nullopt when there is no such clip.
    std::optional<fz::AudioClip> getBgClip();

    fz::Ref<fz::AudioSource> audioSource;    // the effects, overlapping
    fz::Ref<fz::AudioSource> bgAudioSource;  // the background track
    // Clips loaded so far; nullopt records a sound without a clip, which is not looked up again.
    std::map<Sound, std::optional<fz::AudioClip>> soundCache;
    std::optional<fz::AudioClip> bg_gameplay;

private:
    static fz::Ref<SoundManager>& instance();

    bool bgLoaded_ = false;
};

}  // namespace fizzle
