// Data files: opening only regular files without waiting, and reading bitmaps whose header has been
// checked against the file before SDL decodes them.
#include <SDL.h>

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

// Length of the file header; the info header, whose first field is its own size, follows directly
// after it.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // the oldest header: 16-bit sides
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPlainPixels = 0;      // BI_RGB
constexpr std::uint32_t kMaskedPixels = 3;     // BI_BITFIELDS

std::uint32_t Le16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8); }

std::uint32_t Le32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before its shift, because a top byte of 128 or more shifted
    // by 24 would not fit a signed int.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The full path of a file the game looked for, so that an error says where it looked.
std::string FullPath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char folder[4096];
    // When the working directory cannot be read, the error message falls back to the relative
    // path.
    if (!getcwd(folder, sizeof folder)) return path;
    return std::string(folder) + "/" + path;
}

// Opens a data file as a regular file of at most maxBytes; false with the error set, naming the full path
// for a file that is missing or not a regular file, so that the error says where the game looked.
bool OpenDataFile(const std::string& path, long long maxBytes, RegularFile& file) {
    // The fault decides the message. Only CannotOpen carries a system error number, so only that
    // case adds the system's text.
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

bool ReadHeader(const std::uint8_t* bytes, std::size_t size, BmpHeader& header, std::string& error) {
    // The length is tested first, so the signature bytes and the size field at offset 14 are read
    // only when 26 bytes exist. Those 26 bytes also cover every field of the 12-byte header.
    if (size < kFileHeaderSize + kCoreHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        error = "not a bitmap";
        return false;
    }
    header.pixelOffset = Le32(bytes + 10);
    const std::uint32_t infoSize = Le32(bytes + 14);
    const std::uint8_t* info = bytes + kFileHeaderSize;
    if (infoSize == kCoreHeaderSize) {
        header.width = Le16(info + 4);
        header.height = Le16(info + 6);
        header.bitsPerPixel = static_cast<int>(Le16(info + 10));
        header.compression = kPlainPixels;
        return true;
    }
    // The subtraction cannot wrap, since size is at least 26 here. Passing this test means at
    // least 40 header bytes are present, enough for the fields read below.
    if (infoSize < kInfoHeaderSize || infoSize > size - kFileHeaderSize) {
        error = "the bitmap header is cut short or of an unknown kind";
        return false;
    }
    // The sides are signed in this header: a negative height marks rows stored top first, and
    // PlatformDecodeBmp relies on that sign.
    header.width = static_cast<std::int32_t>(Le32(info + 4));
    header.height = static_cast<std::int32_t>(Le32(info + 8));
    header.bitsPerPixel = static_cast<int>(Le16(info + 14));
    header.compression = Le32(info + 16);
    return true;
}

std::string Sides(const BmpHeader& header) {
    return std::to_string(header.width) + " x " + std::to_string(header.height < 0 ? -header.height : header.height);
}

// What is wrong with the header against the file's size; empty when the pixels can be decoded.
std::string HeaderFault(const BmpHeader& header, std::size_t size, int maxSide) {
    const std::int64_t rows = header.height < 0 ? -header.height : header.height;
    if (header.width < 1 || rows < 1) return "it claims " + Sides(header) + " pixels";
    // Limiting the sides before the row arithmetic below keeps its products bounded by maxSide.
    if (header.width > maxSide || rows > maxSide) {
        return "it claims " + Sides(header) + " pixels; sides above " + std::to_string(maxSide) + " are not taken";
    }
    const int bits = header.bitsPerPixel;
    if (bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return std::to_string(bits) + " bits per pixel; only 4, 8, 16, 24 or 32 are taken";
    }
    // Colour masks are accepted only with 16 or 32 bits; any other compression value is refused.
    const bool masked = header.compression == kMaskedPixels && (bits == 16 || bits == 32);
    if (header.compression != kPlainPixels && !masked) return "compressed bitmaps are not taken";
    // Rows are padded to a multiple of 4 bytes. A width of 5 at 24 bits is 120 bits, which rounds
    // up to 16 bytes; two such rows at offset 54 need a file of 86 bytes.
    const std::int64_t rowBytes = (header.width * bits + 31) / 32 * 4;
    // The sum is taken in 64 bits, so a pixel offset near the 32-bit limit cannot wrap round to a
    // small number and pass the size test.
    const std::int64_t needed = static_cast<std::int64_t>(header.pixelOffset) + rowBytes * rows;
    if (header.pixelOffset < kFileHeaderSize + kCoreHeaderSize || needed > static_cast<std::int64_t>(size)) {
        return "it claims " + Sides(header) + " pixels but the file holds only " + std::to_string(size) + " bytes";
    }
    return "";
}

} // namespace

