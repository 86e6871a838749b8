// Writing a file whole: a temporary name, every byte checked, then the rename.
#include "record/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace game {

std::string ErrnoReason(int error) {
    std::string reason = std::strerror(error);
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

namespace {

bool WriteStraight(const std::string& path, const std::string& text, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    const bool ok = fd >= 0 && WriteAll(fd, text);
    if (!ok) error = ErrnoReason(errno);
    if (fd >= 0 && close(fd) != 0 && ok) {
        error = ErrnoReason(errno);
        return false;
    }
    return ok;
}

} // namespace

bool WriteTemporaryBeside(const std::string& path, const std::string& text, std::string& temporary,
                          std::string& error) {
    temporary = path + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0) {
        error = ErrnoReason(errno);
        return false;
    }
    // Readable by others, as a file made by fopen is (mkstemp makes it private).
    bool ok = fchmod(fd, 0644) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    if (!ok) error = ErrnoReason(errno);
    if (close(fd) != 0 && ok) {
        error = ErrnoReason(errno);
        ok = false;
    }
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

bool WriteFileWhole(const std::string& path, const std::string& text, std::string& error) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return WriteStraight(path, text, error);
    std::string temporary;
    if (!WriteTemporaryBeside(path, text, temporary, error)) return false;
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    error = ErrnoReason(errno);
    std::remove(temporary.c_str());
    return false;
}

} // namespace game
