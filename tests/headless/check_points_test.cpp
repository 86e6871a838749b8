// A recorded game holds the state's hash every 250 ticks and at its end; the simulator's replay compares
// each of them, stops at the first difference and says where, and still replays a recording cut short.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "record/game_state.h"
#include "record/recorder.h"
#include "record/script.h"
#include "app/posted_input.h"
#include "app/shell.h"
#include "record/state_writer.h"
#include "headless/driver.h"
#include "headless/input.h"
#include "platform/platform.h"
#include "support/programs.h"
#include "support/text_files.h"

namespace {

using namespace game;
using testsupport::OwnTempPath;
using testsupport::ReadFile;
using testsupport::RunProgram;

// Goes to both the recorder and PrepareArena, so the recording names the same arena that this
// process plays. Were the two to differ, a replay would start from another game and miss the first
// check point.
constexpr unsigned kStart = 5;
constexpr long kPeriods = 760; // check points at 250, 500 and 750, the end at 760

// Walks, turns, fires and jumps; no input falls on a check point's tick, so `sim --ticks T` shows the
// very state of the check point of tick T.
class Play : public headless::PeriodHooks {
public:
    // The mouse moves on multiples of 7, and no check point falls on one: 250 leaves 5, 500 leaves
    // 3 and 750 leaves 1. The key and button periods avoid the check points too. Keep to that when
    // adding input, or the `--ticks` comparison in the first test no longer looks at the same
    // moment.
    void BeforePeriod(long period) override {
        if (period == 5) headless::PressKey(Key::W, true);
        if (period % 7 == 0) FeedTickMotion(9, period % 14 == 0 ? -2 : 2);
        if (period == 100) headless::PostInput(Event(EventKind::FireDown));
        if (period == 300) headless::PostInput(Event(EventKind::FireUp));
        if (period == 401) headless::PostInput(Event(EventKind::JumpDown));
        if (period == 600) headless::PressKey(Key::W, false);
    }
    bool AfterPeriod(long, LoopStep) override {
        // The maps are keyed by the game's own period count, the one RecordEnd is given too, so
        // their keys compare directly with the ticks in the recording.
        const int periods = TimerPeriods();
        if (periods % kCheckPointTicks == 0) {
            hashes[periods] = GameStateHash(GameWorld());
            // Taken at the same moment as the plain hash, so the two can differ only if the state
            // document computes its hash otherwise.
            jsonHashes[periods] = HashIn(GameStateJson(GameWorld(), "{}"));
        }
        return true;
    }

    // Skips the 9 characters of `"hash": "` and takes the 16 hex digits of a 64-bit hash. The
    // first match counts, and text without one gives an empty string, which equals no HashToText
    // result, so the comparison fails instead of passing by accident.
    static std::string HashIn(const std::string& json) {
        const size_t at = json.find("\"hash\": \"");
        return at == std::string::npos ? "" : json.substr(at + 9, 16);
    }

    std::map<int, std::uint64_t> hashes;      // the state's hash at each check point, in this process
    std::map<int, std::string> jsonHashes;    // the hash the state document shows there
};

// The game is played once and the tests then read the shared results. No test may alter recording_
// itself: Changed writes its variations to separate files, so the tests can run in any order.
class CheckPoints : public testing::Test {
protected:
    // One recorded game for every test: this process is the game, as the recorder's own process is.
    static void SetUpTestSuite() {
        recording_ = OwnTempPath("checked-recording.txt");
        Recorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(recording_, kStart, error)) << error;
        headless::StartPlatform();
        // Attached before the arena is built and the first period runs, so the recorder is in
        // place for the whole game.
        SetRecorder(&recorder);
        headless::PrepareArena(kStart);
        play_ = new Play;
        const headless::RunEnd end = headless::RunTimerPeriods(kPeriods, *play_, headless::TrailingInput::Skip);
        // The recorder is a local of this function, so the game must let go of it before it goes
        // out of scope.
        SetRecorder(nullptr);
        // Read before FinishGame, so it is the state as tick 760 left it. The run stops by its
        // count of periods and not by a quit, which is why the end is recorded by hand here.
        endHash_ = GameStateHash(GameWorld());
        recorder.RecordEnd(TimerPeriods(), endHash_);
        recorder.Close();
        headless::FinishGame(end);
    }
    static void TearDownTestSuite() {
        delete play_;
        std::remove(recording_.c_str());
    }

