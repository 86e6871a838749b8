// The figures of a run: start-up per stage, tick time percentiles in total and per step, peak memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/timing.h"

namespace game {

// Counts of times in buckets a fraction of a percent wide, so percentiles hold for a run of any length in
// the same small memory. The largest time is kept exactly.
class TimeHistogram {
public:
    TimeHistogram();
    void Add(double micros);
    std::uint64_t Count() const { return count_; }
    // The time below which that fraction of the samples lie, to within a bucket; 0 when there are none.
    double Percentile(double fraction) const;
    double Maximum() const { return maximum_; }
    // p50, p95, p99 and max as a JSON object.
    std::string Json() const;

private:
    std::vector<std::uint64_t> buckets_;
    std::uint64_t count_ = 0;
    double minimum_ = 0, maximum_ = 0;
};

class RunFigures {
public:
    // Takes the step times of the tick that just ran (tickStepMicros) plus any extra time spent on it
    // outside the tick (waiting for the picture to finish, in the simulator).
    void AddTick(double extraMicros = 0);
    // The recording stopped early, at that tick, for that reason: the figures say the recording is incomplete.
    void SetRecordingStopped(int tick, const std::string& reason);
    // A frame drawn and shown, and the time that took.
    void AddFrame(double micros);
    long Frames() const { return static_cast<long>(frames_.Count()); }
    // {"startupMs": {...}, "tickUs": {"total": {...}, "frame": {...}, ...}, "ticksPerSecond": ..,
    //  "framesDrawn": .., "framesPerSecond": .., "frameUs": {...}, "peakMemoryKb": ..}
    std::string Json(double wallSeconds) const;

private:
    TimeHistogram total_;
    TimeHistogram steps_[kTickStepCount];
    TimeHistogram frames_;
    std::string recordingStop_; // the JSON of an early stop, or empty
};

} // namespace game
