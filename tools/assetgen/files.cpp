// Byte-exact writers for BMP, WAV and PNG files, little- and big-endian as each format wants.
#include "files.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace assetgen {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each writer assembles the complete file in a byte vector and hands it to Save in one go, so
// lengths and checksums are known before anything reaches the disk. BMP, WAV and the lengths of
// deflate blocks go through PutLE, whose count may be at most 4, the bytes in its value; PNG
// fields and the zlib checksum go through PutBE32. For a PNG, the rows are gathered first, wrapped
// by ZlibStored and then framed by PutPngChunk.
void PutLE(Bytes& out, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutBE32(Bytes& out, std::uint32_t value) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutText(Bytes& out, const char* text) {
    for (; *text; ++text) out.push_back(static_cast<std::uint8_t>(*text));
}

// An existing file is replaced. If the file cannot be opened, the write does nothing and the
// stream's failed state comes back as false.
bool Save(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// Covers the bytes from begin to the end, so a chunk can be summed in place at the tail of the
// output. The table is built once, on the first call.
std::uint32_t Crc32(const Bytes& data, size_t begin) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = begin; i < data.size(); ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void PutPngChunk(Bytes& out, const char* type, const Bytes& body) {
    PutBE32(out, static_cast<std::uint32_t>(body.size()));
    // Taken after the length is written, because a PNG chunk's checksum covers its type and body
    // but not its length.
    const size_t start = out.size();
    PutText(out, type);
    out.insert(out.end(), body.begin(), body.end());
    PutBE32(out, Crc32(out, start));
}

// A zlib stream made of stored deflate blocks (at most 65535 bytes each).
Bytes ZlibStored(const Bytes& raw) {
    Bytes z = {0x78, 0x01};
    size_t pos = 0;
    // The body runs at least once, so empty input still yields one final block of length zero,
    // which the stream needs to be complete.
    do {
        const size_t len = std::min<size_t>(65535, raw.size() - pos);
        // The flag marks the last block. For 70000 bytes the first block holds 65535 with flag 0
        // and the second 4465 with flag 1.
        z.push_back(pos + len == raw.size() ? 1 : 0);
        PutLE(z, static_cast<std::uint32_t>(len), 2);
        // The length is repeated with its bits inverted as a check: 0x1171 is followed by 0xEE8E.
        PutLE(z, static_cast<std::uint32_t>(~len & 0xFFFF), 2);
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + len));
        pos += len;
    } while (pos < raw.size());
    // The Adler-32 sum runs over the raw bytes, not the block headers. Reducing at every byte
    // keeps both halves within 16 bits; a single byte of 1 gives a = 2 and b = 2.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBE32(z, (b << 16) | a);
    return z;
}

} // namespace

bool WriteBmp(const std::string& path, const Image& image) {
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15, and (15 + 3) & ~3 gives
    // 16, so one zero byte follows each row.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t dataBytes = rowBytes * static_cast<std::uint32_t>(image.height);
    Bytes out;
    PutText(out, "BM");
    PutLE(out, 54 + dataBytes, 4);
    PutLE(out, 0, 4);
    PutLE(out, 54, 4);                 // pixel data offset
    PutLE(out, 40, 4);                 // BITMAPINFOHEADER size
    PutLE(out, static_cast<std::uint32_t>(image.width), 4);
    PutLE(out, static_cast<std::uint32_t>(image.height), 4);
    PutLE(out, 1, 2);                  // planes
    PutLE(out, 24, 2);                 // bits per pixel
    PutLE(out, 0, 4);                  // no compression
    PutLE(out, dataBytes, 4);
    PutLE(out, 2835, 4);               // 72 dpi
    PutLE(out, 2835, 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Color& c = image.At(x, y);
            out.push_back(ToByte(c.b));
            out.push_back(ToByte(c.g));
            out.push_back(ToByte(c.r));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(image.width) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return Save(path, out);
}

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    Bytes out;
    PutText(out, "RIFF");
    // The size leaves out the first 8 bytes, the tag and this field itself: 44 bytes of header
    // less 8 is 36.
    PutLE(out, 36 + dataBytes, 4);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);                  // PCM
    PutLE(out, 1, 2);                  // mono
    PutLE(out, static_cast<std::uint32_t>(sampleRate), 4);
    PutLE(out, static_cast<std::uint32_t>(sampleRate * 2), 4);
    PutLE(out, 2, 2);                  // block alignment
    PutLE(out, 16, 2);
    PutText(out, "data");
    PutLE(out, dataBytes, 4);
    for (float s : samples) {
        // Clamping comes before scaling so that the result fits 16 bits: -1 gives -32767 and 0.5
        // gives 16384. A NaN comes out of fmin as 1 and is written at full scale.
        const long v = std::lround(std::fmax(-1.0f, std::fmin(1.0f, s)) * 32767.0f);
        PutLE(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xFFFF, 2);
    }
    return Save(path, out);
}

bool WritePng(const std::string& path, const Image& image) {
    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    PutBE32(header, static_cast<std::uint32_t>(image.width));
    PutBE32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});   // 8-bit RGB, no interlace
    PutPngChunk(out, "IHDR", header);
    Bytes raw;
    raw.reserve(static_cast<size_t>(image.height) * (image.width * 3 + 1));
    // Rows go top first here, the reverse of the bitmap, and colours are red first instead of blue
    // first.
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);                            // no row filter
        for (int x = 0; x < image.width; ++x) {
            const Color& c = image.At(x, y);
            raw.insert(raw.end(), {ToByte(c.r), ToByte(c.g), ToByte(c.b)});
        }
    }
    PutPngChunk(out, "IDAT", ZlibStored(raw));
    PutPngChunk(out, "IEND", {});
    return Save(path, out);
}

} // namespace assetgen
