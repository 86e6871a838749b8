// The bitmap's header rules and its decoder.
#include "files/bmp.h"

namespace game {

namespace {

// Turns a bitmap's bytes into RGB triples in three steps: ReadHeader copies the fields out,
// HeaderFault judges them against the file's size and maxSide, and DecodeBmp then walks the
// pixels. The order matters: the pixel loop tests palette indexes but not its reading position,
// and relies on HeaderFault having measured the rows. Paletted pixels are looked up in the file's
// own bytes, 24-bit ones are reordered, and 16- and 32-bit ones go through one Channel per colour.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // the oldest header: 16-bit sides
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPlainPixels = 0;      // BI_RGB
constexpr std::uint32_t kMaskedPixels = 3;     // BI_BITFIELDS

std::uint32_t Le16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8); }

// Each byte is widened before its shift: left as an int, a top byte of 128 or more shifted by 24
// would reach the sign bit.
std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool ReadHeader(const std::uint8_t* bytes, std::size_t size, BmpHeader& header, std::string& error) {
    // These 26 bytes cover every read up to the end of the oldest header, and keep the subtraction
    // from size further down from wrapping below zero.
    if (size < kFileHeaderSize + kCoreHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        error = "not a bitmap";
        return false;
    }
    header.pixelOffset = Le32(bytes + 10);
    const std::uint32_t infoSize = Le32(bytes + 14);
    const std::uint8_t* info = bytes + kFileHeaderSize;
    header.infoSize = infoSize;
    if (infoSize == kCoreHeaderSize) {
        header.width = Le16(info + 4);
        header.height = Le16(info + 6);
        header.bitsPerPixel = static_cast<int>(Le16(info + 10));
        header.compression = kPlainPixels;
        header.colorsUsed = 0;
        return true;
    }
    if (infoSize < kInfoHeaderSize || infoSize > size - kFileHeaderSize) {
        error = "the bitmap header is cut short or of an unknown kind";
        return false;
    }
    // Goes through 32 signed bits first, so that 0xFFFFFFFF becomes -1 and not 4294967295; the
    // 64-bit field then lets even the lowest height be negated.
    header.width = static_cast<std::int32_t>(Le32(info + 4));
    header.height = static_cast<std::int32_t>(Le32(info + 8));
    header.bitsPerPixel = static_cast<int>(Le16(info + 14));
    header.compression = Le32(info + 16);
    header.colorsUsed = Le32(info + 32);
    return true;
}

std::string Sides(const BmpHeader& header) {
    return std::to_string(header.width) + " x " + std::to_string(header.height < 0 ? -header.height : header.height);
}

// What is wrong with the header against the file's size; empty when the pixels can be decoded.
std::string HeaderFault(const BmpHeader& header, std::size_t size, int maxSide) {
    const std::int64_t rows = header.height < 0 ? -header.height : header.height;
    if (header.width < 1 || rows < 1) return "it claims " + Sides(header) + " pixels";
    if (header.width > maxSide || rows > maxSide) {
        return "it claims " + Sides(header) + " pixels; sides above " + std::to_string(maxSide) + " are not taken";
    }
    const int bits = header.bitsPerPixel;
    if (bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return std::to_string(bits) + " bits per pixel; only 4, 8, 16, 24 or 32 are taken";
    }
    const bool masked = header.compression == kMaskedPixels && (bits == 16 || bits == 32);
    if (header.compression != kPlainPixels && !masked) return "compressed bitmaps are not taken";
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32
    // * 4 gives 16 bytes. DecodeBmp must step by the same figure.
    const std::int64_t rowBytes = (header.width * bits + 31) / 32 * 4;
    const std::int64_t needed = static_cast<std::int64_t>(header.pixelOffset) + rowBytes * rows;
    if (header.pixelOffset < kFileHeaderSize + kCoreHeaderSize || needed > static_cast<std::int64_t>(size)) {
        return "it claims " + Sides(header) + " pixels but the file holds only " + std::to_string(size) + " bytes";
    }
    return "";
}

// One channel of a pixel under its mask, on the scale of 0 to 255: a narrower channel is scaled and rounded
// down (31 of 5 bits is 255, 8 is 65), a wider one keeps its top 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0, bits = 0;

    explicit Channel(std::uint32_t m) : mask(m) {
        // An empty mask has no lowest set bit, so the search below would shift past bit 31. With
        // bits left at 0, Of answers 0.
        if (mask == 0) return;
        while (!(mask >> shift & 1u)) ++shift;
        while (shift + bits < 32 && (mask >> (shift + bits) & 1u)) ++bits;
    }
    std::uint8_t Of(std::uint32_t pixel) const {
        // With no bits the scaling below would divide by (1 << 0) - 1, which is zero.
        if (bits == 0) return 0;
        const std::uint32_t value = (pixel & mask) >> shift;
        if (bits >= 8) return static_cast<std::uint8_t>(value >> (bits - 8));
        return static_cast<std::uint8_t>(value * 255 / ((1u << bits) - 1));
    }
};

