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

inline StepClock TimeStage(StartupStage stage) { return StepClock(startupStageMillis[stage], 1e3); }
inline StepClock TimeStep(TickStep step) { return StepClock(tickStepMicros[step], 1e6); }

} // namespace game
