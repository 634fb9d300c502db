/*
 * Holds the process's one output device and opens it lazily. Calls that need sound go through
 * device(), which creates a device if there is none, while the queries at the end use openDevice()
 * and so never open an output just to report on it. Nothing here locks, so callers share one
 * thread.
 */
#include "engine/platform/audio/Audio.h"

#include <array>
#include <string>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/audio/MixerAudioDevice.h"
#include "engine/platform/audio/NullAudioDevice.h"

namespace fz {

namespace {

std::unique_ptr<AudioDevice>& currentDevice() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

}  // namespace

AudioDevice& Audio::device() {
    std::unique_ptr<AudioDevice>& device = currentDevice();
    if (!device) device = openDefault();
    return *device;
}

AudioDevice* Audio::openDevice() {
    return currentDevice().get();
}

std::unique_ptr<AudioDevice> Audio::install(std::unique_ptr<AudioDevice> device) {
    // The old device is handed back rather than destroyed here, so the caller decides when it
    // closes or can install it again.
    std::unique_ptr<AudioDevice> previous = std::move(currentDevice());
    currentDevice() = std::move(device);
    return previous;
}

std::unique_ptr<AudioDevice> Audio::openDefault() {
    std::string error;
    if (std::unique_ptr<MixerAudioDevice> mixer = MixerAudioDevice::open(&error)) return mixer;
    logInfo("No audio output ({}); the game runs silent", error);
    return std::make_unique<NullAudioDevice>();
}

std::optional<AudioClip> Audio::loadClip(std::string_view resourcePath) {
    static constexpr std::array<std::string_view, 2> kExtensions{".ogg", ".wav"};
    std::optional<std::filesystem::path> file = Resources::find(resourcePath, kExtensions);
    if (!file) {
        // find() has already logged a refused path.
        if (Resources::isSafePath(resourcePath)) logError("Audio clip not found: {}", resourcePath);
        return std::nullopt;
    }
    // Reached only once the file is found, so a missing clip doesn't open the output.
    return device().loadClip(*file);
}

int Audio::clipsLoaded() {
    return AudioClip::Data::alive();
}

int Audio::effectsPlaying() {
    // Only the mixer plays anything; the silent and recording devices never sound.
    auto* mixer = dynamic_cast<MixerAudioDevice*>(openDevice());
    // A null device also casts to null, so a closed output counts 0.
    return mixer ? mixer->effectsPlaying() : 0;
}

bool Audio::musicPlaying() {
    AudioDevice* device = openDevice();
    return device && device->isMusicPlaying();
}

}  // namespace fz
