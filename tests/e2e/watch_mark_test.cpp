// Watching a recording is visible: the replay's window shows its mark in a corner, which the simulator's
// pictures of the same recording never hold, and the recording's own screenshots are not the viewer's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/checks.h"
#include "e2e/harness.h"
#include "support/text_files.h"

namespace {

namespace fs = std::filesystem;

// The mark's letters, in the colour the game draws them.
constexpr int kMarkR = 255, kMarkG = 217, kMarkB = 26;

// Pixels of the mark's colour in the top-right corner (a fifth of the width, a tenth of the height).
int MarkPixels(const e2e::Image& image) {
    int count = 0;
    for (int y = 0; y < image.height / 10; ++y) {
        for (int x = image.width * 4 / 5; x < image.width; ++x) {
            int r = 0, g = 0, b = 0;
            image.pixel(x, y, r, g, b);
            count += std::abs(r - kMarkR) <= 3 && std::abs(g - kMarkG) <= 3 && std::abs(b - kMarkB) <= 3;
        }
    }
    return count;
}

// Waits until the screen shows the mark.
bool MarkShown() {
    return e2e::WaitFor(e2e::kPatience, [] { return MarkPixels(e2e::Screenshot()) > 100; });
}

int PngsIn(const std::string& folder) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) count += entry.path().extension() == ".png";
    return count;
}

// A game of 400 ticks that pressed F12 twice, into a folder of its own.
class ScreenshottedRecording : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const std::string shots = e2e::ArtifactDir() + "/watch-player-shots";
        fs::remove_all(shots);
        e2e::Game game;
        game.setArguments({"--screenshots", shots});
        if (!game.start() || game.waitForWindow().empty() || !game.waitUntilTick(150)) return;
        for (int shot = 0; shot < 2; ++shot) {
            if (game.giveAndWaitForLine("key F12 down", [&] { game.key("F12"); }) < 0) return;
        }
        if (!game.waitUntilTick(400) || game.quit() != 0) return;
        playerShots_ = PngsIn(shots);
        recording_ = game.recordingPath();
    }

    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr);
        ASSERT_FALSE(recording_.empty()) << "the game to watch could not be played and recorded";
    }

    static inline std::string recording_;
    static inline int playerShots_ = -1;
};

TEST_F(ScreenshottedRecording, TheReplaysMarkIsInItsWindowAndNeverInTheSimulatorsPictures) {
    e2e::Game replay;
    replay.setArguments({"--replay", recording_});
    ASSERT_TRUE(replay.start());
    ASSERT_FALSE(replay.waitForWindow().empty()) << replay.errorOutput();
    ASSERT_TRUE(MarkShown()) << "the mark is drawn in the window's top-right corner";
    // Paused by the viewer, the window holds still with its mark saying so.
    replay.key("p");
    const e2e::Image watched = e2e::SteadyScreenshot(e2e::ArtifactDir() + "/watch-mark.png");
    ASSERT_TRUE(watched.ok());
    EXPECT_GT(MarkPixels(watched), 100) << "the mark is drawn in the window's top-right corner";
    replay.key("Escape");
    int status = -1;
    ASSERT_TRUE(replay.waitExit(e2e::kPatience, status)) << replay.errorOutput();
    EXPECT_EQ(status, 0) << replay.errorOutput();

    for (const auto& [tick, frame] : e2e::ReplayFrames(recording_, {1, 150, 399})) {
        ASSERT_TRUE(frame.ok()) << "tick " << tick;
        EXPECT_EQ(MarkPixels(frame), 0) << "the simulator's picture of tick " << tick << " holds no mark";
    }
}

TEST_F(ScreenshottedRecording, TheRecordingsScreenshotsAreNotWrittenButTheViewersIs) {
    EXPECT_EQ(playerShots_, 2) << "the player's own F12 wrote both";
    const std::string shots = e2e::ArtifactDir() + "/watch-viewer-shots";
    fs::remove_all(shots);
    e2e::Game replay;
    replay.setArguments({"--replay", recording_, "--screenshots", shots});
    ASSERT_TRUE(replay.start());
    ASSERT_FALSE(replay.waitForWindow().empty()) << replay.errorOutput();
    // Once the replay plays (its mark is on the screen), the window takes the viewer's keys.
    ASSERT_TRUE(MarkShown());
    replay.key("F12");
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] { return PngsIn(shots) == 1; }))
        << "the viewer's F12 writes the window's picture";
    int status = -1;
    ASSERT_TRUE(replay.waitExit(e2e::kPatience * 2, status)) << replay.errorOutput();
    EXPECT_EQ(status, 0) << replay.errorOutput();
    EXPECT_NE(replay.errorOutput().find("the replay matches the recording"), std::string::npos)
        << replay.errorOutput();
    EXPECT_EQ(PngsIn(shots), 1) << "the recording's two F12 presses wrote nothing into the viewer's folder";
}

} // namespace
