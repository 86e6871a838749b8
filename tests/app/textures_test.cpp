// Texture files: the BMP reader's pixel order for bitmaps written by ImageMagick, and each slot's alpha rule.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/textures.h"
#include "platform/platform.h"

namespace game {
namespace {

std::string TempDir() {
    static std::string dir;
    if (dir.empty()) {
        char pattern[] = "/tmp/texture-test-XXXXXX";
        dir = mkdtemp(pattern);
    }
    return dir;
}

// A 2 x 2 image, top row red then green, bottom row blue then white, written by ImageMagick with the
// given options and output format ("BMP3:" and so on).
std::string WriteFixture(const std::string& name, const std::string& options, const std::string& format) {
    const std::string path = TempDir() + "/" + name;
    const std::string command = "convert -size 2x2 xc:black -fill red -draw 'point 0,0' -fill lime -draw 'point 1,0' "
                                "-fill blue -draw 'point 0,1' -fill white -draw 'point 1,1' " +
                                options + " " + format + "'" + path + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return path;
}

void ExpectRgb(const BmpImage& image, int index, int r, int g, int b) {
    EXPECT_EQ(image.rgb[index * 3], r) << "pixel " << index;
    EXPECT_EQ(image.rgb[index * 3 + 1], g) << "pixel " << index;
    EXPECT_EQ(image.rgb[index * 3 + 2], b) << "pixel " << index;
}

TEST(BmpReader, ReadsRowsBottomFirstInEveryUncompressedFlavour) {
    struct Case {
        const char* name;
        const char* options;
        const char* format;
    } cases[] = {
        {"rgb24.bmp", "-type TrueColor", "BMP3:"},
        {"rgba32.bmp", "-alpha set -define bmp:format=bmp4", "BMP:"},
        {"palette.bmp", "-type Palette -colors 4", "BMP3:"}, // few colours: 4 bits a pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFixture(c.name, c.options, c.format);
        BmpImage image;
        ASSERT_TRUE(PlatformReadBmp(path, image)) << PlatformLastError();
        ASSERT_EQ(image.width, 2);
        ASSERT_EQ(image.height, 2);
        ExpectRgb(image, 0, 0, 0, 255);     // bottom-left: blue
        ExpectRgb(image, 1, 255, 255, 255); // bottom-right: white
        ExpectRgb(image, 2, 255, 0, 0);     // top-left: red
        ExpectRgb(image, 3, 0, 255, 0);     // top-right: green
    }
}

TEST(BmpReader, MissingAndBrokenFilesFailWithAReason) {
    BmpImage image;
    EXPECT_FALSE(PlatformReadBmp(TempDir() + "/nothing-here.bmp", image));
    EXPECT_NE(std::string(PlatformLastError()).find("nothing-here.bmp"), std::string::npos);

    const std::string broken = TempDir() + "/broken.bmp";
    std::FILE* f = std::fopen(broken.c_str(), "wb");
    std::fputs("BM this is not a bitmap", f);
    std::fclose(f);
    EXPECT_FALSE(PlatformReadBmp(broken, image));
}

void PutLe(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A bitmap with a 40-byte header claiming the given image, `size` bytes long in all (zeros after the
// header).
std::vector<std::uint8_t> ClaimingBmp(std::int32_t width, std::int32_t height, int bits, int compression,
                                      std::size_t size) {
    std::vector<std::uint8_t> bmp(std::max<std::size_t>(size, 54), 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    PutLe(bmp, 2, static_cast<std::uint32_t>(size), 4);
    PutLe(bmp, 10, 54, 4);
    PutLe(bmp, 14, 40, 4);
    PutLe(bmp, 18, static_cast<std::uint32_t>(width), 4);
    PutLe(bmp, 22, static_cast<std::uint32_t>(height), 4);
    PutLe(bmp, 26, 1, 2);
    PutLe(bmp, 28, static_cast<std::uint32_t>(bits), 2);
    PutLe(bmp, 30, static_cast<std::uint32_t>(compression), 4);
    bmp.resize(size);
    return bmp;
}

// The header is checked against the file's size and the largest side before a pixel is decoded, so a
// small file can never make the reader allocate or decode a huge image.
TEST(BmpReader, HeadersThatDoNotFitTheFileAreRefusedBeforeDecoding) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* why;
    } cases[] = {
        {"102 bytes claiming 65540 x 12384", ClaimingBmp(65540, 12384, 24, 0, 102), "sides above 4096"},
        {"64-byte RLE claiming 16384 x 16384", ClaimingBmp(16384, 16384, 8, 1, 64), "sides above 4096"},
        {"RLE of a sane size", ClaimingBmp(64, 64, 8, 1, 200), "compressed bitmaps"},
        {"4096 x 4096 in 200 bytes", ClaimingBmp(4096, 4096, 24, 0, 200), "holds only 200 bytes"},
        {"rows cut short", ClaimingBmp(4, 4, 24, 0, 54 + 16 * 3 - 1), "holds only 101 bytes"},
        {"1 bit a pixel", ClaimingBmp(8, 8, 1, 0, 62 + 32), "1 bits per pixel"},
        {"no width", ClaimingBmp(0, 8, 24, 0, 200), "claims 0 x 8"},
        {"negative width", ClaimingBmp(-8, 8, 24, 0, 400), "claims -8 x 8"},
        {"most negative height", ClaimingBmp(8, INT32_MIN, 24, 0, 400), "sides above 4096"},
        {"header cut short", ClaimingBmp(8, 8, 24, 0, 40), "cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BmpImage image;
        EXPECT_FALSE(PlatformDecodeBmp(c.bytes.data(), c.bytes.size(), image));
        EXPECT_NE(std::string(PlatformLastError()).find(c.why), std::string::npos) << PlatformLastError();
        EXPECT_TRUE(image.rgb.empty());
    }
    // The same header with every row present decodes.
    const std::vector<std::uint8_t> whole = ClaimingBmp(4, 4, 24, 0, 54 + 16 * 3);
    BmpImage image;
    ASSERT_TRUE(PlatformDecodeBmp(whole.data(), whole.size(), image)) << PlatformLastError();
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.rgb.size(), 16u * 3);
}

// A FIFO or a folder in place of a texture is refused at once instead of blocking the start-up.
TEST(BmpReader, OnlyRegularFilesAreOpened) {
    const std::string fifo = TempDir() + "/fifo.bmp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    BmpImage image;
    EXPECT_FALSE(PlatformReadBmp(fifo, image));
    EXPECT_NE(std::string(PlatformLastError()).find("not a regular file"), std::string::npos) << PlatformLastError();
    EXPECT_FALSE(PlatformReadBmp(TempDir(), image));
    EXPECT_EQ(PlatformOpenFile(fifo, "rb"), nullptr);
    EXPECT_FALSE(PlatformDataFileReadable(fifo));
}

TEST(BmpReader, GamePathsUseTheBackslash) {
    EXPECT_EQ(PlatformDataPath("textures\\07.bmp"), "textures/07.bmp");
    EXPECT_EQ(PlatformDataPath("Sound\\Shoot1.wav"), "Sound/Shoot1.wav");
}

BmpImage OnePixelImage(int r, int g, int b) {
    BmpImage image;
    image.width = 1;
    image.height = 1;
    image.rgb = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)};
    return image;
}

TEST(TextureAlpha, RulesPerSlot) {
    struct Case {
        int slot;
        int in[3];
        int out[4];
    } cases[] = {
        {kSlotCrosshair, {0, 0, 0}, {0, 0, 0, 0}},       // pure black is keyed out
        {kSlotCrosshair, {0, 0, 1}, {0, 0, 1, 255}},     // ... nothing else is
        {kSlotDigits, {0, 0, 0}, {0, 0, 0, 0}},          // likewise
        {kSlotDigits, {200, 200, 200}, {200, 200, 200, 255}},
        {kSlotGlow, {128, 0, 0}, {255, 255, 255, 128}},  // white, alpha from red
        {kSlotGlow, {255, 255, 255}, {255, 255, 255, 255}},
        {kSlotGlow, {0, 0, 0}, {255, 255, 255, 0}},
        {0, {0, 0, 0}, {0, 0, 0, 255}},                  // every other slot is opaque
        {9, {10, 20, 30}, {10, 20, 30, 255}},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> rgba = ExpandTexturePixels(c.slot, OnePixelImage(c.in[0], c.in[1], c.in[2]));
        ASSERT_EQ(rgba.size(), 4u);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(rgba[k], c.out[k]) << "slot " << c.slot << " channel " << k;
    }
}

} // namespace
} // namespace game