    // The recording with `from` replaced by `to` (or cut after `from` when `cut`), as a file of its own.
    static std::string Changed(const std::string& name, const std::string& from, const std::string& to,
                               bool cut = false) {
        // Only the first occurrence is changed, so `from` has to be unique in the recording. If it
        // is absent the test is marked failed and gets the unaltered recording back, which lets it
        // run on without a missing file.
        std::string text = ReadFile(recording_);
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at == std::string::npos) return recording_;
        // Keeps `from` itself and drops what follows. With a CheckLine, which ends in a newline,
        // the cut falls exactly between two lines.
        if (cut) text.erase(at + from.size());
        else text.replace(at, from.size(), to);
        const std::string path = OwnTempPath(name);
        EXPECT_TRUE(testsupport::WriteTextFile(path, text)) << path;
        return path;
    }

    // The 1-based line of the file that holds `text`.
    static int LineOf(const std::string& path, const std::string& text) {
        const std::string all = ReadFile(path);
        const size_t at = all.find(text);
        if (at == std::string::npos) return 0;
        int line = 1;
        for (size_t i = 0; i < at; ++i) line += all[i] == '\n';
        return line;
    }

    // Ask only for 250, 500 or 750: the map's operator[] would insert a zero hash for any other
    // tick, and the tests that compare the whole map or its size would then fail.
    static std::string CheckLine(int tick) {
        return "@" + std::to_string(tick) + " check " + std::to_string(tick) + " " +
               HashToText(play_->hashes[tick]) + "\n";
    }

    static std::string recording_;
    static Play* play_;
    static std::uint64_t endHash_;
};

std::string CheckPoints::recording_;
Play* CheckPoints::play_ = nullptr;
std::uint64_t CheckPoints::endHash_ = 0;

TEST_F(CheckPoints, TheRecordingHoldsTheHashesTheSimulatorShows) {
    ASSERT_EQ(play_->hashes.size(), 3u);
    Script script;
    std::string error;
    ASSERT_TRUE(LoadScript(recording_, script, error)) << error;
    std::map<int, std::uint64_t> recorded;
    for (const ScriptLine& line : script.lines) {
        // The tick is parsed as a double and goes back to int to serve as the key. Comparing whole
        // maps afterwards catches a missing or surplus check point as well as a wrong hash.
        if (line.command == ScriptCommand::Check) recorded[static_cast<int>(line.values[0])] = RecordedStateHash(line);
    }
    EXPECT_EQ(recorded, play_->hashes) << "ticks 250, 500 and 750, with the game's own hashes";
    const std::string text = ReadFile(recording_);
    EXPECT_NE(text.find(CheckLine(250)), std::string::npos) << "before tick 250's input, after tick 249";
    // The end line comes first and the bare closing mark of the same tick after it, with nothing
    // between them.
    EXPECT_NE(text.find("@760 end 760 " + HashToText(endHash_) + "\n@760\n"), std::string::npos);

    for (const auto& [tick, hash] : play_->hashes) {
        EXPECT_EQ(play_->jsonHashes[tick], HashToText(hash)) << "the hash alone is the state document's";
        if (tick == 750) continue; // two replays are enough, each of its own length
        // Stops the replay at the check point's tick, so the hash printed is the simulator's own
        // state there, reached in a separate process from the recorded input.
        const testsupport::ProgramResult run =
            RunProgram(SIM_PATH, "--ticks " + std::to_string(tick) + " --script " + recording_);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Play::HashIn(run.out), HashToText(hash)) << "tick " << tick;
    }
}

