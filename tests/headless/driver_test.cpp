// The headless driver on the real game: one tick per timer period while the game runs, none while it is
// paused, the script's lines before their period, and the run's end (trailing input, a stop, a quit).
// The game is started once per process; each test looks only at what its own periods changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "record/script.h"
#include "app/shell.h"
#include "headless/driver.h"
#include "headless/input.h"
#include "headless/script_feed.h"
#include "input/input.h"
#include "player/player.h"
#include "actors/weapons.h"
#include "actors/actors_state.h"

namespace {

using namespace game;

// Records what the loop asked for; `input` delivers each period's input, `keepGoing` may stop the run.
class RecordingHooks : public headless::PeriodHooks {
public:
    std::function<void(long)> input = [](long) {};
    std::function<bool(long)> keepGoing = [](long) { return true; };
    std::vector<long> inputPeriods;
    std::vector<LoopStep> steps;

    void BeforePeriod(long period) override {
        inputPeriods.push_back(period);
        input(period);
    }
    bool AfterPeriod(long period, LoopStep step) override {
        steps.push_back(step);
        return keepGoing(period);
    }
};

std::vector<long> Periods(long from, long to) {
    std::vector<long> periods;
    for (long period = from; period <= to; ++period) periods.push_back(period);
    return periods;
}

// Whether the game has quit, which shuts its sound down itself.
bool gameQuit = false;

class HeadlessDriver : public testing::Test {
protected:
    static void SetUpTestSuite() {
        headless::StartPlatform();
        headless::PrepareArena(3);
    }
    static void TearDownTestSuite() {
        headless::RunEnd end;
        end.quit = gameQuit;
        headless::FinishGame(end);
    }
    void SetUp() override {
        ASSERT_EQ(GameWorld().pauseState, 0) << "every test leaves the game running";
        ticksBefore = GameWorld().tickCount;
        periodsBefore = TimerPeriods();
    }

