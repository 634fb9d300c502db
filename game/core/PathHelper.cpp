/*
 * Builds the cache paths from the data directory down, each from the one above, passing an empty
 * parent on unchanged so no relative "data" path arises.
 */
#include "game/core/PathHelper.h"

#include "engine/io/DataDir.h"

namespace fizzle {

std::filesystem::path PathHelper::CACHE_ROOT_DIRECTORY() {
    return fz::DataDir::get();
}

std::filesystem::path PathHelper::CACHE_DATA_DIRECTORY() {
    std::filesystem::path root = CACHE_ROOT_DIRECTORY();
    return root.empty() ? root : root / "data";
}

std::filesystem::path PathHelper::CACHE_REMOTE_CONFIG_FILE() {
    std::filesystem::path data = CACHE_DATA_DIRECTORY();
    return data.empty() ? data : data / "remote.data";
}

}  // namespace fizzle