// The header is parsed and measured against the real size before SDL sees the bytes. On success
// the caller owns the surface and must free it; on null, error holds the reason.
SDL_Surface* LoadCheckedBmp(const std::uint8_t* bytes, std::size_t size, int maxSide, BmpHeader& header,
                            std::string& error) {
    if (!ReadHeader(bytes, size, header, error)) return nullptr;
    error = HeaderFault(header, size, maxSide);
    if (!error.empty()) return nullptr;
    // SDL reads straight from the caller's memory without copying it, so bytes must stay valid
    // until the load returns. The 1 passed to the loader makes it close rw, whether or not
    // decoding succeeds.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SDL_Surface* surface = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
    if (!surface) error = SDL_GetError();
    return surface;
}

std::string PlatformDataPath(const std::string& gamePath) {
    std::string path = gamePath;
    // Game paths may use backslashes, which would be ordinary name characters here, so each
    // becomes a slash.
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

std::FILE* PlatformOpenFile(const std::string& gamePath, const char* mode) {
    RegularFile file;
    if (!OpenDataFile(PlatformDataPath(gamePath), kAnyFileSize, file)) return nullptr;
    // After Release the descriptor belongs to this function. A successful fdopen hands it to the
    // stream, and fclose then closes it; on failure it has to be closed here.
    const int fd = file.Release();
    std::FILE* stream = fdopen(fd, mode);
    if (!stream) close(fd);
    return stream;
}

bool PlatformDataFileReadable(const std::string& gamePath) {
    RegularFile file;
    // Answers by really opening the file, so a false result also leaves the reason as the last
    // error.
    return OpenDataFile(PlatformDataPath(gamePath), kAnyFileSize, file);
}

bool PlatformReadDataFile(const std::string& gamePath, std::size_t maxBytes, std::vector<std::uint8_t>& bytes) {
    RegularFile file;
    // The smaller bound is chosen in unsigned 64-bit arithmetic, so a huge maxBytes is capped
    // before the cast to a signed type.
    const long long bound = static_cast<long long>(std::min<std::uint64_t>(maxBytes, kAnyFileSize));
    if (!OpenDataFile(PlatformDataPath(gamePath), bound, file)) return false;
    bytes.resize(static_cast<std::size_t>(file.Size()));
    // Read runs before this resize and returns the count it delivered, so a file that yields less
    // than its reported size leaves no zero-filled tail.
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return true;
}

bool PlatformDecodeBmp(const std::uint8_t* bytes, std::size_t size, BmpImage& image) {
    BmpHeader header;
    std::string error;
    SDL_Surface* loaded = LoadCheckedBmp(bytes, size, kMaxBmpSide, header, error);
    if (!loaded) {
        PlatformSetLastError(error);
        return false;
    }
    // The conversion makes a second surface, so the loaded one can be freed at once, before the
    // result is tested. Image is written only after both steps have succeeded.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) {
        PlatformSetLastError(std::string("cannot convert the pixels: ") + SDL_GetError());
        return false;
    }
    image.width = rgb->w;
    image.height = rgb->h;
    // Rows in image.rgb are packed without padding, while SDL's rows lie pitch bytes apart, so
    // they are copied one at a time. For a bottom-up bitmap of height 2, row 0 comes from SDL's
    // row 1.
    const std::size_t rowBytes = static_cast<std::size_t>(rgb->w) * 3;
    image.rgb.resize(rowBytes * rgb->h);
    for (int row = 0; row < rgb->h; ++row) {
        // SDL hands rows top first; the game wants them in the file's own order.
        const int source = header.height < 0 ? row : rgb->h - 1 - row;
        std::memcpy(&image.rgb[row * rowBytes], static_cast<const Uint8*>(rgb->pixels) + source * rgb->pitch,
                    rowBytes);
    }
    SDL_FreeSurface(rgb);
    return true;
}

bool PlatformReadBmp(const std::string& gamePath, BmpImage& image) {
    std::vector<std::uint8_t> bytes;
    // The size cap refuses an oversized file before any memory is set aside for it. Whichever step
    // fails has already set the last error.
    if (!PlatformReadDataFile(gamePath, kMaxBmpFileBytes, bytes)) return false;
    return PlatformDecodeBmp(bytes.data(), bytes.size(), image);
}

} // namespace game
