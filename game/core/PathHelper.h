#pragma once

#include <filesystem>

namespace fizzle {

// Where the game keeps the files it caches in the persistent data directory. Read on each
// call, so a data directory chosen at start-up (or per test) is always the one used. Empty
// paths when the platform gave no data directory: nothing is cached then.
class PathHelper {
public:
    static std::filesystem::path CACHE_ROOT_DIRECTORY();
    static std::filesystem::path CACHE_DATA_DIRECTORY();      // <root>/data
    static std::filesystem::path CACHE_REMOTE_CONFIG_FILE();  // <root>/data/remote.data
};

}  // namespace fizzle
