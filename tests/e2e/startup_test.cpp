// The real game starts full screen, shows its sky, quits on Escape and leaves the display as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "e2e/harness.h"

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
    game.settle();

    EXPECT_EQ(e2e::WindowField(window, "Width"), 1280);
    EXPECT_EQ(e2e::WindowField(window, "Height"), 1024);
    EXPECT_EQ(e2e::WindowField(window, "Absolute upper-left X"), 0);
    EXPECT_EQ(e2e::WindowField(window, "Absolute upper-left Y"), 0);

    const e2e::Image shot = e2e::Screenshot(e2e::ArtifactDir() + "/startup.png");
    ASSERT_TRUE(shot.ok());
    // The sky and the fog share the clear colour (0.5, 0.7, 0.8).
    EXPECT_GT(shot.fractionNear(128, 179, 204, 3), 0.05);

    game.key("Escape");
    int status = -1;
    ASSERT_TRUE(game.waitExit(2.0, status)) << "Escape did not end the game within 2 s";
    EXPECT_EQ(status, 0) << game.errorOutput();
    EXPECT_EQ(e2e::ScreenDimensions(), modeBefore);
}

TEST_F(GameStartup, WithoutDisplayFailsWithOneClearLine) {
    Game game(std::map<std::string, std::string>{{"DISPLAY", ":4242"}});
    ASSERT_TRUE(game.start());
    int status = -1;
    ASSERT_TRUE(game.waitExit(10.0, status)) << "the game hung without a display";
    EXPECT_NE(status, 0);
    const std::string err = game.errorOutput();
    EXPECT_NE(err.find("Failed To Register The Window Class."), std::string::npos) << err;
    EXPECT_NE(err.find("display"), std::string::npos) << err;
}

TEST_F(GameStartup, TerminationSignalEndsTheGameAndLeavesTheDisplayAsItWas) {
    const std::string modeBefore = e2e::ScreenDimensions();
    for (int sig : {SIGTERM, SIGINT}) {
        Game game;
        ASSERT_TRUE(game.start());
        ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
        game.settle(0.5);
        game.signal(sig);
        int status = -1;
        ASSERT_TRUE(game.waitExit(3.0, status)) << "signal " << sig << " did not end the game";
        EXPECT_EQ(status, 128 + sig);
        EXPECT_EQ(e2e::ScreenDimensions(), modeBefore);
    }
}

} // namespace
