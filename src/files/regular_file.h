// Opening the files the game reads (data files, the settings, recordings): regular files only, opened
// without waiting and bounded in size. Plain POSIX, so that any part of the game may read files this way.
#pragma once

#include <cstddef>
#include <limits>
#include <string>

namespace game {

// Why a file was not opened.
enum class OpenFault {
    None,
    CannotOpen, // open() failed: missing, not allowed, ... (RegularFile::Error says which)
    NotRegular, // a folder, a FIFO, a device: anything but a regular file
    TooLarge,   // larger than the bound asked for (RegularFile::Size says how large)
};

// For a file whose reader bounds what it reads itself.
constexpr long long kAnyFileSize = std::numeric_limits<long long>::max();

// A regular file open for reading, closed when this goes. It is opened without waiting, so that a FIFO
// or a device in the file's place is refused at once instead of holding the game up; once it is known
// to be a regular file, reads block as ordinary file reads do.
class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens the file for reading; OpenFault::None when it is open and holds at most maxBytes.
    OpenFault Open(const std::string& path, long long maxBytes);

    // The file's size when it was opened (also when it was refused as too large).
    long long Size() const { return size_; }
    // The errno of the last fault: the failed open, or the failed read.
    int Error() const { return error_; }

    // Reads into data until it is full or the file ends: the count read. A read fault ends it early and
    // sets ReadFailed.
    std::size_t Read(void* data, std::size_t size);
    bool ReadFailed() const { return readFailed_; }
    // Back to the file's first byte; false when the file cannot seek.
    bool Rewind();

    // Hands the open descriptor over, for a stream of the C library: the caller closes it.
    int Release();

private:
    void Close();

    int fd_ = -1;
    long long size_ = 0;
    int error_ = 0;
    bool readFailed_ = false;
};

} // namespace game
