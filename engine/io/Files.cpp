#include "engine/io/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/io/Log.h"

namespace fz::files {

namespace {

// write() may take only part of the text, so the rest is offered again; a signal's interruption is
// retried. On false, errno still holds the cause.
bool writeFully(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; failure here is not worth failing the write for.
void syncDirectory(const std::filesystem::path& dir) {
    // A bare file name has an empty parent path, which means the current directory.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::optional<std::string> readAllText(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    if (in) content << in.rdbuf();
    // Tests the input stream, not `content`: inserting an empty file sets the fail bit on
    // `content`, yet it is a valid read of "".
    if (!in || in.bad()) {
        logError("Could not read {}", path.string());
        return std::nullopt;
    }
    return std::move(content).str();
}

std::optional<std::string> readAllText(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > maxBytes) {
        logError("{} is {} bytes, more than the {} it may hold: not read", path.string(), size,
                 maxBytes);
        return std::nullopt;
    }
    // Read in pieces up to one byte past the limit: the file may have grown since.
    std::ifstream in(path, std::ios::binary);
    std::string content;
    if (!error) content.reserve(static_cast<std::size_t>(size));
    std::array<char, 16 * 1024> piece;
    while (in && content.size() <= maxBytes) {
        std::size_t want = std::min(piece.size(), maxBytes + 1 - content.size());
        in.read(piece.data(), static_cast<std::streamsize>(want));
        content.append(piece.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (!in.is_open() || in.bad()) {
        logError("Could not read {}", path.string());
        return std::nullopt;
    }
    if (content.size() > maxBytes) {
        logError("{} is more than the {} bytes it may hold: not read", path.string(), maxBytes);
        return std::nullopt;
    }
    return content;
}

bool writeAllText(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    // Truncation discards what an interrupted earlier write may have left under this name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError("Could not write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    int savedErrno = 0;
    bool ok = writeFully(fd, text) && ::fsync(fd) == 0;
    // Kept at once, since close() and later calls may overwrite errno.
    if (!ok) savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        savedErrno = errno;
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        logError("Could not write {}: {}", path.string(), std::strerror(savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectory(path.parent_path());
    return true;
}

bool createDirectories(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // This check decides, not the error above: an existing folder succeeds, a regular file of that
    // name fails.
    if (std::filesystem::is_directory(path, error)) return true;
    logError("Could not create the folder {}", path.string());
    return false;
}

}  // namespace fz::files
