#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fz::prefs {

// A database file and its write-ahead log copied into a private temporary folder, removed
// with this object: the copy can be opened, and its log read, where the original cannot be
// written (a read-only folder) or must not be (a damaged file kept for the player).
class FileCopy {
public:
    // nullopt when there is no temporary folder to copy into, or a copy failed (logged).
    static std::optional<FileCopy> of(const std::filesystem::path& file);
    FileCopy(FileCopy&& other) noexcept;
    FileCopy& operator=(FileCopy&&) = delete;
    FileCopy(const FileCopy&) = delete;
    ~FileCopy();

    const std::filesystem::path& file() const { return file_; }

private:
    FileCopy(std::filesystem::path folder, std::filesystem::path file);
    std::filesystem::path folder_;
    std::filesystem::path file_;
};

// One row of the prefs table as it was stored.
struct StoredRow {
    std::string key;
    int kind = 0;
    std::optional<std::int64_t> number;
    std::optional<std::string> text;
};

// What could be read of a damaged prefs database.
struct Readout {
    std::vector<StoredRow> rows;
    // Keys the key index holds whose rows could not be read.
    std::vector<std::string> lost;
    // Rows could not be read and the key index could not say which.
    bool lostUnknown = false;
};

// Reads every row it can of `file` (and its log) without changing either: the table straight,
// past the key index, from both ends when a damaged page stops a scan; then each key of the key
// index its scans did not find, by its own lookup; what that cannot find is named lost.
Readout readDamaged(const std::filesystem::path& file);

}  // namespace fz::prefs
