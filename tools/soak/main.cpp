// soak: runs a busy game headless for many ticks under the real event loop, checks the state after
// every tick, and prints the closing figures; exit 1 at the first broken check, 2 on a bad option.
//   soak [--scenario swarm|patrol|restarts] [--ticks N] [--start N] [--max-growth-kb N]
// With --max-growth-kb the resident set may grow by at most that much after the first minute, and from
// the first new arena to the last.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/shell.h"
#include "headless/driver.h"
#include "actors/monsters.h"
#include "options.h"
#include "player/player.h"
#include "soak.h"
#include "actors/actors_state.h"

namespace {

constexpr long kMinuteTicks = 3000; // a minute of play at 20 ms a tick

// The resident set now, in kB.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

using SteadyClock = std::chrono::steady_clock;

// The new arenas of a run: the time of each from the R key to the end of the new arena's first tick,
// and the resident set once the first and once the last new arena has ticked.
struct RestartFigures {
    std::vector<double> millis;
    long firstKb = 0, lastKb = 0;

    void Add(double ms) {
        millis.push_back(ms);
        lastKb = ResidentKb();
        if (millis.size() == 1) firstKb = lastKb;
    }
    // {"count": .., "msMedian": .., "msMax": .., "residentKbAfterFirst": .., "residentKbAfterLast": ..}
    std::string Json() const {
        std::vector<double> sorted = millis;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
        const double most = sorted.empty() ? 0 : sorted.back();
        char text[256];
        std::snprintf(text, sizeof text,
                      "{\"count\": %zu, \"msMedian\": %.1f, \"msMax\": %.1f, \"residentKbAfterFirst\": %ld, "
                      "\"residentKbAfterLast\": %ld}",
                      millis.size(), median, most, firstKb, lastKb);
        return text;
    }
};

// The soak's part of each timer period: the scenario's input before it; the checks, the peaks, the
// memory after a minute's play and the figures of a new arena after it.
class SoakPeriods : public headless::PeriodHooks {
public:
    explicit SoakPeriods(const std::string& scenario) : scenario_(scenario) {}

    void BeforePeriod(long period) override {
        soak::ApplyScenario(scenario_, period);
        restartsBefore_ = game::ArenaRestarts();
        periodBegin_ = SteadyClock::now();
    }

    bool AfterPeriod(long period, game::LoopStep) override {
        if (game::ArenaRestarts() != restartsBefore_) {
            restarts_.Add(std::chrono::duration<double, std::milli>(SteadyClock::now() - periodBegin_).count());
        }
        fault_ = soak::CheckInvariants(peaks_);
        if (!fault_.empty()) {
            faultTick_ = period;
            return false;
        }
        if (period + 1 == kMinuteTicks) minuteKb_ = ResidentKb();
        return true;
    }

    const soak::Peaks& peaks() const { return peaks_; }
    long minuteKb() const { return minuteKb_; }
    const RestartFigures& restarts() const { return restarts_; }
    // The first broken check and the tick after which it broke.
    const std::string& fault() const { return fault_; }
    long faultTick() const { return faultTick_; }

private:
    std::string scenario_;
    soak::Peaks peaks_;
    long minuteKb_ = 0;
    std::string fault_;
    long faultTick_ = 0;
    RestartFigures restarts_;
    int restartsBefore_ = 0;
    SteadyClock::time_point periodBegin_;
};

// The growth bound broken, or an empty string: after the first minute, and from the first new arena to the last.
std::string GrowthFault(long maxGrowthKb, long minuteKb, long endKb, const RestartFigures& restarts) {
    if (maxGrowthKb < 0) return "";
    if (minuteKb > 0 && endKb - minuteKb > maxGrowthKb) {
        return "the resident set grew by " + std::to_string(endKb - minuteKb) + " kB after the first minute";
    }
    if (restarts.millis.size() > 1 && restarts.lastKb - restarts.firstKb > maxGrowthKb) {
        return "the resident set grew by " + std::to_string(restarts.lastKb - restarts.firstKb) +
               " kB from the first new arena to the last";
    }
    return "";
}

} // namespace

int main(int argc, char** argv) {
    soak::Options options;
    std::string error;
    if (!soak::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), soak::kUsage);
        return 2;
    }
    headless::StartPlatform();
    headless::PrepareArena(static_cast<unsigned>(options.start));

    SoakPeriods periods(options.scenario);
    const auto begin = std::chrono::steady_clock::now();
    const headless::RunEnd end =
        headless::RunTimerPeriods(options.ticks, periods, headless::TrailingInput::Skip);
    if (end.stopped) {
        std::fprintf(stderr, "soak: tick %ld: %s\n", periods.faultTick(), periods.fault().c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const long endKb = ResidentKb();
    headless::FinishGame(end);
    const soak::Peaks& peaks = periods.peaks();
    const long minuteKb = periods.minuteKb();
    std::printf(
        "{\"scenario\": \"%s\", \"ticks\": %ld, \"seconds\": %.1f, \"peaks\": {\"monsters\": %ld, "
        "\"missiles\": %ld, \"shotLines\": %ld, \"flashes\": %ld, \"meshEffects\": %ld, \"pickups\": %ld}, "
        "\"residentKbAfterAMinute\": %ld, \"residentKbAtEnd\": %ld, \"ticksRun\": %ld, \"health\": %d, "
        "\"monstersAtEnd\": %d, \"restarts\": %s}\n",
        options.scenario.c_str(), options.ticks, seconds, peaks.monsters, peaks.missiles, peaks.shotLines,
        peaks.flashes, peaks.meshEffects, peaks.pickups, minuteKb, endKb, end.ticked,
        game::WorldPlayer().health, static_cast<int>(game::WorldActors().monsters.count),
        periods.restarts().Json().c_str());
    const std::string growth = GrowthFault(options.maxGrowthKb, minuteKb, endKb, periods.restarts());
    if (!growth.empty()) {
        std::fprintf(stderr, "soak: %s\n", growth.c_str());
        return 1;
    }
    return 0;
}
