// Checks the end-to-end tests share: what the game did, judged through its recording and final state.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"

namespace e2e {

// The simulator, replaying the game's recording, reaches the very state the game ended in.
inline ::testing::AssertionResult ReplayReachesFinalState(const Game& game) {
    const std::string played = FinalState(game.statePath());
    if (played.empty()) return ::testing::AssertionFailure() << "the game wrote no state to " << game.statePath();
    const std::string replayed = ReplayState(game.recordingPath());
    if (replayed == played) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "replaying " << game.recordingPath() << " reached\n"
                                         << replayed << "\nbut the game ended in\n"
                                         << played;
}

// The real window showed the frame that the replay draws at the paused tick.
inline ::testing::AssertionResult WindowShowedReplayFrame(const Game::Paused& paused, const Image& replayed) {
    if (!paused.image.ok()) return ::testing::AssertionFailure() << "no steady picture of the paused game";
    if (!replayed.ok()) return ::testing::AssertionFailure() << "the replay drew no picture of tick " << paused.tick;
    if (paused.image.sameFrameAs(replayed)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window at tick " << paused.tick
                                         << " differs from the replay's frame in "
                                         << paused.image.fractionDiffering(replayed, 8) * 100 << "% of its pixels";
}

} // namespace e2e
