// The real game starts full screen, shows its sky, quits on Escape and leaves the display as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <string>

#include "e2e/checks.h"
#include "e2e/harness.h"
#include "support/text_files.h"

namespace {

using e2e::Game;

class GameStartup : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under the test X server"; }
};

TEST_F(GameStartup, OpensFullScreenWindowShowsSkyAndEscapeQuits) {
    const std::string modeBefore = e2e::ScreenDimensions();
    Game game;
    ASSERT_TRUE(game.start());
    const std::string window = game.waitForWindow();
    ASSERT_FALSE(window.empty()) << game.errorOutput();

    EXPECT_EQ(e2e::WindowField(window, "Width"), 1280);
    EXPECT_EQ(e2e::WindowField(window, "Height"), 1024);
    EXPECT_EQ(e2e::WindowField(window, "Absolute upper-left X"), 0);
    EXPECT_EQ(e2e::WindowField(window, "Absolute upper-left Y"), 0);

    ASSERT_TRUE(game.waitUntilTick(10)) << game.errorOutput();
    const Game::Paused paused = game.pause(e2e::ArtifactDir() + "/startup.png");
    ASSERT_GE(paused.tick, 0);
    ASSERT_EQ(game.quit(), 0) << "Escape should end the game; " << game.errorOutput();
    EXPECT_EQ(e2e::ScreenDimensions(), modeBefore);
    ASSERT_TRUE(e2e::ReplayReachesFinalState(game));

    // The window shows the game's frame; the view under the pause picture, one tick before, is the sky
    // and the fog, which share the clear colour (0.5, 0.7, 0.8).
    const auto frames = e2e::ReplayFrames(game.recordingPath(), {paused.tick - 1, paused.tick});
    EXPECT_TRUE(e2e::WindowShowedReplayFrame(paused, frames.at(paused.tick)));
    EXPECT_GT(frames.at(paused.tick - 1).fractionNear(128, 179, 204, 3), 0.05);
}

TEST_F(GameStartup, WithoutDisplayFailsWithOneClearLine) {
    Game game(std::map<std::string, std::string>{{"DISPLAY", ":4242"}});
    ASSERT_TRUE(game.start());
    int status = -1;
    ASSERT_TRUE(game.waitExit(e2e::kPatience, status)) << "the game hung without a display";
    EXPECT_NE(status, 0);
    const std::string err = game.errorOutput();
    EXPECT_NE(err.find("Failed To Register The Window Class."), std::string::npos) << err;
    EXPECT_NE(err.find("display"), std::string::npos) << err;
}

// The X server goes away while the game plays: one line of the game's own and the status that means it,
// instead of the X library's words and the status of a game that cannot start.
TEST_F(GameStartup, ALostDisplayEndsTheGameWithItsOwnLineAndStatus) {
    // An X server of the test's own, on the first free display, so that stopping it touches nothing else.
    const std::string pidFile = e2e::ArtifactDir() + "/lost-display.pid";
    const std::string display = e2e::Run("exec 3>&1; (Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp "
                                         ">/dev/null 2>&1 & echo $! > '" + pidFile + "') | head -1");
    ASSERT_FALSE(display.empty());
    const std::string name = ":" + display.substr(0, display.find('\n'));
    Game game(std::map<std::string, std::string>{{"DISPLAY", name}});
    game.setArguments({"--display", "window", "--size", "640x480"});
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] {
        return !e2e::Run("DISPLAY=" + name + " xdotool search --name '^Game$' 2>/dev/null").empty();
    })) << game.errorOutput();
    e2e::Run("kill $(cat '" + pidFile + "')");
    int status = -1;
    ASSERT_TRUE(game.waitExit(e2e::kPatience, status)) << game.errorOutput();
    EXPECT_EQ(status, 4);
    EXPECT_NE(game.errorOutput().find("game: the display was lost: the game ends\n"), std::string::npos)
        << game.errorOutput();
    EXPECT_NE(testsupport::ReadFile(game.statePath()).find("\"hash\""), std::string::npos)
        << "the state file holds the world as the display left it";
}

TEST_F(GameStartup, TerminationSignalEndsTheGameAndLeavesTheDisplayAsItWas) {
    const std::string modeBefore = e2e::ScreenDimensions();
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(sig);
        Game game;
        ASSERT_TRUE(game.start());
        ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
        ASSERT_TRUE(game.waitUntilTick(10)) << game.errorOutput();
        game.signal(sig);
        int status = -1;
        ASSERT_TRUE(game.waitExit(e2e::kPatience, status)) << "signal " << sig << " did not end the game";
        EXPECT_EQ(status, 128 + sig);
        EXPECT_EQ(e2e::ScreenDimensions(), modeBefore);
        EXPECT_TRUE(e2e::ReplayReachesFinalState(game));
    }
}

} // namespace
