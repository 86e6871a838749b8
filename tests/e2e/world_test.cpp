// Walking the arena in the real game: terrain and sky on screen, keys and mouse move the view.
#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/harness.h"

namespace {

TEST(World, PlayerSeesTheArenaWalksAndTurns) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    e2e::Game game;
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    game.settle(3.0); // the player drops from the start height onto whatever is below

    game.moveMouseRelative(0, 150); // look down at the ground
    game.settle(0.5);
    const e2e::Image ground = e2e::Screenshot(e2e::ArtifactDir() + "/world-ground.png");
    ASSERT_TRUE(ground.ok());
    EXPECT_GT(ground.distinctColours(), 40) << "the view should show textured ground, not one flat colour";

    game.moveMouseRelative(0, -150);
    game.settle(0.5);
    const e2e::Image ahead = e2e::Screenshot(e2e::ArtifactDir() + "/world-ahead.png");
    EXPECT_GT(ahead.meanDifference(ground), 2.0) << "looking up again should change the view";

    game.keyDown("w");
    game.settle(1.0);
    game.keyUp("w");
    game.settle(0.5);
    const e2e::Image walked = e2e::Screenshot(e2e::ArtifactDir() + "/world-walked.png");
    EXPECT_GT(walked.meanDifference(ahead), 1.0) << "holding W for a second should move the player";

    game.moveMouseRelative(400, 0);
    game.settle(0.5);
    const e2e::Image turned = e2e::Screenshot(e2e::ArtifactDir() + "/world-turned.png");
    EXPECT_GT(turned.meanDifference(walked), 1.0) << "moving the mouse sideways should turn the view";

    game.key("space");
    game.key("Return");
    game.key("space");
    game.key("Return");
    game.settle(0.5);
    ASSERT_TRUE(game.running()) << game.errorOutput();

    game.key("Escape");
    int status = -1;
    ASSERT_TRUE(game.waitExit(2.0, status));
    EXPECT_EQ(status, 0) << game.errorOutput();
}

} // namespace
