/*
 * Plays decoded chunks on SDL_mixer channels, with music as an endlessly looping chunk on its own
 * channel. open() obtains the shared Session, loadClip() wraps each chunk in a MixerClip that also
 * holds that Session, and the play calls record in channelClips_ which clip a channel was given.
 * The output therefore closes only after the last device and the last clip are gone. The byte
 * count behind secondsMixed() is atomic because SDL's audio thread advances it.
 */
#include "engine/platform/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>

#include "engine/io/Log.h"

namespace fz {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kEffectGroup = 1;
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;

}  // namespace

// SDL's audio output, open while anything needs it: the devices and every clip they loaded (a
// chunk must be freed before the output closes).
class MixerAudioDevice::Session {
public:
    // Returns the live session if there is one. The static reference is weak, so it doesn't keep
    // the output open by itself; once the last owner goes, the next call opens a fresh one.
    static std::shared_ptr<Session> acquire(std::string* error) {
        static std::weak_ptr<Session> current;
        if (auto open = current.lock()) return open;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(error, false);
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
            return fail(error, true);
        }
        auto session = std::shared_ptr<Session>(new Session());
        current = session;
        return session;
    }

    ~Session() {
        // The callback is removed first because it writes to this object from the audio thread.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int frequency() const { return frequency_; }
    int bytesPerFrame() const { return bytesPerFrame_; }
    double secondsMixed() const {
        // At 4 bytes per frame and 44100 frames per second, 176400 bytes make 1 second.
        return static_cast<double>(bytesMixed_.load()) / bytesPerFrame_ / frequency_;
    }

private:
    Session() {
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&frequency_, &format, &channels);
        // Uses the format of the opened output, not the requested one: 2 channels of 16 bits give
        // 4 bytes. The floor of 1 keeps later divisions from dividing by zero.
        bytesPerFrame_ = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8);
        Mix_AllocateChannels(kChannels);
        // Reserving one channel takes channel 0 out of the search for a free channel, so an effect
        // never lands on the music. The group holds channels 1 to 15, which limits the search for
        // the oldest effect in the same way.
        Mix_ReserveChannels(1);
        Mix_GroupChannels(1, kChannels - 1, kEffectGroup);
        Mix_SetPostMix(&Session::countMixed, this);
    }

    // Runs on SDL's audio thread after each buffer is mixed.
    static void countMixed(void* self, Uint8*, int bytes) {
        static_cast<Session*>(self)->bytesMixed_ += static_cast<uint64_t>(bytes);
    }

    static std::shared_ptr<Session> fail(std::string* error, bool audioStarted) {
        // The message is copied before the shutdown calls below, which could replace it. When the
        // audio subsystem itself failed to start, there is nothing to undo.
        if (error) *error = SDL_GetError();
        if (audioStarted) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return nullptr;
    }

    int frequency_ = kFrequency;
    int bytesPerFrame_ = 4;
    std::atomic<uint64_t> bytesMixed_ = 0;
};

namespace {

struct MixerClip final : AudioClip::Data {
    MixerClip(Mix_Chunk* decoded, std::shared_ptr<MixerAudioDevice::Session> output)
        : chunk(decoded), session(std::move(output)) {}
    // The body runs before the session member is released, so the chunk is freed while the output
    // is still open, even if this clip is the last owner.
    ~MixerClip() override { Mix_FreeChunk(chunk); }  // halts any channel still playing it
    MixerClip(const MixerClip&) = delete;
    MixerClip& operator=(const MixerClip&) = delete;

    Mix_Chunk* chunk;
    std::shared_ptr<MixerAudioDevice::Session> session;
};

Mix_Chunk* chunkOf(const AudioClip& clip) {
    // A clip made by another kind of device fails the cast and yields null, which the play calls
    // ignore.
    auto* data = dynamic_cast<const MixerClip*>(clip.data());
    return data ? data->chunk : nullptr;
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open(std::string* error) {
    std::shared_ptr<Session> session = Session::acquire(error);
    if (!session) return nullptr;
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(std::move(session)));
}

MixerAudioDevice::MixerAudioDevice(std::shared_ptr<Session> session)
    : session_(std::move(session)), channelClips_(kChannels) {}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
}

std::optional<AudioClip> MixerAudioDevice::loadClip(const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        logError("Cannot load audio clip {}: {}", file.string(), Mix_GetError());
        return std::nullopt;
    }
    // The mixer converts a chunk to the output's format on loading, so its byte length divides by
    // the output's frame size, whatever the file's own format was.
    double frames = static_cast<double>(chunk->alen) / session_->bytesPerFrame();
    return AudioClip(file, frames / session_->frequency(),
                     std::make_shared<MixerClip>(chunk, session_));
}

void MixerAudioDevice::playEffect(const AudioClip& clip) {
    Mix_Chunk* chunk = chunkOf(clip);
    if (!chunk) return;
    // -1 asks for any free unreserved channel. If none is free, the channel whose effect has
    // played longest is restarted with this chunk.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        channel = Mix_GroupOldest(kEffectGroup);
        if (channel < 0) return;
        channel = Mix_PlayChannel(channel, chunk, 0);
        if (channel < 0) return;
    }
    // Stored only after the new chunk has started: this may release the channel's previous clip,
    // and freeing a chunk halts the channels playing it.
    channelClips_[channel] = clip;
}

void MixerAudioDevice::playMusic(const AudioClip& clip) {
    Mix_Chunk* chunk = chunkOf(clip);
    if (!chunk) return;
    // -1 loops without end. On failure the recorded clip stays as it was.
    if (Mix_PlayChannel(kMusicChannel, chunk, -1) < 0) {
        logError("Cannot play music {}: {}", clip.file().string(), Mix_GetError());
        return;
    }
    channelClips_[kMusicChannel] = clip;
}

void MixerAudioDevice::stopMusic() {
    Mix_HaltChannel(kMusicChannel);
    channelClips_[kMusicChannel].reset();
}

void MixerAudioDevice::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // Music plays on a channel of its own, so one call holds effects and music alike.
    if (paused) {
        // The mixer marks a paused channel with the tick count, and a mark of 0 reads as "not
        // paused": a pause in SDL's first millisecond would be lost.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

bool MixerAudioDevice::isMusicPlaying() const {
    // A paused channel still counts as playing, so a held track is reported as the current one.
    return channelClips_[kMusicChannel].has_value() && Mix_Playing(kMusicChannel) != 0;
}

std::optional<AudioClip> MixerAudioDevice::music() const {
    if (!isMusicPlaying()) return std::nullopt;
    return channelClips_[kMusicChannel];
}

double MixerAudioDevice::secondsMixed() const {
    return session_->secondsMixed();
}

int MixerAudioDevice::effectsPlaying() const {
    int playing = 0;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channel != kMusicChannel && Mix_Playing(channel)) ++playing;
    }
    return playing;
}

}  // namespace fz
