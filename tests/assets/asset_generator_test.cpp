// The generator itself: same input, same bytes; and the contact sheet it draws on request.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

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

TEST(AssetGenerator, RefusesUnknownArguments) {
    EXPECT_NE(RunGenerator("--bogus"), 0);
    EXPECT_NE(RunGenerator(""), 0);
}

} // namespace
} // namespace game
