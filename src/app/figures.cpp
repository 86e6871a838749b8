// Percentiles of the tick times and the rest of a run's figures, as JSON.
#include "app/figures.h"

#include <algorithm>

#include "app/state_writer.h"
#include "platform/platform.h"

namespace game {

namespace {

double Percentile(const std::vector<float>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

} // namespace

std::string PercentilesJson(std::vector<float> samples) {
    std::sort(samples.begin(), samples.end());
    const double maximum = samples.empty() ? 0 : samples.back();
    return "{\"p50\": " + JsonNumber(Percentile(samples, 0.50)) + ", \"p95\": " +
           JsonNumber(Percentile(samples, 0.95)) + ", \"p99\": " + JsonNumber(Percentile(samples, 0.99)) +
           ", \"max\": " + JsonNumber(maximum) + "}";
}

void RunFigures::AddTick(double extraMicros) {
    double sum = extraMicros;
    for (int step = 0; step < kTickStepCount; ++step) {
        steps_[step].push_back(static_cast<float>(tickStepMicros[step]));
        sum += tickStepMicros[step];
    }
    total_.push_back(static_cast<float>(sum));
}

std::string RunFigures::Json(double wallSeconds) const {
    std::string json = "{\"startupMs\": {";
    double startupTotal = 0;
    for (int stage = 0; stage < kStartupStageCount; ++stage) {
        json += std::string(stage ? ", " : "") + "\"" + kStartupStageNames[stage] + "\": " +
                JsonNumber(startupStageMillis[stage]);
        startupTotal += startupStageMillis[stage];
    }
    json += ", \"total\": " + JsonNumber(startupTotal) + "}, \"tickUs\": {\"total\": " + PercentilesJson(total_);
    for (int step = 0; step < kTickStepCount; ++step) {
        json += std::string(", \"") + kTickStepNames[step] + "\": " + PercentilesJson(steps_[step]);
    }
    const double perSecond = wallSeconds > 0 ? static_cast<double>(total_.size()) / wallSeconds : 0;
    json += "}, \"ticksPerSecond\": " + JsonNumber(perSecond) +
            ", \"peakMemoryKb\": " + std::to_string(PlatformPeakMemoryKb()) + "}";
    return json;
}

} // namespace game
