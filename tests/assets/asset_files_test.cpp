// The data folder the game runs from: every texture, sound and the icon is there and well formed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "asset_readers.h"
#include "platform/platform.h"
#include "scene/texture_slots.h"

namespace game {
namespace {

const char* const kSoundNames[23] = {"Shoot1", "Shoot2", "Shoot3", "Shoot4", "Shoot5", "duck", "Expl", "FIRE2",
                                     "FIRE1", "GOODS", "looser", "MDeath", "pica1", "pica2", "pica3", "PLASTIC",
                                     "PMon1", "PMon2", "PMon3", "PMon4", "PMon5", "Expl2", "exp"};

std::string TextureFile(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "textures/%02d.bmp", slot);
    return name;
}

BmpFile Texture(int slot) { return ParseBmp(ReadAllBytes(TextureFile(slot))); }

TEST(TextureFiles, EverySlotIsAPowerOfTwoBitmapTheGameCanRead) {
    for (int slot = 0; slot < kTextureSlots; ++slot) {
        SCOPED_TRACE(slot);
        const BmpFile bmp = Texture(slot);
        ASSERT_EQ(bmp.error, "");
        EXPECT_TRUE(IsPowerOfTwo(bmp.width) && IsPowerOfTwo(bmp.height)) << bmp.width << " x " << bmp.height;
        EXPECT_GE(std::min(bmp.width, bmp.height), 128);
        EXPECT_LE(std::max(bmp.width, bmp.height), 512);
        char gamePath[32];
        std::snprintf(gamePath, sizeof gamePath, "textures\\%02d.bmp", slot);
        BmpImage read;
        ASSERT_TRUE(PlatformReadBmp(gamePath, read));
        EXPECT_EQ(read.width, bmp.width);
        EXPECT_EQ(read.height, bmp.height);
        // The game's reader hands rows bottom first: its first pixel is our bottom-left one.
        EXPECT_EQ(read.rgb[0], bmp.Level(0, bmp.height - 1, 0));
    }
}

TEST(TextureFiles, WindowIconIsASmallBitmap) {
    const BmpFile icon = ParseBmp(ReadAllBytes("icon1.bmp"));
    ASSERT_EQ(icon.error, "");
    EXPECT_EQ(icon.width, icon.height);
    EXPECT_TRUE(icon.width == 32 || icon.width == 64);
}

// Crosshair and digits are keyed on pure black: the background must be exactly 0, the marks bright.
TEST(TextureFiles, KeyedSlotsHaveBlackBackgroundAndBrightMarks) {
    for (int slot : {kSlotCrosshair, kSlotDigits}) {
        SCOPED_TRACE(slot);
        const BmpFile bmp = Texture(slot);
        ASSERT_EQ(bmp.error, "");
        int black = 0, brightest = 0;
        for (int y = 0; y < bmp.height; ++y)
            for (int x = 0; x < bmp.width; ++x) {
                black += bmp.Black(x, y);
                brightest = std::max(brightest, bmp.Level(x, y, 0));
            }
        EXPECT_GT(black, bmp.width * bmp.height / 2);
        EXPECT_GE(brightest, 240);
        for (int x = 0; x < bmp.width; ++x) EXPECT_TRUE(bmp.Black(x, 0) && bmp.Black(x, bmp.height - 1)) << x;
        for (int y = 0; y < bmp.height; ++y) EXPECT_TRUE(bmp.Black(0, y) && bmp.Black(bmp.width - 1, y)) << y;
    }
}

// The digit cells are read a tenth of the width each: every cell holds its own mark, and the
// columns where two cells meet stay black so filtering never shows a neighbour's edge.
TEST(TextureFiles, DigitStripHasTenDistinctCells) {
    const BmpFile bmp = Texture(13);
    ASSERT_EQ(bmp.error, "");
    std::vector<std::vector<bool>> cells;
    for (int d = 0; d < 10; ++d) {
        const int left = bmp.width * d / 10, right = bmp.width * (d + 1) / 10;
        std::vector<bool> marks;
        for (int y = 0; y < bmp.height; ++y)
            for (int x = left; x < left + bmp.width / 10; ++x) marks.push_back(bmp.Level(x, y, 0) > 128);
        EXPECT_GT(std::count(marks.begin(), marks.end(), true), 100) << "digit " << d;
        for (int y = 0; y < bmp.height; ++y) EXPECT_TRUE(bmp.Black(left, y) && bmp.Black(right - 1, y)) << d;
        cells.push_back(marks);
    }
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b) {
            int differing = 0;
            for (size_t i = 0; i < cells[a].size(); ++i) differing += cells[a][i] != cells[b][i];
            EXPECT_GT(differing, 150) << a << " and " << b << " look alike";
        }
}