TEST_F(CheckPoints, AFaithfulReplayPassesEveryCheckAndTheEnd) {
    const testsupport::ProgramResult run = RunProgram(SIM_PATH, "--script " + recording_);
    EXPECT_EQ(run.status, 0);
    // Silence matters as much as the status: a recording without its end line also exits with 0
    // but says so on stderr.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Play::HashIn(run.out), HashToText(endHash_));
}

TEST_F(CheckPoints, TheFirstDifferenceStopsTheReplayWithItsLineAndDump) {
    // Flipping the lowest bit changes just the last hex digit, the smallest difference a
    // comparison could overlook. The game's input stays as it was, so the replay still reaches the
    // true hash at 500.
    const std::uint64_t altered = play_->hashes[500] ^ 1;
    const std::string path = Changed("altered-check.txt", CheckLine(500),
                                     "@500 check 500 " + HashToText(altered) + "\n");
    const std::string dump = OwnTempPath("altered-dump.json");
    // A dump left by an earlier run would satisfy the check below even if this run wrote none.
    std::filesystem::remove(dump);
    const testsupport::ProgramResult run = RunProgram(SIM_PATH, "--script " + path + " --dump " + dump);
    EXPECT_EQ(run.status, 3);
    const int line = LineOf(path, "@500 check 500 ");
    ASSERT_GT(line, 0);
    EXPECT_EQ(run.err, path + ":" + std::to_string(line) + ": the game differs from the recording at tick 500 (state " +
                           HashToText(play_->hashes[500]) + ", recorded " + HashToText(altered) + ")\n");
    EXPECT_NE(run.out.find("\"ticks\": 500,"), std::string::npos) << "stopped at that tick: " << run.out;
    EXPECT_EQ(Play::HashIn(run.out), HashToText(play_->hashes[500]));
    EXPECT_NE(ReadFile(dump).find("\"monsters\": ["), std::string::npos) << "the dump at that tick";
    std::filesystem::remove(dump);
}

TEST_F(CheckPoints, AReplayThatEndsElsewhereFailsAtTheEndLine) {
    const std::string endText = "@760 end 760 " + HashToText(endHash_);
    // The check points at 250, 500 and 750 stay intact and pass, so the failure can come from the
    // end line alone. Adding 1 gives a different value even at the maximum, where unsigned
    // arithmetic wraps to 0.
    const std::uint64_t altered = endHash_ + 1;
    const std::string path = Changed("altered-end.txt", endText, "@760 end 760 " + HashToText(altered));
    const testsupport::ProgramResult run = RunProgram(SIM_PATH, "--script " + path);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, path + ":" + std::to_string(LineOf(path, "@760 end ")) +
                           ": the game differs from the recording at tick 760 (state " + HashToText(endHash_) +
                           ", recorded " + HashToText(altered) + ")\n");
}

TEST_F(CheckPoints, AReplayThatQuitsEarlyFailsAtTheFirstCheckItMissed) {
    // Escape before tick 499: the replayed game quits there, the recorded one played on.
    const std::string path = Changed("quits-early.txt", CheckLine(500), "@499 key Escape down\n" + CheckLine(500));
    const testsupport::ProgramResult run = RunProgram(SIM_PATH, "--script " + path);
    EXPECT_EQ(run.status, 3);
    // Stops short of the hash, as the test makes no claim about the state in which the game quit.
    // The line is looked up in the changed file, where the added Escape line has moved the check
    // down by one.
    const std::string where = path + ":" + std::to_string(LineOf(path, "@500 check ")) +
                              ": the game differs from the recording at tick 500 (state ";
    EXPECT_EQ(run.err.rfind(where, 0), 0u) << run.err;
}

