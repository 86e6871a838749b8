// The data folder made by a call, as the web page makes it in its memory: the same bytes as the generator
// program writes, and its progress told file by file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "asset_readers.h"
#include "data_folder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

fs::path ScratchFolder(const std::string& name) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("data_folder_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::map<std::string, std::vector<std::uint8_t>> FilesUnder(const fs::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadAllBytes(entry.path().string());
    return files;
}

TEST(DataFolderCall, WritesTheProgramsBytesAndTellsEachFile) {
    const fs::path called = ScratchFolder("called"), run = ScratchFolder("program");
    std::vector<std::pair<int, int>> told;
    ASSERT_TRUE(assetgen::WriteDataFolder(called.string(), [&](int done, int total) { told.push_back({done, total}); }));
    ASSERT_EQ(std::system((std::string("\"") + ASSETGEN_PATH + "\" \"" + run.string() + "\"").c_str()), 0);
    const auto mine = FilesUnder(called), program = FilesUnder(run);
    EXPECT_EQ(static_cast<int>(mine.size()), assetgen::DataFolderFiles());
    ASSERT_EQ(mine.size(), program.size());
    for (const auto& [name, bytes] : program) {
        ASSERT_EQ(mine.count(name), 1u) << name;
        EXPECT_TRUE(bytes == mine.at(name)) << name << " differs from the program's";
    }
    // One report a file, counting up to the whole folder.
    ASSERT_EQ(static_cast<int>(told.size()), assetgen::DataFolderFiles());
    for (size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(told[i].first, static_cast<int>(i) + 1);
        EXPECT_EQ(told[i].second, assetgen::DataFolderFiles());
    }
    fs::remove_all(called);
    fs::remove_all(run);
}

TEST(DataFolderCall, AFolderThatCannotBeMadeIsFalse) {
    const fs::path scratch = ScratchFolder("blocked");
    // A plain file where the folder should be: nothing can be written under it.
    const fs::path blocker = scratch / "file";
    { std::FILE* file = std::fopen(blocker.c_str(), "w"); ASSERT_NE(file, nullptr); std::fclose(file); }
    int told = 0;
    EXPECT_FALSE(assetgen::WriteDataFolder(blocker.string(), [&](int, int) { ++told; }));
    // Every file was still tried, so the progress reaches its end and the page never waits on it.
    EXPECT_EQ(told, assetgen::DataFolderFiles());
    fs::remove_all(scratch);
}

} // namespace
} // namespace game
