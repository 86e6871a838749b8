// soak: runs a busy game headless for many ticks under the real message loop, checks the state after
// every tick, and prints the closing figures; exit 1 at the first broken check.
//   soak [--scenario swarm|patrol] [--ticks N] [--start N] [--max-growth-kb N]
// With --max-growth-kb the resident set may grow by at most that much after the first minute.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/shell.h"
#include "monsters/monsters.h"
#include "platform/platform.h"
#include "player/player.h"
#include "soak.h"
#include "sound/sound.h"

namespace {

struct Options {
    std::string scenario = "swarm";
    long ticks = 3000;
    unsigned start = 1;
    long maxGrowthKb = -1;  // -1: memory is reported, not checked
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--scenario") options.scenario = value;
        else if (option == "--ticks") options.ticks = std::strtol(value.c_str(), nullptr, 10);
        else if (option == "--start") options.start = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        else if (option == "--max-growth-kb") options.maxGrowthKb = std::strtol(value.c_str(), nullptr, 10);
        else return false;
    }
    return argc % 2 == 1 && options.ticks > 0 && soak::KnownScenario(options.scenario);
}

// The resident set now, in kB.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: soak [--scenario swarm|patrol] [--ticks N] [--start N] [--max-growth-kb N]\n");
        return 2;
    }
    setenv("ALSOFT_DRIVERS", "null", 0);
    game::PlatformStartHeadless(game::WndProc);
    game::SetRandomStartCount(options.start);
    game::PrepareGame();

    constexpr long kMinuteTicks = 3000;  // a minute of play at 20 ms a tick
    soak::Peaks peaks;
    long minuteKb = 0, ran = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (long tick = 0; tick < options.ticks; ++tick) {
        soak::ApplyScenario(options.scenario, tick);
        game::Msg timer;
        timer.message = game::MSG_TIMER;
        timer.wParam = game::kTickTimerId;
        game::PlatformPostMessage(timer);
        if (game::RunMessageLoopOnce() == game::LoopStep::Ticked) ++ran;
        const std::string fault = soak::CheckInvariants(peaks);
        if (!fault.empty()) {
            std::fprintf(stderr, "soak: tick %ld: %s\n", tick, fault.c_str());
            return 1;
        }
        if (tick + 1 == kMinuteTicks) minuteKb = ResidentKb();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const long endKb = ResidentKb();
    game::ShutdownSound();
    std::printf("{\"scenario\": \"%s\", \"ticks\": %ld, \"seconds\": %.1f, \"peaks\": {\"monsters\": %ld, "
                "\"missiles\": %ld, \"shotLines\": %ld, \"flashes\": %ld, \"meshEffects\": %ld, \"pickups\": %ld}, "
                "\"residentKbAfterAMinute\": %ld, \"residentKbAtEnd\": %ld, \"ticksRun\": %ld, \"health\": %d, \"monstersAtEnd\": %d}\n",
                options.scenario.c_str(), options.ticks, seconds, peaks.monsters, peaks.missiles, peaks.shotLines,
                peaks.flashes, peaks.meshEffects, peaks.pickups, minuteKb, endKb, ran, game::player.health,
                static_cast<int>(game::monsters.count));
    if (options.maxGrowthKb >= 0 && minuteKb > 0 && endKb - minuteKb > options.maxGrowthKb) {
        std::fprintf(stderr, "soak: the resident set grew by %ld kB after the first minute\n", endKb - minuteKb);
        return 1;
    }
    return 0;
}
