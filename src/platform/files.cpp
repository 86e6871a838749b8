// Data files: opening only regular files without waiting, bounded in size, with plain POSIX, for the
// desktop and the page alike.
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "files/regular_file.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace game {

namespace {

// A bitmap file can hold no more than its largest image and a full palette.
constexpr std::size_t kMaxBmpFileBytes = std::size_t{kMaxBmpSide} * kMaxBmpSide * 4 + 2048;

// The full path of a file the game looked for, so that an error says where it looked.
std::string FullPath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char folder[4096];
    if (!getcwd(folder, sizeof folder)) return path;
    return std::string(folder) + "/" + path;
}

// Opens a data file as a regular file of at most maxBytes; false with the error set, naming the full path
// for a file that is missing or not a regular file, so that the error says where the game looked.
bool OpenDataFile(const std::string& path, long long maxBytes, RegularFile& file) {
    switch (file.Open(path, maxBytes)) {
    case OpenFault::None:
        return true;
    case OpenFault::CannotOpen:
        PlatformSetLastError("cannot open " + FullPath(path) + ": " + std::strerror(file.Error()));
        return false;
    case OpenFault::NotRegular:
        PlatformSetLastError("cannot open " + FullPath(path) + ": not a regular file");
        return false;
    case OpenFault::TooLarge:
        PlatformSetLastError("cannot read " + path + ": larger than " + std::to_string(maxBytes) + " bytes");
        return false;
    }
    return false;
}

} // namespace

std::string PlatformDataPath(const std::string& gamePath) {
    std::string path = gamePath;
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

std::FILE* PlatformOpenFile(const std::string& gamePath, const char* mode) {
    RegularFile file;
    if (!OpenDataFile(PlatformDataPath(gamePath), kAnyFileSize, file)) return nullptr;
    const int fd = file.Release();
    std::FILE* stream = fdopen(fd, mode);
    if (!stream) close(fd);
    return stream;
}

bool PlatformDataFileReadable(const std::string& gamePath) {
    RegularFile file;
    return OpenDataFile(PlatformDataPath(gamePath), kAnyFileSize, file);
}

bool PlatformReadDataFile(const std::string& gamePath, std::size_t maxBytes, std::vector<std::uint8_t>& bytes) {
    RegularFile file;
    const long long bound = static_cast<long long>(std::min<std::uint64_t>(maxBytes, kAnyFileSize));
    if (!OpenDataFile(PlatformDataPath(gamePath), bound, file)) return false;
    bytes.resize(static_cast<std::size_t>(file.Size()));
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return true;
}

bool PlatformReadBmp(const std::string& gamePath, BmpImage& image) {
    std::vector<std::uint8_t> bytes;
    if (!PlatformReadDataFile(gamePath, kMaxBmpFileBytes, bytes)) return false;
    return PlatformDecodeBmp(bytes.data(), bytes.size(), image);
}

} // namespace game
