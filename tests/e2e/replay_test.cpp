// A game played under the test X server, recorded, and replayed by the simulator to the same state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "e2e/checks.h"
#include "e2e/harness.h"
#include "support/text_files.h"

namespace {

using testsupport::ReadFile;

// Plays a fixed script of real input, each step waiting on game ticks or a recorded line, then has
// the simulator replay the recording and compare where it ends.
TEST(Replay, RecordedGameReplaysInTheSimulatorToTheSameState) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    e2e::Game game;
    game.setArguments({"--start", "4321", "--record", e2e::ArtifactDir() + "/replay-recording.txt", "--state",
                       e2e::ArtifactDir() + "/replay-game-state.json"});
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(100));

    // Walk, turn while walking, jump, thrust sideways, pause with the pointer moving, walk left.
    game.keyDown("w");
    ASSERT_TRUE(game.waitTicks(30));
    ASSERT_GE(game.turn(120, -40), 0);
    ASSERT_TRUE(game.waitTicks(15));
    game.keyUp("w");
    // Button 3 is the right button in X, which the recording calls "rbutton"; waiting for that
    // line keeps the click ahead of the keys that follow.
    ASSERT_GE(game.giveAndWaitForLine("rbutton", [&] { game.click(3); }), 0);
    ASSERT_TRUE(game.waitTicks(20));
    game.keyDown("e");
    game.keyDown("d");
    ASSERT_TRUE(game.waitTicks(25));
    game.keyUp("e");
    game.keyUp("d");
    ASSERT_GE(game.turn(-300, 60), 0);
    ASSERT_GE(game.pause().tick, 0);
    ASSERT_GE(game.resume(), 0);
    game.keyDown("a");
    ASSERT_TRUE(game.waitTicks(25));
    game.keyUp("a");
    ASSERT_TRUE(game.waitTicks(15));
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();

    const std::string recorded = ReadFile(game.recordingPath());
    // Matching end states alone would not show that the input arrived, since a recording that
    // missed a key could still replay to the same state; so each kind of input must appear at
    // least once.
    for (const char* input : {"key W down", "key W up", "mouse 120 -40", "mouse -300 60", "rbutton", "key E down",
                              "key D down", "key P down", "key A down"}) {
        EXPECT_FALSE(e2e::RecordedTicks(recorded, input).empty()) << input << " in\n" << recorded;
    }
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game));
}

} // namespace

namespace {

TEST(GameOptions, HelpListsTheOptionsAndAnUnknownOneExitsTwo) {
    int status = -1;
    const std::string help = e2e::Run(GAME_PATH " --help", &status);
    EXPECT_EQ(status, 0);
    for (const char* option : {"--start", "--record", "--state"}) EXPECT_NE(help.find(option), std::string::npos);

    // The order of the redirections matters: stderr first takes over the captured stdout, then
    // stdout goes to /dev/null, so `said` holds stderr alone and the exact comparison below fails
    // on any extra line there.
    const std::string said = e2e::Run(GAME_PATH " --fullscreen 2>&1 >/dev/null", &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(said, "game: unknown option '--fullscreen' (see --help)\n");
}

} // namespace
