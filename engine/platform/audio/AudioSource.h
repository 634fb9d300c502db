#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/platform/audio/AudioClip.h"

namespace fz {

// Plays clips through Audio::device(): one-shot effects that overlap, or its own clip. A
// looping clip plays as the device's one music track, so among looping sources the one that
// played last is heard; the track stops when its source is destroyed.
class AudioSource : public Behaviour {
public:
    const std::optional<AudioClip>& clip() const { return clip_; }
    // A new clip stops this source's music track, if it plays one.
    void setClip(std::optional<AudioClip> clip);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    // Plays clip() from its beginning: as the music track when looping, else once. No clip:
    // nothing happens.
    void play();
    // Stops this source's music track; a clip played once runs out by itself.
    void stop();
    // This source's looping clip is the music track playing now.
    bool isPlaying() const;
    // Plays a clip once over whatever is playing, leaving clip() as it is.
    void playOneShot(const AudioClip& clip);

    void onDestroy() override;

private:
    std::optional<AudioClip> clip_;
    bool loop_ = false;
    bool playingMusic_ = false;
};

}  // namespace fz