    int ticksBefore = 0, periodsBefore = 0;
};

TEST_F(HeadlessDriver, EveryTimerPeriodRunsOneTick) {
    RecordingHooks hooks;
    const headless::RunEnd end = headless::RunTimerPeriods(5, hooks, headless::TrailingInput::Skip);
    EXPECT_EQ(end.periods, 5);
    EXPECT_EQ(end.ticked, 5);
    EXPECT_FALSE(end.quit);
    EXPECT_FALSE(end.stopped);
    EXPECT_EQ(GameWorld().tickCount - ticksBefore, 5);
    EXPECT_EQ(TimerPeriods() - periodsBefore, 5);
    EXPECT_EQ(hooks.inputPeriods, Periods(0, 4)) << "no input after the last period when it is skipped";
    EXPECT_EQ(hooks.steps, std::vector<LoopStep>(5, LoopStep::Ticked));
}

// P pauses at the next tick (which still runs, to draw the pause); the periods that follow pass without
// a tick but still count, until P again resumes at the next timer event.
TEST_F(HeadlessDriver, PausedPeriodsCountButDoNotTick) {
    RecordingHooks hooks;
    hooks.input = [](long period) {
        if (period == 2 || period == 8) headless::PressKey(Key::P, true);
        if (period == 3 || period == 9) headless::PressKey(Key::P, false);
    };
    const headless::RunEnd end = headless::RunTimerPeriods(12, hooks, headless::TrailingInput::Skip);
    std::vector<LoopStep> expected(12, LoopStep::Ticked);
    for (long period = 3; period <= 7; ++period) expected[period] = LoopStep::Idle;
    EXPECT_EQ(hooks.steps, expected);
    EXPECT_EQ(end.periods, 12);
    EXPECT_EQ(end.ticked, 7);
    EXPECT_EQ(GameWorld().tickCount - ticksBefore, 7);
    EXPECT_EQ(TimerPeriods() - periodsBefore, 12) << "a paused game's periods are still periods";
    EXPECT_EQ(GameWorld().pauseState, 0);
}

// A script's last lines reach the game after the last period, with no timer event and so no tick.
TEST_F(HeadlessDriver, TrailingInputArrivesWithoutATick) {
    RecordingHooks hooks;
    hooks.input = [](long period) {
        if (period == 3) headless::PressKey(Key::Q, true);
    };
    const headless::RunEnd end = headless::RunTimerPeriods(3, hooks, headless::TrailingInput::Deliver);
    EXPECT_EQ(hooks.inputPeriods, Periods(0, 3));
    EXPECT_EQ(hooks.steps.size(), 3u) << "the trailing input has no period of its own";
    EXPECT_EQ(end.ticked, 3);
    EXPECT_EQ(GameWorld().tickCount - ticksBefore, 3);
    EXPECT_TRUE(WorldKeys().IsDown(Key::Q)) << "the trailing key reached the event handler";
    headless::PressKey(Key::Q, false);
    RecordingHooks release;
    headless::RunTimerPeriods(0, release, headless::TrailingInput::Deliver);
    EXPECT_FALSE(WorldKeys().IsDown(Key::Q));
}

TEST_F(HeadlessDriver, AfterPeriodCanStopTheRun) {
    RecordingHooks hooks;
    hooks.keepGoing = [](long period) { return period < 2; };
    const headless::RunEnd end = headless::RunTimerPeriods(10, hooks, headless::TrailingInput::Deliver);
    EXPECT_TRUE(end.stopped);
    EXPECT_EQ(end.periods, 3);
    EXPECT_EQ(hooks.inputPeriods, Periods(0, 2)) << "a stopped run delivers no trailing input";
}

// Set-up lines act as they are fed, input lines become events, and nothing is fed before its tick.
TEST_F(HeadlessDriver, ScriptLinesReachTheGameBeforeTheirPeriod) {
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript("place 200 60 200 0 0\nammo 1 7\nhealth 42\nenergy 99\nprobe 150 250\n"
                            "@1 key W down\n@2 health 5\nkey W up\n@3\n",
                            "feed.txt", script, error))
        << error;
    headless::ScriptFeed feed(script);
    feed.Feed(0);
    EXPECT_EQ(WorldPlayer().position.x, 200);
    EXPECT_EQ(WorldPlayer().position.y, 60);
    EXPECT_EQ(WorldPlayer().position.z, 200);
    EXPECT_EQ(WorldActors().ammo[1], 7);
    EXPECT_EQ(WorldPlayer().health, 42);
    EXPECT_EQ(WorldPlayer().energy, 99);
    ASSERT_EQ(feed.probes().size(), 1u);
    EXPECT_EQ(feed.probes()[0].x, 150);
    EXPECT_EQ(feed.probes()[0].z, 250);
    EXPECT_LT(feed.probes()[0].result.point.y, 100) << "the probe met the ground below its start";

    RecordingHooks hooks;
    std::vector<int> wDown;
    hooks.input = [&](long period) { feed.Feed(period); };
    hooks.keepGoing = [&](long) {
        wDown.push_back(WorldKeys().IsDown(Key::W) ? 1 : 0);
        return true;
    };
    headless::RunTimerPeriods(3, hooks, headless::TrailingInput::Deliver);
    EXPECT_EQ(wDown, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(WorldPlayer().health, 5);
}

// Escape quits: the run ends at that period's pass of the event loop, which counts no period.
// This test ends the game, so it comes last.
TEST_F(HeadlessDriver, QuitEndsTheRun) {
    RecordingHooks hooks;
    hooks.input = [](long period) {
        if (period == 2) headless::PressKey(Key::Escape, true);
    };
    const headless::RunEnd end = headless::RunTimerPeriods(10, hooks, headless::TrailingInput::Deliver);
    gameQuit = end.quit;
    EXPECT_TRUE(end.quit);
    EXPECT_EQ(end.periods, 2);
    EXPECT_EQ(hooks.inputPeriods, Periods(0, 2));
    EXPECT_EQ(hooks.steps.size(), 2u);
}

} // namespace
