#pragma once

#include <filesystem>

namespace fz {

// Keeps a second copy of the game off a data folder while one plays on it: two copies saving
// the same progress would overwrite each other's. A lock file in the folder ("instance.lock"),
// held by the operating system for as long as this process lives, so a crash cannot leave a
// stale one behind.
class InstanceLock {
public:
    enum class Result {
        acquired,
        heldElsewhere,  // another process plays on this folder
        unavailable,    // no lock file can be made there (a read-only folder): nothing to guard
    };
    // Takes the folder's lock for this process; taking it again in the same process succeeds.
    static Result acquire(const std::filesystem::path& dataDir);
};

}  // namespace fz
