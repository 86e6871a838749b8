// The headless start-up and timer loop: the same steps, in the same order, as the game's own.
#include "headless/driver.h"

#include <cstdlib>

#include "headless/input.h"
#include "platform/platform.h"
#include "sound/sound.h"

namespace headless {

using namespace game;

void StartPlatform() {
    // Every sound call still runs through OpenAL, into nothing unless told otherwise.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The world the headless program plays, made once and kept to the end.
    static World* const world = new World;
    SetGameWorld(world);
    PlatformStartHeadless(HandleEvent);
}

void PrepareArena(unsigned startCount) {
    SetRandomStartCount(startCount);
    PrepareGame();
}

RunEnd RunTimerPeriods(long periods, PeriodHooks& hooks, TrailingInput trailing) {
    RunEnd end;
    for (long period = 0; period < periods; ++period) {
        hooks.BeforePeriod(period);
        PostInput(TimerEvent(kTickTimerId));
        const LoopStep step = RunEventLoopOnce();
        if (step == LoopStep::Quit) {
            end.quit = true;
            return end;
        }
        ++end.periods;
        if (step == LoopStep::Ticked) ++end.ticked;
        if (!hooks.AfterPeriod(period, step)) {
            end.stopped = true;
            return end;
        }
    }
    if (trailing == TrailingInput::Deliver) {
        hooks.BeforePeriod(periods);
        end.quit = RunEventLoopOnce() == LoopStep::Quit;
    }
    return end;
}

void FinishGame(const RunEnd& end) {
    if (!end.quit) ShutdownSound();
}

} // namespace headless
