// The game without a window: its real start-up and its timer loop, one tick per timer event, for the
// programs that drive it from their own input (the simulator and the soak).
#pragma once

#include "app/shell.h"

namespace headless {

// Starts the platform with no window: events go to the game's event handler, and sound through
// OpenAL into its null device unless ALSOFT_DRIVERS names another. A program that draws makes its GL
// context current after this and before PrepareArena, as the game's window is made before its world.
void StartPlatform();
// Builds the arena of that random-start count as the game's start-up does.
void PrepareArena(unsigned startCount);

// What the timer loop asks of the program that drives it.
class PeriodHooks {
public:
    virtual ~PeriodHooks() = default;
    // Delivers the input that arrives before the timer event of `period`.
    virtual void BeforePeriod(long period) = 0;
    // After the event loop has handled the period's timer event: step is Ticked, or Idle when the
    // game is paused. False ends the run.
    virtual bool AfterPeriod(long period, game::LoopStep step) = 0;
};

// Whether the input of the period after the last one is delivered: a script's last lines, which no
// tick follows, still reach the game.
enum class TrailingInput { Skip, Deliver };

struct RunEnd {
    long periods = 0;     // timer periods delivered
    long ticked = 0;      // of them, those that ran a tick: a paused game's periods pass without one
    bool quit = false;    // the game quit (Escape), which has shut its sound down
    bool stopped = false; // AfterPeriod ended the run
};

// Runs `periods` timer periods, each: its input, one timer event, one pass of the game's event loop,
// then AfterPeriod. Stops early when the game quits or AfterPeriod says so.
RunEnd RunTimerPeriods(long periods, PeriodHooks& hooks, TrailingInput trailing);

// Shuts the game's sound down, unless the game did so itself when it quit.
void FinishGame(const RunEnd& end);

} // namespace headless
