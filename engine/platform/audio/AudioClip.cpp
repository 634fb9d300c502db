/*
 * Takes over the parts of a loaded clip; data must not be null, which debug builds assert.
 */
#include "engine/platform/audio/AudioClip.h"

#include <cassert>
#include <utility>

namespace fz {

AudioClip::AudioClip(std::filesystem::path file, double seconds, std::shared_ptr<const Data> data)
    : file_(std::move(file)), seconds_(seconds), data_(std::move(data)) {
    assert(data_ && "a clip always holds the data of the device that loaded it");
}

}  // namespace fz
