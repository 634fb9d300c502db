#pragma once

#include <filesystem>
#include <optional>

#include "engine/platform/audio/AudioClip.h"

namespace fz {

// The sound output: short effects that overlap, and one looping music track. One thread; a
// device plays only the clips it loaded itself and ignores any other.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Nullopt, with one log line, when the file is missing or holds no sound this device reads.
    virtual std::optional<AudioClip> loadClip(const std::filesystem::path& file) = 0;

    // Plays the clip once on a free channel, over whatever is playing; when every channel is
    // busy the oldest effect gives way.
    virtual void playEffect(const AudioClip& clip) = 0;

    // Starts the clip from its beginning as the looping music track, replacing any track.
    virtual void playMusic(const AudioClip& clip) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // The track playing now; nullopt when none is.
    virtual std::optional<AudioClip> music() const = 0;
    // Holds every sound where it is (the app is minimised) and lets it go on after.
    virtual void setPaused(bool paused) = 0;
    virtual bool paused() const = 0;
};

}  // namespace fz
