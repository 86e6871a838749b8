// Writing a file whole: a temporary name, every byte checked, then the rename.
#include "record/whole_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace game {

std::string ErrnoReason(int error) {
    std::string reason = std::strerror(error);
    // tolower is undefined for negative values, which a plain char can hold, hence the cast.
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

// A write may take only part of what it is given: if 4096 of 10000 bytes go first, the next call
// starts at offset 4096 with 5904 left. An empty text succeeds without a write.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        // A signal came before any byte was taken, so the same piece is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, and callers build their message from it.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

namespace {

bool WriteStraight(const std::string& path, const std::string& text, std::string& error) {
    // There is no O_CREAT, as the caller has already found something at the path. O_NOCTTY keeps a
    // terminal from becoming the controlling one, and O_NONBLOCK makes a pipe without a reader
    // fail instead of hanging.
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    const bool ok = fd >= 0 && WriteAll(fd, text);
    // Taken before close, which may change errno.
    if (!ok) error = ErrnoReason(errno);
    if (fd >= 0 && close(fd) != 0 && ok) {
        error = ErrnoReason(errno);
        return false;
    }
    return ok;
}

} // namespace

bool WriteTemporaryBeside(const std::string& path, const std::string& text, std::string& temporary,
                          std::string& error, unsigned mode) {
    // The same folder means the same file system, which rename needs. mkstemp replaces the X's in
    // place, so the string then holds the real name.
    temporary = path + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0) {
        error = ErrnoReason(errno);
        return false;
    }
    // Readable by others unless told, as a file made by fopen is (mkstemp makes it private).
    bool ok = fchmod(fd, static_cast<mode_t>(mode)) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    // The chain above stops at its first failure, so errno belongs to that step.
    if (!ok) error = ErrnoReason(errno);
    // The file is closed either way, but a failed close is reported only if no earlier error is.
    if (close(fd) != 0 && ok) {
        error = ErrnoReason(errno);
        ok = false;
    }
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

std::string ThroughLinks(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat info {};
    // lstat looks at the link itself, where stat would look at its target.
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    // A link to a file not there yet: its folder resolved, the file's name as the link gives it.
    if (realpath(path.c_str(), resolved)) return resolved;
    char target[PATH_MAX];
    // readlink adds no terminator, so one byte is kept back for it.
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length <= 0) return path;
    target[length] = '\0';
    if (target[0] == '/') return target;
    const size_t slash = path.find_last_of('/');
    // A relative target counts from the link's folder: /data/last leading to runs/a.json gives
    // /data/runs/a.json.
    return slash == std::string::npos ? std::string(target) : path.substr(0, slash + 1) + target;
}

// Without a held file there is nothing to undo. Closing gives up the lock, and Written() has
// cleared made_ if the file is to stay.
FileClaim::~FileClaim() {
    if (fd_ < 0) return;
    close(fd_);
    if (made_) unlink(path_.c_str());
}

bool FileClaim::Claim(const std::string& linkedPath, const std::string& name, std::string& error) {
    path_ = ThroughLinks(linkedPath);
    struct stat info {};
    // Asked before the open, which creates a missing file and so hides whether it was there.
    const bool existed = stat(path_.c_str(), &info) == 0;
    // Without O_TRUNC, claiming leaves the contents of an earlier file alone.
    fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd_ < 0) {
        error = "cannot write the " + name + " " + linkedPath + ": " + ErrnoReason(errno);
        return false;
    }
    made_ = !existed;
    // Only a regular file is anybody's alone: a terminal or a pipe is written as it is.
    if (fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "the " + name + " " + linkedPath + " is being written by another game"
                                     : "cannot write the " + name + " " + linkedPath + ": " + ErrnoReason(errno);
        close(fd_);
        // With no descriptor the destructor does nothing, so the file the other game holds is not
        // removed.
        fd_ = -1;
        made_ = false;
        return false;
    }
    return true;
}

bool WriteFileWhole(const std::string& linkedPath, const std::string& text, std::string& error) {
    // Renaming onto the link's own name would replace the link.
    const std::string path = ThroughLinks(linkedPath);
    struct stat info {};
    // A path with nothing there fails stat and takes the temporary file route.
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return WriteStraight(path, text, error);
    std::string temporary;
    if (!WriteTemporaryBeside(path, text, temporary, error)) return false;
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    error = ErrnoReason(errno);
    std::remove(temporary.c_str());
    return false;
}

} // namespace game
