#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Plain file access for the persistent data directory. Failures are logged and reported by the
// return value; nothing throws.
namespace fz::files {

bool exists(const std::filesystem::path& path);
// The whole file; nullopt when it is missing (no log) or cannot be read (logged).
std::optional<std::string> readAllText(const std::filesystem::path& path);
// As above for a file from outside: one larger than maxBytes is refused (logged with its size
// and the limit) without reading more of it than the limit.
std::optional<std::string> readAllText(const std::filesystem::path& path, std::size_t maxBytes);
// Atomic: writes a temporary file beside the target, syncs it and renames it over the target,
// so a crash leaves either the old or the new content.
bool writeAllText(const std::filesystem::path& path, std::string_view text);
// True when the directory exists afterwards.
bool createDirectories(const std::filesystem::path& path);

}  // namespace fz::files
