#pragma once

#include "engine/platform/audio/AudioDevice.h"

namespace fz {

// The device of a machine without sound output: loads nothing, plays nothing, never fails.
class NullAudioDevice final : public AudioDevice {
public:
    std::optional<AudioClip> loadClip(const std::filesystem::path&) override {
        return std::nullopt;
    }
    void playEffect(const AudioClip&) override {}
    void playMusic(const AudioClip&) override {}
    void stopMusic() override {}
    bool isMusicPlaying() const override { return false; }
    std::optional<AudioClip> music() const override { return std::nullopt; }
    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }

private:
    bool paused_ = false;
};

}  // namespace fz