// Mean colour step across a line of pixels pairs: column x against column x + 1 (wrapping).
double ColumnStep(const BmpFile& bmp, int x, int left, int width) {
    double sum = 0;
    const int next = left + (x - left + 1) % width;
    for (int y = 0; y < bmp.height; ++y)
        for (int c = 0; c < 3; ++c) sum += std::abs(bmp.Level(x, y, c) - bmp.Level(next, y, c));
    return sum / (bmp.height * 3.0);
}

// How the wrap-around step of columns [left, left + width) compares with the steps inside: the
// ratio to the 95th percentile of the inner steps. Edges of bold shapes make large inner steps too,
// so only a step that stands out from all of them counts as a seam.
double SeamRatio(const BmpFile& bmp, int left, int width) {
    std::vector<double> inside;
    for (int x = left; x < left + width - 1; ++x) inside.push_back(ColumnStep(bmp, x, left, width));
    std::sort(inside.begin(), inside.end());
    const double typical = inside[inside.size() * 95 / 100];
    return ColumnStep(bmp, left + width - 1, left, width) / std::max(typical, 1.0);
}

BmpFile Transposed(const BmpFile& bmp) {
    BmpFile t = bmp;
    std::swap(t.width, t.height);
    for (int y = 0; y < bmp.height; ++y)
        for (int x = 0; x < bmp.width; ++x)
            for (int c = 0; c < 3; ++c) t.rgb[(static_cast<size_t>(x) * t.width + y) * 3 + c] = static_cast<std::uint8_t>(bmp.Level(x, y, c));
    return t;
}

TEST(TextureFiles, SurfaceTexturesAreSeamless) {
    for (int slot : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 12}) {
        SCOPED_TRACE(slot);
        const BmpFile bmp = Texture(slot);
        ASSERT_EQ(bmp.error, "");
        EXPECT_LT(SeamRatio(bmp, 0, bmp.width), 1.2) << "left and right edges";
        const BmpFile turned = Transposed(bmp);
        EXPECT_LT(SeamRatio(turned, 0, turned.width), 1.2) << "top and bottom edges";
    }
}

// The measure does see a seam: a piece cut from the middle of the ground wraps badly.
TEST(TextureFiles, SeamMeasureFindsTheEdgesOfACutPiece) {
    const BmpFile ground = Texture(kSlotGround);
    ASSERT_EQ(ground.error, "");
    EXPECT_GT(SeamRatio(ground, ground.width / 4 + 3, ground.width / 2 - 19), 1.2);
    const BmpFile turned = Transposed(ground);
    EXPECT_GT(SeamRatio(turned, turned.width / 4 + 3, turned.width / 2 - 19), 1.2);
}

TEST(SoundFiles, AllTwentyThreeNamesAreThereSpelledExactly) {
    std::set<std::string> present;
    for (const auto& entry : std::filesystem::directory_iterator("Sound")) present.insert(entry.path().filename().string());
    for (const char* name : kSoundNames) EXPECT_EQ(present.count(std::string(name) + ".wav"), 1u) << name;
}

TEST(SoundFiles, EverySoundIsShortCleanAndLoudEnough) {
    for (const char* name : kSoundNames) {
        SCOPED_TRACE(name);
        const WavFile wav = ParseWav(ReadAllBytes(std::string("Sound/") + name + ".wav"));
        ASSERT_EQ(wav.error, "");
        EXPECT_EQ(wav.formatTag, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bitsPerSample, 16);
        EXPECT_TRUE(wav.sampleRate == 22050 || wav.sampleRate == 44100) << wav.sampleRate;
        const double seconds = static_cast<double>(wav.samples.size()) / wav.sampleRate;
        EXPECT_GE(seconds, 0.1);
        EXPECT_LE(seconds, 2.0);
        double peak = 0, energy = 0;
        for (std::int16_t s : wav.samples) {
            peak = std::max(peak, std::fabs(s / 32768.0));
            energy += (s / 32768.0) * (s / 32768.0);
        }
        const double peakDb = 20 * std::log10(peak), rmsDb = 10 * std::log10(energy / wav.samples.size());
        EXPECT_GE(peakDb, -3.0);
        EXPECT_LE(peakDb, -1.0);   // also means no sample sits at full scale
        EXPECT_GT(rmsDb, -30.0) << "too quiet";
        // Starts and ends at rest, so playing it never clicks.
        EXPECT_LE(std::abs(wav.samples.front()), 100);
        EXPECT_LE(std::abs(wav.samples.back()), 100);
        const size_t ms = static_cast<size_t>(wav.sampleRate / 1000);
        for (size_t i = 0; i < ms; ++i) EXPECT_LE(std::abs(wav.samples[wav.samples.size() - 1 - i]), 1000) << i;
    }
}

} // namespace
} // namespace game
