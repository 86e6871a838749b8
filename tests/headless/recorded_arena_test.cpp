// A game recorded as it plays, dying and taking a new arena whose count comes from the clock: its
// replay in the simulator reads the recorded count back and reaches the very same state.
#include <gtest/gtest.h>

#include <string>

#include "record/game_state.h"
#include "record/recorder.h"
#include "app/posted_input.h"
#include "app/shell.h"
#include "headless/driver.h"
#include "headless/input.h"
#include "platform/platform.h"
#include "player/player.h"
#include "support/programs.h"
#include "support/text_files.h"

namespace {

using namespace game;
using testsupport::OwnTempPath;
using testsupport::ReadFile;
using testsupport::WithoutFigures;

// No clock reading of day, minute, second and millisecond adds up to the count after this one.
constexpr unsigned kFirstArena = 60000;
constexpr long kPeriods = 60;

// Dead from the start; R at period 3 asks for a new arena, which is then walked, turned and jumped in.
class DyingPlay : public headless::PeriodHooks {
public:
    void BeforePeriod(long period) override {
        if (period == 3) headless::PressKey(Key::R, true);
        if (period == 4) headless::PressKey(Key::R, false);
        if (period == 6) headless::PressKey(Key::W, true);
        if (period % 7 == 0) FeedTickMotion(11, -3);
        if (period == 20) headless::PostInput(Event(EventKind::JumpDown));
        if (period == 40) headless::PressKey(Key::W, false);
    }
    bool AfterPeriod(long, LoopStep) override { return true; }
};

TEST(RecordedNewArena, ReplaysToTheSameState) {
    const std::string recording = OwnTempPath("new-arena-recording.txt");
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(recording, kFirstArena, error)) << error;
    headless::StartPlatform();
    SetRecorder(&recorder);
    SetArenasFromClock(true);
    headless::PrepareArena(kFirstArena);
    WorldPlayer().health = 0; // set-up, written into the replay below
    DyingPlay play;
    const headless::RunEnd end = headless::RunTimerPeriods(kPeriods, play, headless::TrailingInput::Skip);
    SetRecorder(nullptr);
    recorder.Close();
    const std::string played = GameStateJson(GameWorld(), "{}");
    headless::FinishGame(end);

    ASSERT_EQ(ArenaRestarts(), 1);
    const unsigned arena = RandomStartCountInUse();
    ASSERT_NE(arena, kFirstArena + 1) << "the count came from the clock, not from the rule the replay would use";
    std::string script = ReadFile(recording);
    EXPECT_NE(script.find("@3 key R down\n@3 arena " + std::to_string(arena) + "\n"), std::string::npos) << script;
    const std::string startLine = "start " + std::to_string(kFirstArena) + "\nversion 3\n";
    const size_t start = script.find(startLine);
    ASSERT_NE(start, std::string::npos) << script;
    script.insert(start + startLine.size(), "health 0\n");
    const std::string replayPath = OwnTempPath("new-arena-replay.txt");
    std::FILE* file = std::fopen(replayPath.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(script.c_str(), file);
    std::fclose(file);

    const testsupport::ProgramResult replay = testsupport::RunProgram(SIM_PATH, "--script " + replayPath);
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(WithoutFigures(replay.out), WithoutFigures(played));
    EXPECT_NE(played.find("\"start\": " + std::to_string(arena) + ", "), std::string::npos) << played;
}

} // namespace
