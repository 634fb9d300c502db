#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/platform/audio/AudioClip.h"
#include "engine/platform/audio/AudioDevice.h"

namespace fz {

// The process-wide sound output.
class Audio {
public:
    // The current device, opened on first use: SDL_mixer, or the silent device (with one log
    // line) when no audio output can be opened.
    static AudioDevice& device();
    // The device if one is open, without opening one: for stopping what may be playing.
    static AudioDevice* openDevice();

    // Puts a device in place of the current one (tests install a RecordingAudioDevice) and
    // returns the one it replaces, null if none was open. Installing null closes the output; the
    // next device() opens it again.
    static std::unique_ptr<AudioDevice> install(std::unique_ptr<AudioDevice> device);

    // SDL_mixer when an output opens, else the silent device and one log line.
    static std::unique_ptr<AudioDevice> openDefault();

    // The clip of a resource path without extension ("Audio/win"), as .ogg or .wav, loaded by
    // the current device. Nullopt, logged, when there is no such file or it holds no sound.
    static std::optional<AudioClip> loadClip(std::string_view resourcePath);

    // What the output holds now, for long-run checks: clips decoded and not yet freed (every
    // device), effects sounding and whether a music track plays on the open device (none
    // open: nothing plays).
    static int clipsLoaded();
    static int effectsPlaying();
    static bool musicPlaying();
};

}  // namespace fz
