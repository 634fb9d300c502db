#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/audio/AudioDevice.h"

namespace fz {

// The sound output over SDL_mixer. Clips are decoded whole into memory, so every clip can be an
// effect or the music, and the music loops without a gap. Channel 0 is kept for the music; the
// other channels play effects.
class MixerAudioDevice final : public AudioDevice {
public:
    static constexpr int kChannels = 16;

    // Opens SDL's audio output (the driver SDL_AUDIODRIVER names, or the system's). Nullptr, with
    // the reason in *error, when no output can be opened. While clips or a device of an earlier
    // open still live, the output stays open and a new device shares it.
    static std::unique_ptr<MixerAudioDevice> open(std::string* error = nullptr);
    ~MixerAudioDevice() override;

    std::optional<AudioClip> loadClip(const std::filesystem::path& file) override;
    void playEffect(const AudioClip& clip) override;
    void playMusic(const AudioClip& clip) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    std::optional<AudioClip> music() const override;
    void setPaused(bool paused) override;
    bool paused() const override { return paused_; }

    // Effect channels sounding right now.
    int effectsPlaying() const;
    // Seconds of sound the output has mixed since it opened (paused channels mix silence), so
    // a caller can tell how far the output has got without watching the wall clock.
    double secondsMixed() const;

    class Session;

private:
    explicit MixerAudioDevice(std::shared_ptr<Session> session);

    std::shared_ptr<Session> session_;
    // What each channel was last given, so that a clip lives as long as it plays.
    std::vector<std::optional<AudioClip>> channelClips_;
    bool paused_ = false;
};

}  // namespace fz
