// A recorded game watched in the window and timed: the replay plays the recording's input whatever the
// viewer does, reaches the recorded end state, sounds as the game did, and says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "e2e/checks.h"
#include "e2e/harness.h"
#include "support/text_files.h"

namespace {

// The first line of the game's output that begins with `head`; "" when there is none.
std::string LineStarting(const std::string& output, const std::string& head) {
    for (const std::string& line : e2e::Lines(output)) {
        if (line.rfind(head, 0) == 0) return line;
    }
    return "";
}

// One game with a chime and three shots, played and captured once for every test here.
class WatchedRecording : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const std::string wav = e2e::ArtifactDir() + "/watched-played.wav";
        std::remove(wav.c_str());
        e2e::Game game({{"ALSOFT_CONF", e2e::WriteWaveBackendConfig(wav)}});
        game.setArguments({"--start", "3"});
        if (!game.start() || game.waitForWindow().empty() || !game.waitUntilTick(300)) return;
        // The chime of the weapon, then three shots of the beam, each well clear of the last sound.
        const int chimed = game.giveAndWaitForLine("key 1 down", [&] { game.key("1"); });
        if (chimed < 0 || !game.waitUntilTick(chimed + 60)) return;
        for (int shot = 0; shot < 3; ++shot) {
            const int fired = game.giveAndWaitForLine("lbutton down", [&] { game.buttonDown(1); });
            game.buttonUp(1);
            if (fired < 0 || !game.waitUntilTick(fired + 60)) return;
        }
        if (game.quit() != 0) return;
        recording_ = game.recordingPath();
        playedState_ = e2e::FinalState(game.statePath());
        playedOnsets_ = e2e::CountOnsets(e2e::ReadSamples(wav), 50, 100, 44100 / 10);
    }

    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr);
        ASSERT_FALSE(recording_.empty()) << "the game to watch could not be played and recorded";
        ASSERT_FALSE(playedState_.empty());
    }

    static inline std::string recording_, playedState_;
    static inline int playedOnsets_ = -1;
};

TEST_F(WatchedRecording, TheRecordingHoldsItsCheckPoints) {
    const std::string text = testsupport::ReadFile(recording_);
    const std::vector<int> checks = e2e::RecordedTicks(text, "check");
    ASSERT_GE(checks.size(), 2u) << text;
    for (size_t i = 0; i < checks.size(); ++i) EXPECT_EQ(checks[i], 250 * static_cast<int>(i + 1));
    EXPECT_EQ(e2e::RecordedTicks(text, "end").size(), 1u);
}

TEST_F(WatchedRecording, TheWindowReplayIgnoresTheViewerAndEndsWhereTheGameDid) {
    const std::string wav = e2e::ArtifactDir() + "/watched-replayed.wav";
    std::remove(wav.c_str());
    e2e::Game replay({{"ALSOFT_CONF", e2e::WriteWaveBackendConfig(wav)}});
    replay.setArguments({"--replay", recording_});
    ASSERT_TRUE(replay.start());
    ASSERT_FALSE(replay.waitForWindow().empty()) << replay.errorOutput();
    // The viewer walks, fires, jumps, turns and picks a weapon while the replay plays: none of it may reach
    // the game. (When it lands makes no difference to the verdict: nothing of it may count at any tick.)
    replay.keyDown("w");
    replay.key("3");
    for (int i = 0; i < 10; ++i) {
        replay.moveMouseRelative(30, 10);
        replay.click(i % 2 ? 1 : 3);
        e2e::Sleep(0.2);
    }
    replay.keyUp("w");
    int status = -1;
    ASSERT_TRUE(replay.waitExit(e2e::kPatience * 2, status)) << replay.errorOutput();
    EXPECT_EQ(status, 0) << replay.errorOutput();
    const std::string output = replay.errorOutput();
    const int checks = static_cast<int>(e2e::RecordedTicks(testsupport::ReadFile(recording_), "check").size());
    EXPECT_EQ(LineStarting(output, "the replay matches"),
              "the replay matches the recording: " + std::to_string(checks + 1) + " check points")
        << output;
    EXPECT_EQ(e2e::FinalState(replay.statePath()), playedState_);
    // The same sounds as the game made: the chime and the three shots, each after silence.
    EXPECT_EQ(playedOnsets_, 4);
    EXPECT_EQ(e2e::CountOnsets(e2e::ReadSamples(wav), 50, 100, 44100 / 10), playedOnsets_);
}

