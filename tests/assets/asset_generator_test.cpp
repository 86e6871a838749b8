// The generator itself: same input, same bytes; and the contact sheet it draws on request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include <png.h>

#include "asset_readers.h"

namespace game {
namespace {

namespace fs = std::filesystem;

fs::path ScratchFolder(const std::string& name) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("assetgen_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

int RunGenerator(const std::string& arguments) {
    return std::system((std::string("\"") + ASSETGEN_PATH + "\" " + arguments).c_str());
}

std::map<std::string, std::vector<std::uint8_t>> FilesUnder(const fs::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadAllBytes(entry.path().string());
    return files;
}

TEST(AssetGenerator, TwoRunsWriteIdenticalBytes) {
    const fs::path first = ScratchFolder("first"), second = ScratchFolder("second");
    ASSERT_EQ(RunGenerator(first.string()), 0);
    ASSERT_EQ(RunGenerator(second.string()), 0);
    const auto a = FilesUnder(first), b = FilesUnder(second);
    EXPECT_EQ(a.size(), 16u + 23u + 1u);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_EQ(b.count(name), 1u) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between runs";
    }
    // The build's own data folder came from the same generator.
    for (const auto& [name, bytes] : a) EXPECT_TRUE(ReadAllBytes(name) == bytes) << name;
    fs::remove_all(first);
    fs::remove_all(second);
}

TEST(AssetGenerator, ContactSheetAsPngOrBmp) {
    const fs::path folder = ScratchFolder("sheet");
    ASSERT_EQ(RunGenerator("--sheet " + (folder / "sheet.png").string()), 0);
    const auto png = ReadAllBytes((folder / "sheet.png").string());
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    ASSERT_EQ(RunGenerator("--sheet " + (folder / "sheet.bmp").string()), 0);
    const BmpFile bmp = ParseBmp(ReadAllBytes((folder / "sheet.bmp").string()));
    EXPECT_EQ(bmp.error, "");
    // Same picture both ways: the PNG header carries the bitmap's sides.
    const auto be32 = [&](size_t at) { return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]; };
    EXPECT_EQ(be32(16), bmp.width);
    EXPECT_EQ(be32(20), bmp.height);
    EXPECT_GT(bmp.width, 5 * 256);
    fs::remove_all(folder);
}

// A PNG read through libpng, 8-bit RGB, top row first; empty when libpng refuses it.
struct PngPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    int Level(int x, int y, int channel) const { return rgb[(static_cast<size_t>(y) * width + x) * 3 + channel]; }
};

PngPicture ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    PngPicture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb = std::move(rgb);
    return picture;
}

// The desktop's icons are one picture at every size: the ball in the middle, the green sight's ring, the
// dark corners; the 128 one box-filtered down is the window icon, and the SVG draws the same shapes.
TEST(AssetGenerator, DesktopIconsAtEveryThemeSizeAndAsSvg) {
    const fs::path folder = ScratchFolder("icons");
    ASSERT_EQ(RunGenerator("--icons " + folder.string()), 0);
    for (const int size : {48, 64, 128, 256}) {
        const PngPicture icon = ReadPng((folder / (std::to_string(size) + ".png")).string());
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        const int middle = size / 2, ring = static_cast<int>(0.92f * static_cast<float>(size));
        EXPECT_GT(icon.Level(middle, size / 3, 0), 2 * icon.Level(middle, size / 3, 2) + 40) << size << ": an orange ball";
        EXPECT_EQ(icon.Level(ring, middle, 1), 255) << size << ": the green ring";
        EXPECT_LT(icon.Level(ring, middle, 0), 140) << size;
        EXPECT_LT(icon.Level(1, 1, 0) + icon.Level(1, 1, 1) + icon.Level(1, 1, 2), 60) << size << ": a dark corner";
    }
    const PngPicture big = ReadPng((folder / "128.png").string());
    const BmpFile window = ParseBmp(ReadAllBytes("icon1.bmp"));
    ASSERT_EQ(window.width, 32);
    // The generator filters before it rounds and clamps, so a block with a saturated pixel (the
    // highlight) may come out brighter than the file's bytes say; every other block matches.
    int worst = 0, compared = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0, brightest = 0;
                for (int j = 0; j < 4; ++j)
                    for (int i = 0; i < 4; ++i) {
                        sum += big.Level(4 * x + i, 4 * y + j, c);
                        brightest = std::max(brightest, big.Level(4 * x + i, 4 * y + j, c));
                    }
                if (brightest == 255) continue;
                worst = std::max(worst, std::abs(sum / 16 - window.Level(x, y, c)));
                ++compared;
            }
    EXPECT_GT(compared, 2 * 32 * 32);
    EXPECT_LE(worst, 1) << "the window icon is the 128 picture box-filtered down";
    const std::vector<std::uint8_t> svgBytes = ReadAllBytes((folder / "icon.svg").string());
    const std::string svg(svgBytes.begin(), svgBytes.end());
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 128 128\""), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#66ff66\""), std::string::npos) << "the sight's green, as painted: " << svg;
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    fs::remove_all(folder);
}

TEST(AssetGenerator, RefusesUnknownArguments) {
    EXPECT_NE(RunGenerator("--bogus"), 0);
    EXPECT_NE(RunGenerator(""), 0);
    EXPECT_NE(RunGenerator("--icons"), 0);
}

} // namespace
} // namespace game
