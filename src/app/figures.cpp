// Percentiles of the tick times and the rest of a run's figures, as JSON.
#include "app/figures.h"

#include <algorithm>
#include <cmath>

#include "record/state_writer.h"
#include "platform/platform.h"

namespace game {

namespace {

// Buckets: one for zero, then for each power of two from 2^kLowestExponent microseconds up to
// 2^kHighestExponent (about 0.001 us to 17 minutes), kSteps buckets each, 0.4 % wide at most.
constexpr int kLowestExponent = -10;
constexpr int kHighestExponent = 30;
constexpr int kSteps = 256;
// One zero bucket plus 40 powers of two at 256 buckets each: 10241 in all.
constexpr size_t kBucketCount = 1 + static_cast<size_t>(kHighestExponent - kLowestExponent) * kSteps;

// Splits the time into a power of two and a linear step within it; BucketMiddle undoes this. For 3
// us, frexp gives 0.75 * 2^2, so the step is 128 and the bucket 1 + 11 * 256 + 128 = 2945, whose
// middle reads back as 3.004.
size_t BucketOf(double micros) {
    // Written as a negation so that NaN lands in the zero bucket too.
    if (!(micros > 0)) return 0;
    int exponent = 0;
    const double mantissa = std::frexp(micros, &exponent); // micros = mantissa * 2^exponent, mantissa in [0.5, 1)
    // Shorter times share the first nonzero bucket; without this the exponent difference would be
    // negative and wrap in the cast to size_t.
    if (exponent <= kLowestExponent) return 1;
    if (exponent > kHighestExponent) return kBucketCount - 1;
    const int step = std::min(kSteps - 1, static_cast<int>((mantissa - 0.5) * 2 * kSteps));
    return 1 + static_cast<size_t>(exponent - 1 - kLowestExponent) * kSteps + static_cast<size_t>(step);
}

// The middle of a bucket's range of times, to the nanosecond.
double BucketMiddle(size_t bucket) {
    if (bucket == 0) return 0;
    const size_t index = bucket - 1;
    const int exponent = static_cast<int>(index / kSteps) + 1 + kLowestExponent;
    const double step = static_cast<double>(index % kSteps) + 0.5;
    return std::round(std::ldexp(0.5 + step / (2 * kSteps), exponent) * 1000) / 1000;
}

std::string PercentilesObject(double p50, double p95, double p99, double maximum) {
    return "{\"p50\": " + JsonNumber(p50) + ", \"p95\": " + JsonNumber(p95) + ", \"p99\": " + JsonNumber(p99) +
           ", \"max\": " + JsonNumber(maximum) + "}";
}

} // namespace

// Every bucket exists from the start, so Add only increments and never allocates.
TimeHistogram::TimeHistogram() : buckets_(kBucketCount, 0) {}

void TimeHistogram::Add(double micros) {
    // With 0.0 as the first argument, std::max also turns NaN into 0.
    micros = std::max(0.0, micros);
    ++buckets_[BucketOf(micros)];
    minimum_ = count_ == 0 ? micros : std::min(minimum_, micros);
    maximum_ = count_ == 0 ? micros : std::max(maximum_, micros);
    // Counted last, because the two lines above recognise the first sample by a count of zero.
    ++count_;
}

double TimeHistogram::Percentile(double fraction) const {
    if (count_ == 0) return 0;
    // The same sample a sorted list would give: the one at the rounded rank.
    const std::uint64_t rank = static_cast<std::uint64_t>(fraction * static_cast<double>(count_ - 1) + 0.5);
    // The top rank has its exact value at hand. With 10 samples p99 gives rank 9 and so the
    // maximum; with 100 it gives rank 98 and goes through the buckets.
    if (rank + 1 >= count_) return maximum_;
    std::uint64_t seen = 0;
    for (size_t bucket = 0; bucket + 1 < buckets_.size(); ++bucket) { // the last, unbounded, holds the maximum
        seen += buckets_[bucket];
        // The clamp keeps a bucket's middle within the times really seen: if every sample is 3 us,
        // the answer is 3, not 3.004.
        if (seen > rank) return std::clamp(BucketMiddle(bucket), minimum_, maximum_);
    }
    return maximum_;
}

std::string TimeHistogram::Json() const {
    return PercentilesObject(Percentile(0.50), Percentile(0.95), Percentile(0.99), maximum_);
}

// The extra time enters the total alone, so the steps need not add up to it. Each call adds one
// sample to the total, whose count Json uses as the number of ticks.
void RunFigures::AddTick(double extraMicros) {
    double sum = extraMicros;
    for (int step = 0; step < kTickStepCount; ++step) {
        steps_[step].Add(tickStepMicros[step]);
        sum += tickStepMicros[step];
    }
    total_.Add(sum);
}

void RunFigures::AddFrame(double micros) { frames_.Add(micros); }

void RunFigures::SetRecordingStopped(int tick, const std::string& reason) {
    // Stored as finished JSON; being non-empty is what makes Json add the "recording" field. A
    // later call replaces it.
    recordingStop_ = "{\"complete\": false, \"stoppedAtTick\": " + std::to_string(tick) + ", \"reason\": \"" +
                     reason + "\"}";
}

std::string RunFigures::Json(double wallSeconds) const {
    std::string json = "{\"startupMs\": {";
    double startupTotal = 0;
    for (int stage = 0; stage < kStartupStageCount; ++stage) {
        json += std::string(stage ? ", " : "") + "\"" + kStartupStageNames[stage] + "\": " +
                JsonNumber(startupStageMillis[stage]);
        startupTotal += startupStageMillis[stage];
    }
    // Leaves the tickUs object open: its total comes first, so each step below can start with a
    // comma.
    json += ", \"total\": " + JsonNumber(startupTotal) + "}, \"tickUs\": {\"total\": " + total_.Json();
    for (int step = 0; step < kTickStepCount; ++step) {
        json += std::string(", \"") + kTickStepNames[step] + "\": " + steps_[step].Json();
    }
    // A run of no measured length reports rates of 0 instead of dividing by zero.
    const double perSecond = wallSeconds > 0 ? static_cast<double>(total_.Count()) / wallSeconds : 0;
    const double framesPerSecond = wallSeconds > 0 ? static_cast<double>(frames_.Count()) / wallSeconds : 0;
    json += "}, \"ticksPerSecond\": " + JsonNumber(perSecond) +
            ", \"framesDrawn\": " + std::to_string(frames_.Count()) +
            ", \"framesPerSecond\": " + JsonNumber(framesPerSecond) + ", \"frameUs\": " + frames_.Json() +
            ", \"peakMemoryKb\": " + std::to_string(PlatformPeakMemoryKb()) +
            (recordingStop_.empty() ? "" : ", \"recording\": " + recordingStop_) + "}";
    return json;
}

} // namespace game
