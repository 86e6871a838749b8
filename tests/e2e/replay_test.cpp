// A game played under the test X server, recorded, and replayed by the simulator to the same state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "e2e/harness.h"
#include "support/text_files.h"

namespace {

using testsupport::ReadFile;

TEST(Replay, RecordedGameReplaysInTheSimulatorToTheSameState) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string recording = e2e::ArtifactDir() + "/replay-recording.txt";
    const std::string statePath = e2e::ArtifactDir() + "/replay-game-state.json";
    std::remove(statePath.c_str());
    e2e::Game game;
    game.setArguments({"--start", "4321", "--record", recording, "--state", statePath});
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    game.settle(2.0);

    game.keyDown("w");
    game.settle(0.6);
    game.moveMouseRelative(120, -40);
    game.settle(0.3);
    game.keyUp("w");
    game.click(3); // jump
    game.settle(0.4);
    game.keyDown("e"); // thrust
    game.keyDown("d");
    game.settle(0.5);
    game.keyUp("e");
    game.keyUp("d");
    game.moveMouseRelative(-300, 60);
    game.key("p"); // pause and resume
    game.settle(0.5);
    game.key("p");
    game.keyDown("a");
    game.settle(0.5);
    game.keyUp("a");
    game.settle(0.3);
    game.key("Escape");
    int status = -1;
    ASSERT_TRUE(game.waitExit(5.0, status));
    ASSERT_EQ(status, 0) << game.errorOutput();

    const std::string recorded = ReadFile(recording);
    EXPECT_NE(recorded.find("key W down"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("mouse "), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("rbutton"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("key P down"), std::string::npos) << recorded;
    e2e::ExpectReplayReaches(recording, statePath);
}

} // namespace

namespace {

TEST(GameOptions, HelpListsTheOptionsAndAnUnknownOneExitsTwo) {
    int status = -1;
    const std::string help = e2e::Run(GAME_PATH " --help", &status);
    EXPECT_EQ(status, 0);
    for (const char* option : {"--start", "--record", "--state"}) EXPECT_NE(help.find(option), std::string::npos);

    const std::string said = e2e::Run(GAME_PATH " --fullscreen 2>&1 >/dev/null", &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(said, "game: unknown option '--fullscreen' (see --help)\n");
}

} // namespace