TEST_F(CheckPoints, ARecordingCutAfterAWholeLineReplaysAndSaysItEndsEarly) {
    const std::string path = Changed("cut.txt", CheckLine(500), "", true);
    const testsupport::ProgramResult run = RunProgram(SIM_PATH, "--script " + path);
    // A missing end is reported but is no difference, so the status is 0 here and not the 3 of a
    // failed check.
    EXPECT_EQ(run.status, 0) << "nothing differs up to where it ends";
    EXPECT_EQ(run.err, path + ":" + std::to_string(LineOf(path, "@500 check ")) +
                           ": the recording ends at tick 500 without its end line: the game did not quit normally "
                           "or the file was cut short\n");
    EXPECT_EQ(Play::HashIn(run.out), HashToText(play_->hashes[500]));
}

// The recording without its check points and end: the input alone, as a script a test writes.
std::string InputOnly(const std::string& recording) {
    std::string input;
    size_t from = 0;
    while (from < recording.size()) {
        const size_t end = recording.find('\n', from);
        const std::string line = recording.substr(from, end - from + 1);
        // The words are matched with a space on either side, as they stand after the tick. The
        // bare `@760` mark survives, so the script still runs to its full length.
        if (line.find(" check ") == std::string::npos && line.find(" end ") == std::string::npos) input += line;
        // A last line without a newline moves `from` to the end of the text, which ends the loop.
        from = end == std::string::npos ? recording.size() : end + 1;
    }
    return input;
}

TEST_F(CheckPoints, TheSimulatorRecordsARunLineForLineAsTheGameDoes) {
    const std::string input = OwnTempPath("input-only.txt");
    ASSERT_TRUE(testsupport::WriteTextFile(input, InputOnly(ReadFile(recording_))));
    const std::string rerecorded = OwnTempPath("rerecorded.txt");
    // The input carries no check points, so those in the new file come from the simulator's own
    // run and their hashes are compared along with the lines.
    const testsupport::ProgramResult run = RunProgram(SIM_PATH, "--script " + input + " --record " + rerecorded);
    ASSERT_EQ(run.status, 0) << run.err;
    // The same lines and check points; only the end line is missing, as the run did not quit.
    const std::string endLine = "@760 end 760 " + HashToText(endHash_) + "\n";
    std::string expected = ReadFile(recording_);
    expected.erase(expected.find(endLine), endLine.size());
    EXPECT_EQ(ReadFile(rerecorded), expected);
    std::remove(rerecorded.c_str());
}

// A plain TEST, as it needs no recorded game: each script is refused by the simulator in its own
// process.
TEST(SimulatorRecording, TakesOnlyWhatARecordedGameHolds) {
    struct Case {
        const char* script;
        // Begins with the colon because it is appended to the script's path. In the first case
        // `place` stands on the third line, hence `:3:`.
        const char* says;
    };
    const Case cases[] = {
        {"start 1\n@5 key W down\n@6 place 100 50 100 0 0\n@10\n", ":3: 'place' sets a test's scene up"},
        {"start 1\n@5 alarm\n@10\n", ":2: 'alarm' sets a test's scene up"},
        {"start 1\n@5 sensitivity 0.01\n@10\n", ":2: --record cannot carry a mouse setting"},
    };
    for (const Case& c : cases) {
        const std::string script = OwnTempPath("unrecordable.txt");
        const std::string recording = OwnTempPath("unrecordable-recording.txt");
        ASSERT_TRUE(testsupport::WriteTextFile(script, c.script));
        // Cleared beforehand, so that a file found after the run could only have been made by it.
        std::remove(recording.c_str());
        const testsupport::ProgramResult run = RunProgram(SIM_PATH, "--script " + script + " --record " + recording);
        // Status 2 is a script refused, distinct from the 3 of a replay that differs.
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_EQ(run.err.rfind(script + c.says, 0), 0u) << run.err;
        EXPECT_FALSE(std::filesystem::exists(recording)) << "nothing recorded";
    }
}

} // namespace
