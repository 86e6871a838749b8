// The figures of a run: start-up per stage, tick time percentiles in total and per step, peak memory.
#pragma once

#include <string>
#include <vector>

#include "app/timing.h"

namespace game {

class RunFigures {
public:
    // Takes the step times of the tick that just ran (tickStepMicros) plus any extra time spent on it
    // outside the tick (waiting for the picture to finish, in the simulator).
    void AddTick(double extraMicros = 0);
    int Ticks() const { return static_cast<int>(total_.size()); }
    // {"startupMs": {...}, "tickUs": {"total": {...}, "frame": {...}, ...}, "ticksPerSecond": .., "peakMemoryKb": ..}
    std::string Json(double wallSeconds) const;

private:
    std::vector<float> total_;
    std::vector<float> steps_[kTickStepCount];
};

// p50, p95, p99 and max of the samples as a JSON object (zeros when there are none).
std::string PercentilesJson(std::vector<float> samples);

} // namespace game
