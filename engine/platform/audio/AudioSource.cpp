/*
 * Routes a looping clip to the device's shared music track and others to effect channels. Since
 * another source may take the track, playingMusic_ counts only while the device's current track
 * equals clip_.
 */
#include "engine/platform/audio/AudioSource.h"

#include "engine/platform/audio/Audio.h"

namespace fz {

void AudioSource::setClip(std::optional<AudioClip> clip) {
    // Must precede the assignment, because stop() recognises its track by the old clip_.
    if (clip != clip_) stop();
    clip_ = std::move(clip);
}

void AudioSource::play() {
    if (!clip_) return;
    AudioDevice& device = Audio::device();
    if (loop_) {
        device.playMusic(*clip_);
        playingMusic_ = true;
    } else {
        // Ends a track begun before looping was switched off.
        stop();
        device.playEffect(*clip_);
    }
}

void AudioSource::stop() {
    if (isPlaying()) Audio::openDevice()->stopMusic();
    playingMusic_ = false;
}

bool AudioSource::isPlaying() const {
    AudioDevice* device = Audio::openDevice();
    if (!playingMusic_ || !clip_ || !device) return false;
    std::optional<AudioClip> music = device->music();
    return music && *music == *clip_;
}

void AudioSource::playOneShot(const AudioClip& clip) {
    Audio::device().playEffect(clip);
}

void AudioSource::onDestroy() {
    stop();
}

}  // namespace fz
