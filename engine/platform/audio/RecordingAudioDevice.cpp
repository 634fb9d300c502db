/*
 * Logs what it is asked to play instead of making sound. Loading looks only at a file's first
 * bytes and hands back a clip that carries a RecordedClip as its data. That marker ties the
 * methods together, because effects and music are logged only for clips in which owns finds it.
 * events_ keeps the calls in order, while music_ holds the current track apart from the log.
 */
#include "engine/platform/audio/RecordingAudioDevice.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>

#include "engine/io/Log.h"

namespace fz {

namespace {

struct RecordedClip final : AudioClip::Data {};

// True for the signature of an Ogg stream or a RIFF/WAVE file.
bool looksLikeAudio(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Twelve bytes reach past RIFF and its four-byte size to WAVE at offset 8. A shorter file
    // fails the read and is turned away, even if it begins with OggS.
    std::array<char, 12> head{};
    if (!in.read(head.data(), head.size())) return false;
    std::string_view bytes(head.data(), head.size());
    return bytes.starts_with("OggS") || (bytes.starts_with("RIFF") && bytes.substr(8) == "WAVE");
}

}  // namespace

std::optional<AudioClip> RecordingAudioDevice::loadClip(const std::filesystem::path& file) {
    // The logged name is the file name without folder or extension: "click" for "sfx/click.ogg".
    events_.push_back({AudioEvent::Kind::Load, file.stem().string()});
    if (!looksLikeAudio(file)) {
        logError("Cannot load audio clip {}: missing or not an Ogg/WAV file", file.string());
        return std::nullopt;
    }
    return AudioClip(file, 0.0, std::make_shared<RecordedClip>());
}

void RecordingAudioDevice::playEffect(const AudioClip& clip) {
    if (owns(clip)) events_.push_back({AudioEvent::Kind::Effect, clip.name()});
}

void RecordingAudioDevice::playMusic(const AudioClip& clip) {
    if (!owns(clip)) return;
    events_.push_back({AudioEvent::Kind::MusicStart, clip.name()});
    music_ = clip;
}

void RecordingAudioDevice::stopMusic() {
    // Logged even when no music is playing.
    events_.push_back({AudioEvent::Kind::MusicStop, ""});
    music_.reset();
}

std::vector<std::string> RecordingAudioDevice::clips(AudioEvent::Kind kind) const {
    std::vector<std::string> names;
    for (const AudioEvent& event : events_) {
        if (event.kind == kind) names.push_back(event.clip);
    }
    return names;
}

int RecordingAudioDevice::count(AudioEvent::Kind kind, std::string_view clip) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        return e.kind == kind && e.clip == clip;
    }));
}

bool RecordingAudioDevice::owns(const AudioClip& clip) const {
    // The cast also gives null for a null pointer, so a clip without data is ignored like one of
    // another type.
    return dynamic_cast<const RecordedClip*>(clip.data()) != nullptr;
}

}  // namespace fz
