// Walking the arena in the real game: terrain and sky on screen, keys and mouse move the view. The window
// is judged paused, at known ticks, against the replay's frames of those ticks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "e2e/checks.h"
#include "e2e/harness.h"

namespace {

// Lets the game run a few ticks after the tick that took an input, and pauses: the window then shows the
// view after the input, under the pause picture. The game runs on afterwards.
e2e::Game::Paused PauseAfter(e2e::Game& game, int taken, const std::string& name) {
    if (taken < 0 || !game.waitUntilTick(taken + 5)) return {};
    const e2e::Game::Paused paused = game.pause(e2e::ArtifactDir() + "/world-" + name + ".png");
    if (paused.tick >= 0 && game.resume() < 0) return {};
    return paused;
}

TEST(World, PlayerSeesTheArenaWalksAndTurns) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    e2e::Game game;
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(150)) << "the player drops from the start height onto whatever is below";

    const auto ground = PauseAfter(game, game.turn(0, 150), "ground"); // look down at the ground
    const auto ahead = PauseAfter(game, game.turn(0, -150), "ahead");
    game.keyDown("w");
    ASSERT_TRUE(game.waitTicks(50)) << "holding W for fifty ticks";
    const auto walked = PauseAfter(game, game.giveAndWaitForLine("key W up", [&] { game.keyUp("w"); }), "walked");
    const auto turned = PauseAfter(game, game.turn(400, 0), "turned");
    for (const auto* paused : {&ground, &ahead, &walked, &turned}) ASSERT_GE(paused->tick, 0);

    // The HUD and the monster pointer on and off again: the game plays on.
    game.key("space");
    game.key("Return");
    game.key("space");
    ASSERT_GE(game.giveAndWaitForLine("key Enter down", [&] { game.key("Return"); }), 0);
    ASSERT_TRUE(game.waitTicks(5)) << game.errorOutput();
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();
    ASSERT_TRUE(e2e::ReplayReachesFinalState(game));

    // Each paused window against the replay's frame of its tick; the view itself in the frame before,
    // which the pause picture does not cover.
    std::vector<int> ticks;
    for (const auto* paused : {&ground, &ahead, &walked, &turned}) {
        ticks.insert(ticks.end(), {paused->tick - 1, paused->tick});
    }
    const auto frames = e2e::ReplayFrames(game.recordingPath(), ticks);
    for (const auto* paused : {&ground, &ahead, &walked, &turned}) {
        EXPECT_TRUE(e2e::WindowShowedReplayFrame(*paused, frames.at(paused->tick)));
    }
    const e2e::Image& groundView = frames.at(ground.tick - 1);
    const e2e::Image& aheadView = frames.at(ahead.tick - 1);
    const e2e::Image& walkedView = frames.at(walked.tick - 1);
    const e2e::Image& turnedView = frames.at(turned.tick - 1);
    EXPECT_GT(groundView.distinctColours(), 40) << "the view should show textured ground, not one flat colour";
    EXPECT_GT(aheadView.meanDifference(groundView), 2.0) << "looking up again should change the view";
    EXPECT_GT(walkedView.meanDifference(aheadView), 1.0) << "holding W should move the player";
    EXPECT_GT(turnedView.meanDifference(walkedView), 1.0) << "moving the mouse sideways should turn the view";
}

} // namespace
