// Regular files opened without waiting, checked, and read whole or in blocks.
#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace game {

RegularFile::~RegularFile() { Close(); }

void RegularFile::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

OpenFault RegularFile::Open(const std::string& path, long long maxBytes) {
    // One object can open several files in turn: the earlier descriptor is closed first, so it
    // does not leak.
    Close();
    size_ = 0;
    error_ = 0;
    readFailed_ = false;
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        error_ = errno;
        return OpenFault::CannotOpen;
    }
    struct stat info {};
    // Checks the open descriptor rather than the path, so a file swapped in under that name later
    // cannot slip past.
    if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        Close();
        return OpenFault::NotRegular;
    }
    size_ = static_cast<long long>(info.st_size);
    if (size_ > maxBytes) {
        Close();
        return OpenFault::TooLarge;
    }
    const int flags = fcntl(fd_, F_GETFL);
    if (flags >= 0) fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    return OpenFault::None;
}

std::size_t RegularFile::Read(void* data, std::size_t size) {
    char* bytes = static_cast<char*>(data);
    std::size_t got = 0;
    while (got < size) {
        // A read may return less than asked: of 100 bytes, after 60 the next call asks for 40 at
        // offset 60.
        const ssize_t n = read(fd_, bytes + got, size - got);
        // A signal before any byte arrived is no fault, so the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error_ = errno;
            readFailed_ = true;
        }
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

bool RegularFile::Rewind() { return lseek(fd_, 0, SEEK_SET) == 0; }

int RegularFile::Release() {
    const int fd = fd_;
    // At -1 the destructor's Close leaves the caller's descriptor open.
    fd_ = -1;
    return fd;
}

} // namespace game
