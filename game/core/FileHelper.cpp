#include "game/core/FileHelper.h"

#include "engine/io/Files.h"

namespace fizzle {

bool FileHelper::exists(const std::filesystem::path& filePath) {
    return !filePath.empty() && fz::files::exists(filePath);
}

std::optional<std::string> FileHelper::readAllText(const std::filesystem::path& filePath) {
    if (filePath.empty()) return std::nullopt;
    return fz::files::readAllText(filePath);
}

std::optional<std::string> FileHelper::readAllText(const std::filesystem::path& filePath,
                                                   std::size_t maxBytes) {
    if (filePath.empty()) return std::nullopt;
    return fz::files::readAllText(filePath, maxBytes);
}

}  // namespace fizzle
