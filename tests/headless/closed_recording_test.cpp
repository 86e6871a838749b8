// A recording taken while its game plays on, closed at the current tick with a check point and an end line
// (what the web page saves and hands its scripts): the simulator replays it to the state the game was in,
// whether the period's input came before the close or the game was paused, and the game's own recording
// goes on unchanged.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/posted_input.h"
#include "app/shell.h"
#include "headless/driver.h"
#include "headless/input.h"
#include "platform/platform.h"
#include "record/game_state.h"
#include "record/recorder.h"
#include "record/state_writer.h"
#include "support/programs.h"
#include "support/text_files.h"

namespace {

using namespace game;
using testsupport::OwnTempPath;
using testsupport::ReadFile;
using testsupport::RunProgram;

constexpr unsigned kStart = 9;

// Walks, turns, fires, pauses and plays on; the input of a period is keyed by the game's own tick.
class Play : public headless::PeriodHooks {
public:
    void BeforePeriod(long period) override {
        const long tick = base + period;
        if (tick == delivered) return; // a run's trailing input, already given
        if (tick == 5) headless::PressKey(Key::W, true);
        if (tick % 7 == 0) FeedTickMotion(9, tick % 14 == 0 ? -2 : 2);
        if (tick == 100) headless::PostInput(Event(EventKind::FireDown));
        if (tick == 200) headless::PostInput(Event(EventKind::FireUp));
        if (tick == 310) headless::PressKey(Key::D, true); // the closing period's own input
        if (tick == 480 || tick == 520) headless::PressKey(Key::P, true);
        if (tick == 481 || tick == 521) headless::PressKey(Key::P, false);
        if (tick == 500) headless::PressKey(Key::A, true); // an input while paused, at a check point's tick
    }
    bool AfterPeriod(long, LoopStep) override {
        if (hashAfterPeriod) *hashAfterPeriod = GameStateHash(GameWorld());
        return true;
    }

    // Runs the game's periods up to `tick`, then that tick's input, which no tick has followed yet.
    void RunTo(long tick) {
        headless::RunTimerPeriods(tick - base, *this, headless::TrailingInput::Deliver);
        base = tick;
        delivered = tick;
    }

    long base = 0, delivered = -1;
    std::uint64_t* hashAfterPeriod = nullptr;
};

std::string HashIn(const std::string& json) {
    const size_t at = json.find("\"hash\": \"");
    return at == std::string::npos ? "" : json.substr(at + 9, 16);
}

struct Closing {
    long tick;
    std::string before; // a line the closed text holds, followed by
    std::string after;  // this one
};

TEST(ClosedRecording, ReplaysToTheStateItWasClosedInWhileTheGameGoesOn) {
    const std::string path = OwnTempPath("closed-game.txt");
    headless::StartPlatform();
    Recorder recorder;
    recorder.KeepWholeText(&GameWorld());
    std::string error;
    ASSERT_TRUE(recorder.Open(path, kStart, error)) << error;
    SetRecorder(&recorder);
    headless::PrepareArena(kStart);
    Play play;
    std::uint64_t periodHash = 0;
    play.hashAfterPeriod = &periodHash;

    // At 310 the D held since the period's start is in the state: the check point has the state before it,
    // and comes before it. At 500, paused, the recording's own check point is there already, its input after.
    const std::vector<Closing> closings = {
        {310, "@310 check 310 ", "@310 key D down\n"},
        {500, "@500 check 500 ", "@500 key A down\n"},
    };
    for (const Closing& closing : closings) {
        play.RunTo(closing.tick);
        const std::uint64_t now = GameStateHash(GameWorld());
        const std::string text = recorder.ClosedText(GameWorld());
        SCOPED_TRACE(closing.tick);
        EXPECT_NE(now, periodHash) << "the period's input changed the state: the fixture shows the fault";
        const std::string check = closing.before + HashToText(periodHash) + "\n";
        const size_t checkAt = text.find(check), inputAt = text.find(closing.after);
        ASSERT_NE(checkAt, std::string::npos) << text.substr(text.size() > 300 ? text.size() - 300 : 0);
        EXPECT_LT(checkAt, inputAt);
        const std::string tick = std::to_string(closing.tick);
        const std::string ending = "@" + tick + " end " + tick + " " + HashToText(now) + "\n@" + tick + "\n";
        ASSERT_GE(text.size(), ending.size());
        EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
        EXPECT_EQ(text.find(" check " + tick + " "), text.rfind(" check " + tick + " ")) << "one check point there";

        const std::string closed = OwnTempPath("closed-at-" + tick + ".txt");
        ASSERT_TRUE(testsupport::WriteTextFile(closed, text));
        const testsupport::ProgramResult run = RunProgram(SIM_PATH, "--script " + closed);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(HashIn(run.out), HashToText(now));
        std::remove(closed.c_str());
    }

    // The game played on to its quit: the file holds what the recorder kept, and no closing of its own.
    play.RunTo(560);
    SetRecorder(nullptr);
    const std::uint64_t end = GameStateHash(GameWorld());
    recorder.RecordEnd(TimerPeriods(), end);
    recorder.Close();
    headless::FinishGame({});
    const std::string file = ReadFile(path);
    EXPECT_EQ(file, recorder.WrittenText());
    EXPECT_EQ(file.find("@310 check 310 "), std::string::npos);
    EXPECT_EQ(file.find(" end 500 "), std::string::npos);
    const testsupport::ProgramResult run = RunProgram(SIM_PATH, "--script " + path);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(HashIn(run.out), HashToText(end));
    std::remove(path.c_str());
}

TEST(ClosedRecording, NothingWithoutTheKeptTextOrOnceClosed) {
    const std::string path = OwnTempPath("unkept-game.txt");
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, kStart, error)) << error;
    World world;
    EXPECT_EQ(recorder.ClosedText(world), "");
    recorder.Close();
    Recorder kept;
    kept.KeepWholeText(&world);
    ASSERT_TRUE(kept.Open(path, kStart, error)) << error;
    EXPECT_NE(kept.ClosedText(world), "");
    kept.Close();
    EXPECT_EQ(kept.ClosedText(world), "");
    EXPECT_EQ(kept.WrittenText(), ReadFile(path));
    std::remove(path.c_str());
}

} // namespace