struct Masks {
    std::uint32_t red, green, blue;
};

// The channels' masks: the header's (after the 40 bytes of its first part) for masked pixels, otherwise
// 5 bits each for 16 bits a pixel and 8 each for 32. False when the masks lie past the file's end.
bool PixelMasks(const std::uint8_t* bytes, std::size_t size, const BmpHeader& header, Masks& masks) {
    if (header.compression != kMaskedPixels) {
        masks = header.bitsPerPixel == 16 ? Masks{0x7C00, 0x03E0, 0x001F} : Masks{0xFF0000, 0xFF00, 0xFF};
        return true;
    }
    // At byte 54 whatever infoSize says: right behind a 40-byte header, inside a longer one.
    const std::size_t at = kFileHeaderSize + kInfoHeaderSize;
    if (at + 12 > size) return false;
    masks = {Le32(bytes + at), Le32(bytes + at + 4), Le32(bytes + at + 8)};
    return true;
}

} // namespace

// On success error ends up empty, whatever it held before; on failure header may be filled in
// part.
bool CheckBmpHeader(const std::uint8_t* bytes, std::size_t size, int maxSide, BmpHeader& header,
                    std::string& error) {
    if (!ReadHeader(bytes, size, header, error)) return false;
    error = HeaderFault(header, size, maxSide);
    return error.empty();
}

// The outputs count only when this returns true: width and height are already set when the palette
// or the masks are refused, and rgb is partly filled when a pixel's index is out of range.
bool DecodeBmp(const std::uint8_t* bytes, std::size_t size, int maxSide, int& width, int& height,
               std::vector<std::uint8_t>& rgb, std::string& error) {
    BmpHeader header;
    if (!CheckBmpHeader(bytes, size, maxSide, header, error)) return false;
    const int bits = header.bitsPerPixel;
    width = static_cast<int>(header.width);
    height = static_cast<int>(header.height < 0 ? -header.height : header.height);
    // The palette follows the info header: 3 bytes an entry (blue, green, red) after the oldest header, 4
    // after the others.
    std::size_t paletteEntries = 0;
    const std::size_t entryBytes = header.infoSize == kCoreHeaderSize ? 3 : 4;
    const std::size_t paletteAt = kFileHeaderSize + header.infoSize;
    if (bits <= 8) {
        paletteEntries = header.colorsUsed != 0 ? header.colorsUsed : std::size_t{1} << bits;
        // The first test keeps size - paletteAt from wrapping; dividing the room left, instead of
        // multiplying the claimed count, keeps a huge colorsUsed from overflowing. At 4 bits with
        // colorsUsed 0 this asks for 16 entries, 64 bytes at 4 each.
        if (paletteAt > size || paletteEntries > (size - paletteAt) / entryBytes) {
            error = "its palette of " + std::to_string(paletteEntries) + " colours runs past the file's end";
            return false;
        }
    }
    Masks masks{};
    if ((bits == 16 || bits == 32) && !PixelMasks(bytes, size, header, masks)) {
        error = "its colour masks run past the file's end";
        return false;
    }
    const Channel red(masks.red), green(masks.green), blue(masks.blue);
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    // The header check has tied the pixel count to the file's size, so a short file cannot ask for
    // a huge buffer: at 4 bits a pixel, the densest kind, one file byte yields at most 6 bytes
    // here.
    rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
    std::uint8_t* out = rgb.data();
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* in = bytes + header.pixelOffset + rowBytes * static_cast<std::size_t>(row);
        for (int x = 0; x < width; ++x, out += 3) {
            if (bits <= 8) {
                const std::uint8_t byte = in[bits == 8 ? x : x / 2];
                // At 4 bits two pixels share a byte, the high half first: 0x3A gives index 3 at an
                // even x and 10 at the odd x after it.
                const std::size_t index = bits == 8 ? byte : (x % 2 == 0 ? byte >> 4 : byte & 0x0F);
                // The header may name fewer colours than the bits reach: with 10 entries at 4
                // bits, index 12 stops the decoding here.
                if (index >= paletteEntries) {
                    error = "a pixel's colour " + std::to_string(index) + " lies past its palette of " +
                            std::to_string(paletteEntries);
                    return false;
                }
                const std::uint8_t* entry = bytes + paletteAt + index * entryBytes;
                out[0] = entry[2];
                out[1] = entry[1];
                out[2] = entry[0];
            } else if (bits == 24) {
                out[0] = in[x * 3 + 2];
                out[1] = in[x * 3 + 1];
                out[2] = in[x * 3];
            } else {
                const std::uint32_t pixel = bits == 16 ? Le16(in + x * 2) : Le32(in + x * 4);
                out[0] = red.Of(pixel);
                out[1] = green.Of(pixel);
                out[2] = blue.Of(pixel);
            }
        }
    }
    return true;
}

} // namespace game