TEST_F(WatchedRecording, TheTimedemoPrintsItsFiguresAndEndsInTheSimulatorsState) {
    e2e::Game timed;
    timed.setArguments({"--timedemo", recording_});
    ASSERT_TRUE(timed.start());
    int status = -1;
    ASSERT_TRUE(timed.waitExit(e2e::kPatience * 2, status)) << timed.errorOutput();
    EXPECT_EQ(status, 0) << timed.errorOutput();
    const std::string output = timed.errorOutput();
    const std::vector<int> end = e2e::RecordedTicks(testsupport::ReadFile(recording_), "end");
    ASSERT_EQ(end.size(), 1u);
    const std::string figures = LineStarting(output, std::to_string(end[0]) + " frames in ");
    EXPECT_TRUE(std::regex_match(figures, std::regex(R"(\d+ frames in \d+\.\d\d s: \d+\.\d fps, 1% low \d+\.\d fps, )"
                                                     R"(slowest frame \d+\.\d ms \(one frame per tick\))")))
        << "every tick drawn once: " << output;
    EXPECT_NE(LineStarting(output, "the replay matches the recording: "), "") << output;
    EXPECT_EQ(e2e::FinalState(timed.statePath()), e2e::ReplayState(recording_));
    EXPECT_EQ(e2e::FinalState(timed.statePath()), playedState_);
}

TEST_F(WatchedRecording, AnAlteredCheckPointExitsThreeAndSaysWhere) {
    std::string text = testsupport::ReadFile(recording_);
    const size_t at = text.find(" check 500 ");
    ASSERT_NE(at, std::string::npos);
    const size_t hash = at + std::string(" check 500 ").size();
    text[hash] = text[hash] == '0' ? '1' : '0';
    const std::string altered = e2e::ArtifactDir() + "/watched-altered.txt";
    ASSERT_TRUE(testsupport::WriteTextFile(altered, text));
    int line = 1;
    for (size_t i = 0; i < at; ++i) line += text[i] == '\n';

    e2e::Game timed;
    timed.setArguments({"--timedemo", altered});
    ASSERT_TRUE(timed.start());
    int status = -1;
    ASSERT_TRUE(timed.waitExit(e2e::kPatience * 2, status)) << timed.errorOutput();
    EXPECT_EQ(status, 3) << timed.errorOutput();
    EXPECT_EQ(LineStarting(timed.errorOutput(), altered).rfind(altered + ":" + std::to_string(line) +
                                                               ": the game differs from the recording at tick 500 ("),
              0u)
        << timed.errorOutput();
}

// A demo of release 1.0.0, recorded before the game had its own math, still plays in the game as it was
// recorded: with the C library's math, through every check point to its end.
TEST(OldRecording, TheGameTimesAFirstReleaseDemoToItsEnd) {
    const std::string demo = std::string(OLD_RECORDINGS_DIR) + "/walk.txt";
    e2e::Game timed;
    timed.setArguments({"--timedemo", demo});
    ASSERT_TRUE(timed.start());
    int status = -1;
    ASSERT_TRUE(timed.waitExit(e2e::kPatience * 2, status)) << timed.errorOutput();
    EXPECT_EQ(status, 0) << timed.errorOutput();
    const int checks = static_cast<int>(e2e::RecordedTicks(testsupport::ReadFile(demo), "check").size());
    EXPECT_EQ(LineStarting(timed.errorOutput(), "the replay matches"),
              "the replay matches the recording: " + std::to_string(checks + 1) + " check points")
        << timed.errorOutput();
    EXPECT_NE(e2e::FinalState(timed.statePath()).find("\"math\": \"c library\""), std::string::npos);
}

} // namespace
