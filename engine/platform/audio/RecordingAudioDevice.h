#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/audio/AudioDevice.h"

namespace fz {

// One call made to a RecordingAudioDevice, with the name of its clip ("" for MusicStop).
struct AudioEvent {
    enum class Kind { Load, Effect, MusicStart, MusicStop };
    Kind kind;
    std::string clip;
    bool operator==(const AudioEvent&) const = default;
};

// A silent device that keeps a log of what it was asked to do: for tests and headless runs.
// It accepts a file as a clip when it exists and starts like an Ogg or WAV file, without
// decoding it, and its music plays until it is stopped or replaced.
class RecordingAudioDevice final : public AudioDevice {
public:
    std::optional<AudioClip> loadClip(const std::filesystem::path& file) override;
    void playEffect(const AudioClip& clip) override;
    void playMusic(const AudioClip& clip) override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return music_.has_value(); }
    std::optional<AudioClip> music() const override { return music_; }
    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }

    // Every call so far, loads that found nothing included.
    const std::vector<AudioEvent>& events() const { return events_; }
    // The clip names of the events of one kind, in order.
    std::vector<std::string> clips(AudioEvent::Kind kind) const;
    int count(AudioEvent::Kind kind, std::string_view clip) const;
    void clearEvents() { events_.clear(); }

private:
    bool owns(const AudioClip& clip) const;

    std::vector<AudioEvent> events_;
    std::optional<AudioClip> music_;
    bool paused_ = false;
};

}  // namespace fz
