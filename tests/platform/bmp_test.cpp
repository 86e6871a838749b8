// The game's own bitmap decoder (the page's) against SDL's (the desktop's): every texture and the icon the
// asset generator writes, every bitmap of the fuzz corpus and one of each kind the decoder takes come out
// the same byte for byte; the malformed ones are refused with one line saying why.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/bmp.h"
#include "platform/platform.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low bytes of value, least significant first, as bitmap fields are stored: 0x07E0 in
// 2 bytes becomes E0 07. Higher bits are dropped, so callers pick a width that holds the value.
void Put(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A bitmap of one kind, its pixels made from their place so that every channel varies.
struct Kind {
    const char* name;
    int bits;
    int width, height; // height < 0: rows stored top first
    // The size of the info header selects the layout: 12 has 16-bit sides and 3-byte palette
    // entries, 40 has its masks after it, and anything larger holds the masks inside.
    std::uint32_t infoSize = 40;
    std::uint32_t masks[3] = {0, 0, 0}; // all zero: no masks (plain pixels)
    std::uint32_t colors = 0;           // the palette's entries named in the header
};

// Builds the whole file in memory: a 14-byte file header, the info header, masks, palette, then
// padded rows. The offsets are worked out first because the file header already names the total
// size and where the pixels begin.
Bytes MakeBmp(const Kind& kind) {
    const bool core = kind.infoSize == 12;
    const bool masked = kind.masks[0] != 0;
    const int rows = kind.height < 0 ? -kind.height : kind.height;
    // With no count named, a palette has one entry for each index the depth can express: 16 for 4
    // bits, 256 for 8. Deeper pixels have no palette, and the count must then be 0 so that the
    // offset stays right.
    const std::uint32_t paletteEntries = kind.bits <= 8 ? (kind.colors ? kind.colors : 1u << kind.bits) : 0;
    const std::uint32_t paletteBytes = paletteEntries * (core ? 3 : 4);
    const std::uint32_t maskBytes = masked && kind.infoSize == 40 ? 12 : 0;
    const std::uint32_t offset = 14 + kind.infoSize + maskBytes + paletteBytes;
    // Rows are rounded up to whole 4-byte units. For 13 pixels of 24 bits, 312 bits give (312 +
    // 31) / 32 = 10 units, so 40 bytes hold 39 bytes of pixels.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(kind.width * kind.bits) + 31) / 32 * 4;
    Bytes out = {'B', 'M'};
    Put(out, offset + rowBytes * static_cast<std::uint32_t>(rows), 4);
    Put(out, 0, 4);
    Put(out, offset, 4);
    Put(out, kind.infoSize, 4);
    if (core) {
        Put(out, static_cast<std::uint32_t>(kind.width), 2);
        Put(out, static_cast<std::uint32_t>(kind.height), 2);
        Put(out, 1, 2);
        Put(out, static_cast<std::uint32_t>(kind.bits), 2);
    } else {
        Put(out, static_cast<std::uint32_t>(kind.width), 4);
        // A negative height keeps its two's complement bits, so -6 is stored as FA FF FF FF. This
        // sign is the only mark of top-first rows; the pixel loop below writes rows the same way
        // for both orders.
        Put(out, static_cast<std::uint32_t>(kind.height), 4);
        Put(out, 1, 2);
        Put(out, static_cast<std::uint32_t>(kind.bits), 2);
        // Compression 3 announces channel masks; 0 means plain pixels.
        Put(out, masked ? 3 : 0, 4);
        Put(out, rowBytes * static_cast<std::uint32_t>(rows), 4);
        Put(out, 2835, 4);
        Put(out, 2835, 4);
        Put(out, kind.colors, 4);
        Put(out, 0, 4);
        // Headers above 40 bytes have the masks as fields of their own, and the zero fill after
        // this loop completes the header to its stated size. A 40-byte header gets them right
        // behind it instead, counted in maskBytes.
        for (const std::uint32_t mask : kind.masks) {
            if (kind.infoSize > 40) Put(out, mask, 4);
        }
        while (out.size() < 14 + kind.infoSize) out.push_back(0);
        if (maskBytes) {
            for (const std::uint32_t mask : kind.masks) Put(out, mask, 4);
        }
    }
    // Multiplying by the odd 37 gives each of up to 256 entries a different first byte, so a pixel
    // looked up at the wrong index shows in the comparison. The other channels wrap modulo 256 as
    // well.
    for (std::uint32_t i = 0; i < paletteEntries; ++i) {
        out.push_back(static_cast<std::uint8_t>(i * 37));
        out.push_back(static_cast<std::uint8_t>(255 - i * 11));
        out.push_back(static_cast<std::uint8_t>(i * 101 + 7));
        if (!core) out.push_back(0);
    }
    for (int y = 0; y < rows; ++y) {
        Bytes row;
        for (int x = 0; x < kind.width; ++x) {
            // Unsigned arithmetic makes the products wrap in a defined way. At x = 0, y = 1 the
            // value is 40503 >> 3 = 5062, or 0x13C6, which a 24-bit pixel stores as C6 13 00.
            const std::uint32_t v = static_cast<std::uint32_t>(x * 2654435761u ^ y * 40503u) >> 3;
            switch (kind.bits) {
            case 4:
                // Two pixels share a byte, the left one in the high half. An even x starts the
                // byte and the odd x after it fills the low half; with an odd width the last low
                // half stays 0. The remainder keeps every index inside the palette.
                if (x % 2 == 0) row.push_back(static_cast<std::uint8_t>((v % paletteEntries) << 4));
                else row.back() = static_cast<std::uint8_t>(row.back() | (v % paletteEntries));
                break;
            case 8: row.push_back(static_cast<std::uint8_t>(v % paletteEntries)); break;
            case 16: Put(row, v & 0xFFFF, 2); break;
            case 24: Put(row, v & 0xFFFFFF, 3); break;
            default: Put(row, v, 4); break;
            }
        }
        // Fills the row with zeros up to its padded length, which the header's sizes already count
        // on.
        row.resize(rowBytes, 0);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Decodes the bytes both ways: they must agree on whether the bitmap is taken and, if it is, on every byte.
void ExpectSameAsSdl(const Bytes& bytes, const std::string& what, bool mustDecode) {
    BmpImage sdl;
    const bool sdlTook = PlatformDecodeBmp(bytes.data(), bytes.size(), sdl);
    const std::string sdlError = sdlTook ? "" : PlatformLastError();
    int width = 0, height = 0;
    Bytes rgb;
    std::string error;
    const bool ours = DecodeBmp(bytes.data(), bytes.size(), kMaxBmpSide, width, height, rgb, error);
    // Agreement alone would also hold if both decoders refused, so bitmaps known to be good must
    // be taken by SDL too.
    if (mustDecode) {
        EXPECT_TRUE(sdlTook) << what << ": " << sdlError;
    }
    // A failed ASSERT leaves only this function, so the caller's loop still goes on to its next
    // bitmap.
    ASSERT_EQ(ours, sdlTook) << what << ": ours says \"" << error << "\", SDL's \"" << sdlError << "\"";
    if (!ours) return;
    EXPECT_EQ(width, sdl.width) << what;
    EXPECT_EQ(height, sdl.height) << what;
    // The sizes must match before the loop below, which indexes both buffers up to the length of
    // the first.
    ASSERT_EQ(rgb.size(), sdl.rgb.size()) << what;
    // The length itself stands for no difference found. The loop stops at the first mismatch, so a
    // wrong picture gives one failure rather than one for each byte.
    std::size_t firstDiffering = rgb.size();
    for (std::size_t i = 0; i < rgb.size() && firstDiffering == rgb.size(); ++i) {
        if (rgb[i] != sdl.rgb[i]) firstDiffering = i;
    }
    EXPECT_EQ(firstDiffering, rgb.size()) << what << ": byte " << firstDiffering << " differs";
}

// Lists the matching files in whatever order the system returns them. A folder that cannot be
// opened gives an empty list, which is why the tests check the count before looping.
std::vector<std::string> FilesIn(const std::string& folder, const char* ending) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // The length test comes first because the subtraction after it would wrap around for a
            // name shorter than the ending.
            if (name.size() > std::strlen(ending) && name.compare(name.size() - std::strlen(ending), std::string::npos, ending) == 0)
                names.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
    return names;
}

Bytes ReadAll(const std::string& path) {
    Bytes bytes;
    // EXPECT is used because ASSERT cannot return from a function that yields a value. After a
    // failed read the caller still goes on with whatever is in the buffer.
    EXPECT_TRUE(PlatformReadDataFile(path, std::size_t{64} << 20, bytes)) << PlatformLastError();
    return bytes;
}

// Run from the data folder, which the asset generator has painted.
TEST(BmpDecoder, EveryTextureAndTheIconComeOutAsSdlDecodesThem) {
    std::vector<std::string> files = FilesIn("textures", ".bmp");
    ASSERT_EQ(files.size(), 16u) << "the asset generator paints sixteen textures";
    files.push_back("icon1.bmp");
    for (const std::string& file : files) ExpectSameAsSdl(ReadAll(file), file, true);
}

TEST(BmpDecoder, TheFuzzCorpusDecodesAsSdlDecodesIt) {
    const std::vector<std::string> files = FilesIn(BMP_CORPUS_DIR, ".bmp");
    ASSERT_GE(files.size(), 8u);
    // Corpus files may be malformed, so being refused by both decoders counts as agreement here.
    for (const std::string& file : files) ExpectSameAsSdl(ReadAll(file), file, false);
}

TEST(BmpDecoder, EachKindComesOutAsSdlDecodesIt) {
    const Kind kinds[] = {
        {"24 bits, an odd width", 24, 13, 7},
        {"24 bits, top first", 24, 5, -6},
        {"32 bits", 32, 9, 4},
        {"16 bits, 5-5-5", 16, 11, 3},
        {"16 bits, masked 5-6-5", 16, 10, 5, 40, {0xF800, 0x07E0, 0x001F}},
        {"16 bits, masked 5-5-5 in a version 4 header", 16, 7, 3, 108, {0x7C00, 0x03E0, 0x001F}},
        {"32 bits, masked in a version 5 header", 32, 5, 3, 124, {0x00FF0000, 0x0000FF00, 0x000000FF}},
        {"32 bits, masked, red and blue swapped", 32, 6, 6, 40, {0x000000FF, 0x0000FF00, 0x00FF0000}},
        {"8 bits, a full palette", 8, 17, 9},
        {"8 bits, a palette of 20", 8, 12, 4, 40, {0, 0, 0}, 20},
        {"4 bits, an odd width", 4, 9, 5},
        {"8 bits, the oldest header", 8, 6, 4, 12},
        {"24 bits, the oldest header", 24, 6, 4, 12},
    };
    for (const Kind& kind : kinds) ExpectSameAsSdl(MakeBmp(kind), kind.name, true);
}

TEST(BmpDecoder, MalformedBitmapsAreRefusedWithOneLine) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* says;
        bool sdlTakesIt; // SDL reads what lies past the file's end as black; the game's decoder refuses it
    };
    // The whole file is 54 header bytes plus 4 rows of 12, or 102 bytes; dropping one leaves the
    // 101 that the message names.
    Bytes cut = MakeBmp({"", 24, 4, 4});
    cut.resize(cut.size() - 1);
    Bytes wide = MakeBmp({"", 24, 4, 4});
    wide[18] = 0x01; // 4097 pixels wide
    wide[19] = 0x10;
    Bytes bits = MakeBmp({"", 24, 4, 4});
    bits[28] = 1;
    Bytes compressed = MakeBmp({"", 8, 4, 4});
    compressed[30] = 1; // run-length
    Bytes pastPalette = MakeBmp({"", 8, 4, 2, 40, {0, 0, 0}, 2});
    // The two stored rows take 4 bytes each, so 8 from the end is the first stored pixel. Index 5
    // is out of range for a palette holding only 0 and 1.
    pastPalette[pastPalette.size() - 8] = 5;
    Bytes longPalette = MakeBmp({"", 8, 4, 2, 40, {0, 0, 0}, 2});
    // Byte 46 is the low byte of the palette count. The claimed 255 entries would need 1020 bytes
    // after the header, while the file is 70 bytes in all.
    longPalette[46] = 0xFF; // 255 entries named, 2 there
    Bytes shortHeader = MakeBmp({"", 24, 2, 2});
    shortHeader[14] = 30;
    const Case cases[] = {
        {"empty", {}, "not a bitmap", false},
        {"not BM", {'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not a bitmap", false},
        {"a row cut short", cut, "it claims 4 x 4 pixels but the file holds only 101 bytes", false},
        {"too wide", wide, "it claims 4097 x 4 pixels; sides above 4096 are not taken", false},
        {"1 bit a pixel", bits, "1 bits per pixel; only 4, 8, 16, 24 or 32 are taken", false},
        {"run-length", compressed, "compressed bitmaps are not taken", false},
        {"a colour past the palette", pastPalette, "a pixel's colour 5 lies past its palette of 2", false},
        {"a palette past the end", longPalette, "its palette of 255 colours runs past the file's end", true},
        {"a header of 30 bytes", shortHeader, "the bitmap header is cut short or of an unknown kind", false},
    };
    for (const Case& c : cases) {
        int width = 0, height = 0;
        Bytes rgb;
        std::string error;
        EXPECT_FALSE(DecodeBmp(c.bytes.data(), c.bytes.size(), kMaxBmpSide, width, height, rgb, error)) << c.what;
        // The full text is compared, so rewording a message in the decoder means changing it here
        // as well.
        EXPECT_EQ(error, c.says) << c.what;
        BmpImage sdl;
        EXPECT_EQ(PlatformDecodeBmp(c.bytes.data(), c.bytes.size(), sdl), c.sdlTakesIt) << c.what;
    }
}

} // namespace
} // namespace game
