// The game's own loop in a real window: more frames than ticks when frames are cheap, the ticks still 50
// to a second of game time, and a quick burst of pointer motion reaching the recording whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "e2e/harness.h"
#include "support/text_files.h"

namespace {

// A number the state file's figures hold ("framesDrawn", ...); -1 when there is none.
double Figure(const std::string& state, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(state, match, std::regex("\"" + name + "\": ([0-9.e+-]+)"))) return -1;
    return std::atof(match[1].str().c_str());
}

// The sum of the recording's mouse motion along x.
long RecordedMotionX(const std::string& recording) {
    long sum = 0;
    for (const std::string& line : e2e::Lines(recording)) {
        std::smatch match;
        if (std::regex_match(line, match, std::regex(R"(@\d+ mouse (-?\d+) -?\d+)"))) sum += std::atol(match[1].str().c_str());
    }
    return sum;
}

void PlayInASmallWindow(e2e::Game& game, const std::string& name, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {"--start", "4321", "--display", "window", "--size", "640x480",
                                          "--record", e2e::ArtifactDir() + "/" + name + "-recording.txt",
                                          "--state", e2e::ArtifactDir() + "/" + name + "-state.json"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    game.setArguments(arguments);
}

TEST(Frames, CheapFramesOutnumberTheTicksAndTheTicksKeepTheirCount) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    e2e::Game game;
    PlayInASmallWindow(game, "frames-between", {"--vsync", "off", "--max-fps", "200"});
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    game.keyDown("w");
    ASSERT_TRUE(game.waitUntilTick(150)) << game.errorOutput();
    game.keyUp("w");
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();

    const std::string state = testsupport::ReadFile(game.statePath());
    const std::vector<int> end = e2e::RecordedTicks(testsupport::ReadFile(game.recordingPath()), "end");
    ASSERT_EQ(end.size(), 1u);
    // Every timer period of the recording ran its tick (nothing paused): 50 to a second of game time.
    EXPECT_EQ(Figure(state, "tickCount"), end[0]);
    EXPECT_GT(Figure(state, "framesDrawn"), end[0]) << "frames between ticks: " << state;
    EXPECT_EQ(e2e::FinalState(game.statePath()), e2e::ReplayState(game.recordingPath()))
        << "the frames changed nothing the replay does not reach";
}

TEST(Frames, FourHundredQuickOneCountMovesAllReachTheRecording) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    e2e::Game game;
    PlayInASmallWindow(game, "mouse-burst");
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(20)) << game.errorOutput();
    // One xdotool reading all 400 moves from its input: they reach the X server as fast as it takes them.
    e2e::Run("for i in $(seq 400); do echo 'mousemove_relative -- 1 0'; done | xdotool -");
    EXPECT_TRUE(e2e::WaitFor(e2e::kPatience, [&] {
        return RecordedMotionX(testsupport::ReadFile(game.recordingPath())) >= 400;
    }));
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();
    EXPECT_EQ(RecordedMotionX(testsupport::ReadFile(game.recordingPath())), 400);
}

} // namespace
