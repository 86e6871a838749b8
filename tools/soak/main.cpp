// soak: runs a busy game headless for many ticks under the real message loop, checks the state after
// every tick, and prints the closing figures; exit 1 at the first broken check, 2 on a bad option.
//   soak [--scenario swarm|patrol] [--ticks N] [--start N] [--max-growth-kb N]
// With --max-growth-kb the resident set may grow by at most that much after the first minute.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/shell.h"
#include "headless/driver.h"
#include "monsters/monsters.h"
#include "options.h"
#include "player/player.h"
#include "soak.h"

namespace {

constexpr long kMinuteTicks = 3000; // a minute of play at 20 ms a tick

// The resident set now, in kB.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The soak's part of each timer period: the scenario's input before it; the checks, the peaks and the
// memory after a minute's play after it.
class SoakPeriods : public headless::PeriodHooks {
public:
    explicit SoakPeriods(const std::string& scenario) : scenario_(scenario) {}

    void BeforePeriod(long period) override { soak::ApplyScenario(scenario_, period); }

    bool AfterPeriod(long period, game::LoopStep) override {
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
    // The first broken check and the tick after which it broke.
    const std::string& fault() const { return fault_; }
    long faultTick() const { return faultTick_; }

private:
    std::string scenario_;
    soak::Peaks peaks_;
    long minuteKb_ = 0;
    std::string fault_;
    long faultTick_ = 0;
};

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
        "\"monstersAtEnd\": %d}\n",
        options.scenario.c_str(), options.ticks, seconds, peaks.monsters, peaks.missiles, peaks.shotLines,
        peaks.flashes, peaks.meshEffects, peaks.pickups, minuteKb, endKb, end.ticked, game::player.health,
        static_cast<int>(game::monsters.count));
    if (options.maxGrowthKb >= 0 && minuteKb > 0 && endKb - minuteKb > options.maxGrowthKb) {
        std::fprintf(stderr, "soak: the resident set grew by %ld kB after the first minute\n",
                     endKb - minuteKb);
        return 1;
    }
    return 0;
}
