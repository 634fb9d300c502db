#include "engine/io/Resources.h"

#include <SDL.h>

#include <array>
#include <system_error>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"

namespace fz {

namespace {

// Built on the first call, so static initialisers in other sources can already use it.
std::filesystem::path& rootPath() {
    static std::filesystem::path root = FIZZLE_ASSET_DIR;
    return root;
}

std::filesystem::path& overlayPath() {
    static std::filesystem::path overlay;
    return overlay;
}

// The error_code overload keeps a missing or unreadable path from throwing; it simply counts as no
// file.
bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// "png" and ".png" both give ".png"; an empty extension stays empty, so the exact name is tried.
std::string withDot(std::string_view extension) {
    std::string text;
    if (!extension.empty() && extension.front() != '.') text.push_back('.');
    text.append(extension);
    return text;
}

// The first existing file of `path` + one of the extensions; nullopt when none exists.
std::optional<std::filesystem::path> firstExisting(std::string_view path,
                                                   std::span<const std::string_view> extensions) {
    // The folder is the outer loop, so an overlay "a.json" wins over a root "a.txt" even though
    // ".txt" comes earlier in the list.
    for (const std::filesystem::path* folder : {&overlayPath(), &rootPath()}) {
        if (folder->empty()) continue;
        for (std::string_view extension : extensions) {
            // The extension is appended to the text, not swapped in: "level.1" with ".txt" gives
            // "level.1.txt", where replace_extension would lose the ".1".
            std::filesystem::path candidate = *folder / (std::string(path) + withDot(extension));
            if (isRegularFile(candidate)) return candidate;
        }
    }
    return std::nullopt;
}

bool checkPath(std::string_view path) {
    if (Resources::isSafePath(path)) return true;
    logError("Refused resource path \"{}\": it must stay inside the resource folder", path);
    return false;
}

}  // namespace

void Resources::setRoot(std::filesystem::path root) {
    rootPath() = std::move(root);
}

void Resources::setOverlay(std::filesystem::path folder) {
    overlayPath() = std::move(folder);
}

const std::filesystem::path& Resources::root() {
    return rootPath();
}

bool Resources::holdsGame(const std::filesystem::path& folder) {
    // Every build of the game ships its catalog. A folder that lost it but still has the
    // catalog's and the scenes' folders is the game's, damaged: the game starts and says so.
    if (folder.empty()) return false;
    if (isRegularFile(folder / "LevelConfig" / "sectionConfig.txt")) return true;
    std::error_code error;
    return std::filesystem::is_directory(folder / "LevelConfig", error) &&
           std::filesystem::is_directory(folder / "Scenes", error);
}

Resources::Location Resources::locate(const std::filesystem::path& programDir) {
    if (!programDir.empty()) {
        // Resolved as text, without touching the disk: "/opt/fz/bin" becomes
        // "/opt/fz/share/fizzle".
        std::filesystem::path installed = (programDir / ".." / kInstalledFolder).lexically_normal();
        if (holdsGame(installed)) return {installed, true};
    }
    std::filesystem::path source = FIZZLE_ASSET_DIR;
    if (holdsGame(source)) return {source, false};
    return {};
}

std::filesystem::path Resources::programDir() {
    char* raw = SDL_GetBasePath();
    if (raw == nullptr) return {};
    // SDL hands over ownership of the string, so it is copied into the path before being freed.
    std::filesystem::path dir = raw;
    SDL_free(raw);
    return dir;
}

// Both slash kinds split segments, and only whole segments are compared: "a/../b" is refused while
// "a..b/c" passes. Empty segments, as in "a//b", pass too.
bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    // A NUL would end the name early in the system calls, so the file opened would differ from the
    // one checked.
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment == ".." || segment == ".") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::loadText(std::string_view path, std::size_t maxBytes) {
    if (!checkPath(path)) return std::nullopt;
    static constexpr std::array<std::string_view, 3> kTextExtensions{"", ".txt", ".json"};
    std::optional<std::filesystem::path> file = firstExisting(path, kTextExtensions);
    if (!file) {
        logError("Resource not found: {}", path);
        return std::nullopt;
    }
    return files::readAllText(*file, maxBytes);  // a read error or refusal is logged there
}

std::optional<nlohmann::json> Resources::loadJson(std::string_view path, const DataLimits& limits) {
    std::optional<std::string> text = loadText(path, limits.maxBytes);
    if (!text) return std::nullopt;
    return parseJson(*text, path, limits);
}

std::optional<std::filesystem::path> Resources::find(std::string_view path,
                                                     std::span<const std::string_view> extensions) {
    if (!checkPath(path)) return std::nullopt;
    return firstExisting(path, extensions);
}

}  // namespace fz
