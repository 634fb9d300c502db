#include "engine/io/DataDir.h"

#include <SDL.h>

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
