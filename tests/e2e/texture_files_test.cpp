// A broken texture folder ends the start-up with one clear message naming the file, never a crash,
// a hang or a huge allocation.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/harness.h"

namespace {

using e2e::CopyDataFolder;

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

// A 102-byte bitmap whose header claims 65 540 x 12 384 pixels of 24 bits.
std::vector<unsigned char> HugeClaimBmp() {
    std::vector<unsigned char> bmp(102, 0);
    const unsigned char header[] = {'B', 'M', 102, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                                    0x04, 0x00, 0x01, 0x00, 0x60, 0x30, 0x00, 0x00, 1, 0, 24, 0};
    std::copy(std::begin(header), std::end(header), bmp.begin());
    return bmp;
}

void ExpectStartupRefused(const std::string& dir, const std::string& expectedText) {
    e2e::Game game;
    game.setWorkingDir(dir);
    ASSERT_TRUE(game.start());
    EXPECT_TRUE(game.answerMessageBox("Error", e2e::kPatience)) << "no message box; output: " << game.errorOutput();
    int status = -1;
    ASSERT_TRUE(game.waitExit(e2e::kPatience, status)) << game.errorOutput();
    EXPECT_NE(status, 0);
    EXPECT_LT(status, 128) << "ended by a signal";
    EXPECT_NE(game.errorOutput().find(expectedText), std::string::npos) << game.errorOutput();
}

TEST(TextureFiles, MissingFileIsNamedAndExitsNonZero) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string dir = CopyDataFolder("missing-texture");
    e2e::Run("rm -f '" + dir + "/textures/14.bmp'");
    ExpectStartupRefused(dir, "textures/14.bmp");
}

// A terminate signal while the start-up's error box is up ends the game and the box with it: no window
// and no process of the game is left.
TEST(TextureFiles, ASignalDuringTheErrorBoxEndsTheGameAndTheBox) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string dir = CopyDataFolder("missing-texture-signal");
    e2e::Run("rm -f '" + dir + "/textures/14.bmp'");
    e2e::Game game;
    game.setWorkingDir(dir);
    ASSERT_TRUE(game.start());
    // The box's window as the X server lists it (the box names itself in a way xdotool's search misses).
    const auto boxShown = [] { return e2e::Run("xwininfo -root -tree 2>/dev/null | grep -c '\"Error\"'") != "0\n"; };
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, boxShown)) << game.errorOutput();
    game.signal(SIGTERM);
    int status = -1;
    ASSERT_TRUE(game.waitExit(e2e::kPatience, status)) << "the box kept the game waiting";
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_TRUE(e2e::WaitFor(e2e::kPatience, [&] { return !boxShown(); })) << "the box is gone";
    // The game and its box run in the copied data folder: no process may be left there.
    EXPECT_EQ(e2e::Run("for p in /proc/[0-9]*; do readlink \"$p/cwd\"; done 2>/dev/null | grep -c '" + dir + "$'"),
              "0\n")
        << "no process of the game is left";
}

TEST(TextureFiles, UnreadableFileIsNamedAndExitsNonZero) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string dir = CopyDataFolder("broken-texture");
    e2e::Run("echo 'not a bitmap' > '" + dir + "/textures/03.bmp'");
    ExpectStartupRefused(dir, "textures/03.bmp");
}

TEST(TextureFiles, SidesThatAreNotPowersOfTwoAreRefused) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string dir = CopyDataFolder("odd-texture");
    e2e::Run("convert -size 100x60 xc:gray BMP3:'" + dir + "/textures/07.bmp'");
    ExpectStartupRefused(dir, "powers of two");
}

// Files a new user might drop in: each is refused with one box naming the file.
TEST(TextureFiles, TruncatedOneBitHugeAndFifoFilesAreRefused) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const struct {
        const char* name;
        const char* breakIt;  // a shell command run in the copied folder
        const char* said;
    } cases[] = {
        {"truncated", "head -c 3000 textures/05.bmp > t && mv t textures/05.bmp", "textures/05.bmp\": it claims"},
        {"one-bit", "convert -size 64x64 pattern:checkerboard -monochrome BMP3:textures/02.bmp",
         "1 bits per pixel"},
        {"huge-claim", nullptr, "sides above 4096"},
        {"fifo", "rm textures/09.bmp && mkfifo textures/09.bmp", "textures/09.bmp: not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = CopyDataFolder(std::string("texture-") + c.name);
        if (c.breakIt) {
            e2e::Run("cd '" + dir + "' && " + c.breakIt);
        } else {
            WriteBytes(dir + "/textures/00.bmp", HugeClaimBmp());
        }
        ExpectStartupRefused(dir, c.said);
    }
}

// Started from a folder without the game's data: one message that says where it looked.
TEST(TextureFiles, FolderWithoutDataSaysWhereItLooked) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string dir = e2e::ArtifactDir() + "/no-data";
    e2e::Run("rm -rf '" + dir + "' && mkdir -p '" + dir + "'");
    ExpectStartupRefused(dir, "cannot open " + dir + "/textures/00.bmp");
}

} // namespace
