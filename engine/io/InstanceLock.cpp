#include "engine/io/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/io/Log.h"

namespace fz {

InstanceLock::Result InstanceLock::acquire(const std::filesystem::path& dataDir) {
#ifdef __EMSCRIPTEN__
    (void)dataDir;
    return Result::acquired;  // one page, one game: the browser has no second process here
#else
    static std::mutex mutex;
    static std::map<std::filesystem::path, int> held;  // open for the rest of the process
    std::lock_guard lock(mutex);
    std::filesystem::path file = dataDir / "instance.lock";
    if (held.count(file)) return Result::acquired;
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        logInfo("no instance lock in {}: {}", dataDir.string(), std::strerror(errno));
        return Result::unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::heldElsewhere : Result::unavailable;
    }
    held.emplace(file, fd);
    return Result::acquired;
#endif
}

}  // namespace fz
