/*
 * Builds small audio files on disk for tests, so that no binary samples need to be stored. Both
 * writers create the parent directory first and replace a file that already exists.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace fz::test {

// Writes a mono 16-bit 44.1 kHz WAV file holding a sine tone of the given length.
inline void writeToneWav(const std::filesystem::path& file, double seconds, double hertz = 440.0) {
    constexpr uint32_t kRate = 44100;
    const auto frames = static_cast<uint32_t>(seconds * kRate);
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i) {
        samples[i] =
            static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * hertz * i / kRate));
    }
    // The integers are copied in host byte order. WAV fields are little-endian, so the header is
    // right only on a little-endian machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataBytes = frames * 2;
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36. For 0.1 seconds there are
    // 4410 frames, 8820 data bytes and a RIFF size of 8856.
    std::string header = "RIFF" + u32(36 + dataBytes) + "WAVE" + "fmt " + u32(16) + u16(1) +
                         u16(1) + u32(kRate) + u32(kRate * 2) + u16(2) + u16(16) + "data" +
                         u32(dataBytes);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << header;
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace fz::test
