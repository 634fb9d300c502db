#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace fizzle {

// Whole-file reads of the game's cached files.
class FileHelper {
public:
    static bool exists(const std::filesystem::path& filePath);
    // The file's whole text; nullopt when it does not exist (silent) or cannot be read
    // (logged).
    static std::optional<std::string> readAllText(const std::filesystem::path& filePath);
    // As above, but a file larger than maxBytes is refused (logged) and reads as nullopt.
    static std::optional<std::string> readAllText(const std::filesystem::path& filePath,
                                                  std::size_t maxBytes);
};

}  // namespace fizzle
