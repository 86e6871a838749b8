// A broken texture folder ends the start-up with one clear message naming the file, never a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/harness.h"

namespace {

// A copy of the game's data folder in which the test then breaks one texture.
std::string CopyDataFolder(const std::string& name) {
    const std::string dir = e2e::ArtifactDir() + "/" + name;
    e2e::Run("rm -rf '" + dir + "' && mkdir -p '" + dir + "' && cp -r '" GAME_DATA_DIR "/textures' '" + dir + "/'");
    e2e::Run("cp -r '" GAME_DATA_DIR "/Sound' '" + dir + "/' 2>/dev/null");
    return dir;
}

void ExpectStartupRefused(const std::string& dir, const std::string& expectedText) {
    e2e::Game game;
    game.setWorkingDir(dir);
    ASSERT_TRUE(game.start());
    EXPECT_TRUE(game.answerMessageBox("Error", 15)) << "no message box; output: " << game.errorOutput();
    int status = -1;
    ASSERT_TRUE(game.waitExit(10, status)) << game.errorOutput();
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

} // namespace
