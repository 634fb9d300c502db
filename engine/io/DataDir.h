#pragma once

#include <filesystem>

namespace fz {

// The persistent per-application data directory (preferences, cached downloads).
class DataDir {
public:
    static void set(std::filesystem::path dir);
    // Default: SDL_GetPrefPath("Fizzle", "Fizzle"), on Linux $XDG_DATA_HOME/Fizzle/Fizzle/
    // (~/.local/share/Fizzle/Fizzle/ when XDG_DATA_HOME is unset or empty). Empty when no directory
    // could be had (logged once); callers then keep their data in memory.
    static const std::filesystem::path& get();
};

}  // namespace fz
