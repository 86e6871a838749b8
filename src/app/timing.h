// How long the start-up stages and the steps of each tick take: figures only, never game state.
#pragma once

#include <chrono>

#include "world/tick.h"

namespace game {

enum StartupStage {
    kStageRandomStart,
    kStageSound,
    kStageTerrain,
    kStageArena,
    kStageCompile,
    kStagePickupsAndWaves,
    kStageSpheres,
    kStageExplosionFrames,
    kStartupStageCount
};

extern const char* const kStartupStageNames[kStartupStageCount];
extern const char* const kTickStepNames[kTickStepCount];

extern double startupStageMillis[kStartupStageCount]; // filled by the start-up
extern double tickStepMicros[kTickStepCount];         // the steps of the last tick that ran

// Measures one stretch of work into the slot given, from construction to destruction.
class StepClock {
public:
    StepClock(double& slot, double unitsPerSecond) : slot_(slot), units_(unitsPerSecond), begin_(Clock::now()) {}
    ~StepClock() { slot_ = std::chrono::duration<double>(Clock::now() - begin_).count() * units_; }
    StepClock(const StepClock&) = delete;
    StepClock& operator=(const StepClock&) = delete;

private:
    using Clock = std::chrono::steady_clock;
    double& slot_;
    double units_;
    Clock::time_point begin_;
};

// The steady clock's reading in seconds, and the microseconds since an earlier reading: what the game's own
// loop and a watched recording pace and time their frames by.
inline double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
inline double MicrosSince(std::chrono::steady_clock::time_point begin) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
}

inline StepClock TimeStage(StartupStage stage) { return StepClock(startupStageMillis[stage], 1e3); }
inline StepClock TimeStep(TickStep step) { return StepClock(tickStepMicros[step], 1e6); }

} // namespace game
