#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace fz {

// A loaded sound, as cheap to copy as a shared pointer. Only an AudioDevice makes clips; each
// device keeps its decoded samples in its own Data and plays only the clips it made.
class AudioClip {
public:
    class Data {
    public:
        Data() { ++alive_; }
        Data(const Data&) { ++alive_; }
        Data& operator=(const Data&) = default;
        virtual ~Data() { --alive_; }
        // Decoded sounds held now, by every device together (one thread).
        static int alive() { return alive_; }

    private:
        static inline int alive_ = 0;
    };

    AudioClip(std::filesystem::path file, double seconds, std::shared_ptr<const Data> data);

    const std::filesystem::path& file() const { return file_; }
    // The file name without folder and extension: "jumpinwater".
    std::string name() const { return file_.stem().string(); }
    // Playing time of one pass; 0 when the device that loaded it does not decode.
    double seconds() const { return seconds_; }
    const Data* data() const { return data_.get(); }

    // The same load: two loads of one file are two clips.
    bool operator==(const AudioClip& other) const { return data_ == other.data_; }

private:
    std::filesystem::path file_;
    double seconds_ = 0.0;
    std::shared_ptr<const Data> data_;
};

}  // namespace fz
