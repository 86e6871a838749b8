// The installed game: `cmake --install` into a staging root, then the game started from a folder
// that holds no data, finding its own data beside it; and the data variable that overrides that.
// (scripts/package.sh checks the Debian package's games layout the same way.)
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "e2e/checks.h"
#include "e2e/harness.h"
#include "support/text_files.h"

namespace {

bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

class InstalledGame : public ::testing::Test {
  protected:
    // Installs the build's install rules under INSTALL_ROOT with the prefix /usr, once for all tests.
    static void SetUpTestSuite() {
        int status = -1;
        const std::string log = e2e::Run("rm -rf '" INSTALL_ROOT "' && DESTDIR='" INSTALL_ROOT
                                         "' cmake --install '" BUILD_DIR "' --prefix /usr 2>&1",
                                         &status);
        installed_ = status == 0;
        installLog_ = log;
    }

    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under the test X server";
        ASSERT_TRUE(installed_) << installLog_;
        // A folder of its own with nothing in it: the game must not need the working directory.
        elsewhere_ = e2e::ArtifactDir() + "/elsewhere";
        e2e::Run("rm -rf '" + elsewhere_ + "' && mkdir -p '" + elsewhere_ + "'");
    }

    static inline bool installed_ = false;
    static inline std::string installLog_;
    std::string elsewhere_;
};

TEST_F(InstalledGame, PutsEveryFileInItsUsualPlace) {
    const std::string program = std::string(GAME_PATH).substr(std::string(INSTALL_ROOT).size());
    const std::string data = INSTALLED_DATA;
    const std::string entry = "/usr/share/applications/" GAME_APP_ID ".desktop";
    const std::string paths[] = {program,
                                 data + "/textures/00.bmp",
                                 data + "/textures/15.bmp",
                                 data + "/Sound/Expl.wav",
                                 data + "/icon1.bmp",
                                 data + "/demos/walk.txt",
                                 data + "/demos/fight.txt",
                                 "/usr/share/icons/hicolor/48x48/apps/arena.png",
                                 "/usr/share/icons/hicolor/64x64/apps/arena.png",
                                 "/usr/share/icons/hicolor/128x128/apps/arena.png",
                                 "/usr/share/icons/hicolor/256x256/apps/arena.png",
                                 "/usr/share/icons/hicolor/scalable/apps/arena.svg",
                                 entry,
                                 "/usr/share/metainfo/" GAME_APP_ID ".metainfo.xml",
                                 "/usr/share/man/man6/arena.6.gz",
                                 "/usr/share/doc/arena/copyright",
                                 "/usr/share/doc/arena/changelog.gz"};
    for (const std::string& path : paths) EXPECT_TRUE(IsFile(INSTALL_ROOT + path)) << path;
    const std::string desktop = e2e::Run("cat '" INSTALL_ROOT + entry + "'");
    EXPECT_NE(desktop.find("\nExec=arena\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=arena\n"), std::string::npos) << desktop;
    const std::string metainfo = e2e::Run("cat '" INSTALL_ROOT "/usr/share/metainfo/" GAME_APP_ID ".metainfo.xml'");
    EXPECT_NE(metainfo.find("<id>" GAME_APP_ID "</id>"), std::string::npos) << metainfo;
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" GAME_APP_ID ".desktop</launchable>"),
              std::string::npos)
        << metainfo;
    EXPECT_NE(metainfo.find("<release version=\"" GAME_VERSION "\""), std::string::npos) << metainfo;
    EXPECT_EQ(e2e::Run("'" GAME_PATH "' --version"), "arena " GAME_VERSION "\n");
}

TEST_F(InstalledGame, StartsFromAnotherFolderAndEscapeQuits) {
    e2e::Game game;
    game.setWorkingDir(elsewhere_);
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(10)) << game.errorOutput();
    const e2e::Game::Paused paused = game.pause(e2e::ArtifactDir() + "/installed.png");
    ASSERT_GE(paused.tick, 0);
    // The HUD's green health digits from the digit texture, over the pause picture: without its textures
    // the game would have refused to start.
    EXPECT_GT(paused.image.fractionNear(0, 255, 0, 60), 0.0005);
    ASSERT_EQ(game.quit(), 0) << "Escape should end the installed game; " << game.errorOutput();
    ASSERT_TRUE(e2e::ReplayReachesFinalState(game));
    // The installed game draws what the build's draws from the build's data: its world (the fog-coloured
    // sky, one tick before the pause picture covers it) and the pause picture.
    const auto frames = e2e::ReplayFrames(game.recordingPath(), {paused.tick - 1, paused.tick});
    EXPECT_TRUE(e2e::WindowShowedReplayFrame(paused, frames.at(paused.tick)));
    EXPECT_GT(frames.at(paused.tick - 1).fractionNear(128, 179, 204, 3), 0.05);
}

TEST_F(InstalledGame, DataVariableOverridesTheInstalledFolder) {
    e2e::Game game(std::map<std::string, std::string>{{"ARENA_DATA", elsewhere_ + "/none"}});
    game.setWorkingDir(elsewhere_);
    ASSERT_TRUE(game.start());
    int status = -1;
    ASSERT_TRUE(game.waitExit(e2e::kPatience, status)) << game.errorOutput();
    EXPECT_EQ(status, 1);
    EXPECT_NE(game.errorOutput().find("arena: cannot use the data folder " + elsewhere_ + "/none"), std::string::npos)
        << game.errorOutput();
}

TEST_F(InstalledGame, FindsAShippedDemoByItsNameAndEscapeStopsIt) {
    e2e::Game game;
    game.setWorkingDir(elsewhere_);
    game.setArguments({"--replay", "walk"});
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    // A window just shown may not have the keyboard yet: Escape is pressed until the replay ends.
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] {
        if (!game.running()) return true;
        game.key("Escape");
        return false;
    })) << game.errorOutput();
    int status = -1;
    ASSERT_TRUE(game.waitExit(e2e::kPatience, status)) << game.errorOutput();
    EXPECT_EQ(status, 0) << game.errorOutput();
    // Stopped before the walk's end: the tick of its last line, as in the build's data folder (the
    // working directory of these tests).
    const std::vector<int> end = e2e::RecordedTicks(testsupport::ReadFile("demos/walk.txt"), "end");
    ASSERT_EQ(end.size(), 1u);
    const std::string output = game.errorOutput();
    const size_t at = output.find("stopped at tick ");
    ASSERT_NE(at, std::string::npos) << output;
    EXPECT_NE(output.find(" of " + std::to_string(end[0]) + "\n", at), std::string::npos) << output;
}

} // namespace
