#include "engine/io/DataDir.h"

#include <SDL.h>

#include <cstdlib>
#include <mutex>
#include <optional>

#include "engine/io/Log.h"

namespace fz {

namespace {

std::mutex& dataDirMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::filesystem::path>& chosenDir() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

std::filesystem::path platformDataDir() {
    // An empty XDG_DATA_HOME means "the default" (~/.local/share); SDL would take it as the
    // file system's root and put the data folder there.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '\0') {
        unsetenv("XDG_DATA_HOME");
    }
    char* raw = SDL_GetPrefPath("Fizzle", "Fizzle");
    if (raw == nullptr) {
        logError("No data folder: {}", SDL_GetError());
        return {};
    }
    std::filesystem::path dir = raw;
    SDL_free(raw);
    return dir;
}

}  // namespace

void DataDir::set(std::filesystem::path dir) {
    std::lock_guard lock(dataDirMutex());
    chosenDir() = std::move(dir);
}

const std::filesystem::path& DataDir::get() {
    std::lock_guard lock(dataDirMutex());
    auto& dir = chosenDir();
    if (!dir) dir = platformDataDir();
    return *dir;
}

}  // namespace fz
