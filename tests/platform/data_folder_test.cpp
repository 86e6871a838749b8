// Finding the data folder: the variable first, then the installed folder beside the program, in the
// package's games layout and a plain prefix's layout, else the working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/data_folder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr char kPackageLayout[] = "../share/games/arena";
constexpr char kPrefixLayout[] = "../share/arena";

// A fresh folder standing in for an install prefix; "" names it in the cases below.
class DataFolderSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::path(::testing::TempDir()) / ("data_folder_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string At(const std::string& relative) const { return relative.empty() ? "" : (root_ / relative).string(); }

    // A data folder as the install rules lay it out, textures/ and all.
    void MakeDataFolder(const std::string& relative) const { fs::create_directories(root_ / relative / "textures"); }

    fs::path root_;
};

struct SearchCase {
    const char* what;
    const char* variable;      // the environment variable's value, or nullptr when unset
    const char* folderOnDisk;  // a folder made under the prefix, or "" for none
    bool withTextures;         // whether that folder holds textures/, as a data folder does
    const char* program;       // the program's file under the prefix, or "" when unknown
    const char* besideProgram; // the build's install layout
    const char* expected;      // under the prefix, or absolute; "" for the working directory
};

TEST_F(DataFolderSearch, FollowsTheVariableThenTheInstalledLayoutThenTheWorkingDirectory) {
    const SearchCase cases[] = {
        {"variable set", "/opt/arena-data", "share/games/arena", true, "games/arena", kPackageLayout,
         "/opt/arena-data"},
        {"package layout", nullptr, "share/games/arena", true, "games/arena", kPackageLayout, "share/games/arena"},
        {"prefix layout", nullptr, "share/arena", true, "bin/arena", kPrefixLayout, "share/arena"},
        {"empty variable counts as unset", "", "share/arena", true, "bin/arena", kPrefixLayout, "share/arena"},
        {"none installed", nullptr, "", false, "bin/arena", kPrefixLayout, ""},
        {"a folder without textures", nullptr, "share/arena", false, "bin/arena", kPrefixLayout, ""},
        {"the other layout's folder", nullptr, "share/arena", true, "games/arena", kPackageLayout, ""},
        {"program unknown", nullptr, "share/arena", true, "", kPrefixLayout, ""},
    };
    for (const SearchCase& c : cases) {
        TearDown();
        SetUp();
        if (c.withTextures) MakeDataFolder(c.folderOnDisk);
        else if (*c.folderOnDisk) fs::create_directories(root_ / c.folderOnDisk);
        if (*c.program) fs::create_directories((root_ / c.program).parent_path());
        const std::string expected = c.expected[0] == '/' ? c.expected : At(c.expected);
        EXPECT_EQ(FindDataFolder(c.variable, At(c.program), c.besideProgram), expected) << c.what;
    }
}

TEST_F(DataFolderSearch, TheProgramFileIsThisTestProgram) {
    const std::string self = ProgramFile();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::path(self).is_absolute()) << self;
    EXPECT_TRUE(fs::is_regular_file(self)) << self;
    EXPECT_EQ(fs::path(self).filename(), "data_folder_tests");
}

TEST_F(DataFolderSearch, EnteringAMissingFolderSaysWhich) {
    const fs::path before = fs::current_path();
    std::string error;
    EXPECT_FALSE(EnterDataFolder(At("nowhere"), error));
    EXPECT_NE(error.find("cannot use the data folder " + At("nowhere")), std::string::npos) << error;
    EXPECT_EQ(fs::current_path(), before);
    MakeDataFolder("share/arena");
    EXPECT_TRUE(EnterDataFolder(At("share/arena"), error)) << error;
    EXPECT_TRUE(fs::is_directory("textures"));
    fs::current_path(before);
}

} // namespace
} // namespace game
