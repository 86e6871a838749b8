// The player's own keys and buttons in the real window: a game played with rebound controls is recorded in
// the controls' own words, so it replays alike with any bindings, on any keyboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "e2e/checks.h"
#include "e2e/harness.h"
#include "support/text_files.h"

namespace {

// X's first side button, which SDL calls its fourth.
constexpr int kSideButton = 8;

TEST(Controls, ReboundKeysAndButtonsAreRecordedAsTheControlsOwnAndReplay) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string settings = e2e::ArtifactDir() + "/controls-settings.ini";
    std::ofstream(settings) << "# walk on the arrow, thrust on a side button\n"
                               "[controls]\n"
                               "forward = Up\n"
                               "thrust = Mouse4\n";
    e2e::Game game;
    game.setArguments({"--settings", settings, "--record", e2e::ArtifactDir() + "/controls-recording.txt"});
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(25));

    const int walked = game.giveAndWaitForLine("key W down", [&] { game.keyDown("Up"); });
    ASSERT_GE(walked, 0) << "the arrow walks forward, recorded as forward's own key";
    ASSERT_TRUE(game.waitTicks(25));
    ASSERT_GE(game.giveAndWaitForLine("key W up", [&] { game.keyUp("Up"); }), 0);
    ASSERT_GE(game.giveAndWaitForLine("key E down", [&] { game.buttonDown(kSideButton); }), 0);
    ASSERT_TRUE(game.waitTicks(10));
    ASSERT_GE(game.giveAndWaitForLine("key E up", [&] { game.buttonUp(kSideButton); }), 0);
    // W walks no more: forward is bound to the arrow alone.
    game.key("w");
    ASSERT_TRUE(game.waitTicks(5));
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();

    EXPECT_EQ(game.recorded("key W down").size(), 1u);
    EXPECT_TRUE(game.recorded("key Up").empty()) << "the recording holds the controls' own keys only";
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game)) << "the simulator replays it with no bindings at all";
}

} // namespace
