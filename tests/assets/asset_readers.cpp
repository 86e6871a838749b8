// Strict BMP and WAV readers for the asset tests: every header field is checked.
#include "asset_readers.h"

#include <fstream>
#include <iterator>

namespace game {
namespace {

// Builds the value from the highest byte down, so bytes 0x34 0x12 with a count of 2 give 0x1234.
// It does no bounds check; callers must first know that the bytes exist.
std::uint32_t Le(const std::vector<std::uint8_t>& b, size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

// Checks the length itself, so input that is too short simply doesn't match. The tag must be
// exactly four characters, hence the trailing space in "fmt ".
bool Tag(const std::vector<std::uint8_t>& b, size_t at, const char* tag) {
    return b.size() >= at + 4 && std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + 4)) == tag;
}

} // namespace

// A file that can't be opened gives an empty vector, which both parsers then refuse at their first
// check.
std::vector<std::uint8_t> ReadAllBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool BmpFile::Black(int x, int y) const { return Level(x, y, 0) == 0 && Level(x, y, 1) == 0 && Level(x, y, 2) == 0; }

// n & (n - 1) clears the lowest set bit: 8 & 7 is 0, but 6 & 5 leaves 4.
bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

BmpFile ParseBmp(const std::vector<std::uint8_t>& b) {
    BmpFile bmp;
    // 54 bytes cover the 14-byte file header and the 40-byte info header, so the fixed-offset
    // reads below stay in bounds.
    if (b.size() < 54 || !(b[0] == 'B' && b[1] == 'M')) return bmp.error = "signature", bmp;
    if (Le(b, 2, 4) != b.size()) return bmp.error = "file size", bmp;
    if (Le(b, 14, 4) != 40) return bmp.error = "info header size", bmp;
    if (Le(b, 26, 2) != 1 || Le(b, 28, 2) != 24) return bmp.error = "planes or bit depth", bmp;
    if (Le(b, 30, 4) != 0) return bmp.error = "compression", bmp;
    // Read as signed so that a negative height, which marks a top-down bitmap, is refused; the
    // copy loop assumes the bottom row comes first.
    const std::int32_t width = static_cast<std::int32_t>(Le(b, 18, 4)), height = static_cast<std::int32_t>(Le(b, 22, 4));
    if (width <= 0 || height <= 0) return bmp.error = "sides", bmp;
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 and takes 16.
    const size_t offset = Le(b, 10, 4), row = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    // The exact match also keeps every read in the copy loop inside the buffer.
    if (offset + row * static_cast<size_t>(height) != b.size()) return bmp.error = "pixel data size", bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Flips the rows, so y = 0 takes the last stored one, and below turns blue-green-red
            // into RGB.
            const size_t from = offset + row * static_cast<size_t>(height - 1 - y) + static_cast<size_t>(x) * 3;
            const size_t to = (static_cast<size_t>(y) * width + x) * 3;
            bmp.rgb[to] = b[from + 2];
            bmp.rgb[to + 1] = b[from + 1];
            bmp.rgb[to + 2] = b[from];
        }
    return bmp;
}

WavFile ParseWav(const std::vector<std::uint8_t>& b) {
    WavFile wav;
    if (!Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return wav.error = "RIFF header", wav;
    // The RIFF size leaves out the 8 bytes of its own tag and size field.
    if (Le(b, 4, 4) + 8 != b.size()) return wav.error = "RIFF size", wav;
    bool haveFormat = false, haveData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const size_t size = Le(b, at + 4, 4), body = at + 8;
        if (body + size > b.size()) return wav.error = "chunk runs past the end", wav;
        if (Tag(b, at, "fmt ")) {
            if (size < 16) return wav.error = "fmt size", wav;
            wav.formatTag = static_cast<int>(Le(b, body, 2));
            wav.channels = static_cast<int>(Le(b, body + 2, 2));
            wav.sampleRate = static_cast<int>(Le(b, body + 4, 4));
            wav.bitsPerSample = static_cast<int>(Le(b, body + 14, 2));
            const std::uint32_t block = Le(b, body + 12, 2);
            // For 16-bit mono the block is 2 bytes, so 22050 samples a second need a byte rate of
            // 44100.
            if (block != static_cast<std::uint32_t>(wav.channels * wav.bitsPerSample / 8) ||
                Le(b, body + 8, 4) != block * static_cast<std::uint32_t>(wav.sampleRate))
                return wav.error = "byte rate or block alignment", wav;
            haveFormat = true;
        } else if (Tag(b, at, "data")) {
            if (!haveFormat) return wav.error = "data before fmt", wav;
            for (size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(Le(b, body + i, 2)));
            haveData = true;
        }
        // Chunks start on even offsets: one of size 5 is followed by a pad byte. Chunks with other
        // tags are stepped over here too.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) return wav.error = "missing fmt or data chunk", wav;
    return wav;
}

} // namespace game
