// Texture files: the BMP reader's pixel order for bitmaps written by ImageMagick, and each slot's alpha rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/textures.h"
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
        {11, {0, 0, 0}, {0, 0, 0, 0}},           // crosshair: pure black is keyed out
        {11, {0, 0, 1}, {0, 0, 1, 255}},         // ... nothing else is
        {13, {0, 0, 0}, {0, 0, 0, 0}},           // digits likewise
        {13, {200, 200, 200}, {200, 200, 200, 255}},
        {14, {128, 0, 0}, {255, 255, 255, 128}}, // glow: white, alpha from red
        {14, {255, 255, 255}, {255, 255, 255, 255}},
        {14, {0, 0, 0}, {255, 255, 255, 0}},
        {0, {0, 0, 0}, {0, 0, 0, 255}},          // every other slot is opaque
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
