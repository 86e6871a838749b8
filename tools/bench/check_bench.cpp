// What a recording's check point costs: the state's hash after the patrol scenario (a few hundred
// monsters), beside the state document it replaces and the mean tick that pays for it every 250 ticks.
// Run from the data folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "record/game_state.h"
#include "record/recorder.h"
#include "record/script.h"
#include "app/shell.h"
#include "headless/driver.h"
#include "headless/script_feed.h"

namespace game {
namespace {

double meanTickUs = 0;
headless::RunEnd patrolEnd;

class FeedOnly : public headless::PeriodHooks {
public:
    explicit FeedOnly(headless::ScriptFeed& feed) : feed_(feed) {}
    void BeforePeriod(long period) override { feed_.Feed(period); }
    bool AfterPeriod(long, LoopStep) override { return true; }

private:
    headless::ScriptFeed& feed_;
};

// Plays the patrol scenario from start count 1 and keeps its mean tick.
void PlayPatrol() {
    Script script;
    std::string error;
    if (!LoadScript(PATROL_SCRIPT, script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    headless::StartPlatform();
    headless::PrepareArena(1);
    headless::ScriptFeed feed(script);
    FeedOnly hooks(feed);
    const auto begin = std::chrono::steady_clock::now();
    patrolEnd = headless::RunTimerPeriods(script.endTick, hooks, headless::TrailingInput::Skip);
    const auto elapsed = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin);
    meanTickUs = elapsed.count() / static_cast<double>(patrolEnd.periods);
}

// The cost of one call in microseconds, and its share of the ticks between two check points.
template <class Work> void TimeAgainstTicks(benchmark::State& state, Work work) {
    long calls = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        work();
        ++calls;
    }
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() / calls;
    state.counters["us"] = us;
    state.counters["meanTickUs"] = meanTickUs;
    state.counters["percentOfTicks"] = 100 * us / (kCheckPointTicks * meanTickUs);
}

void BM_CheckPointHash(benchmark::State& state) {
    TimeAgainstTicks(state, [] {
        benchmark::DoNotOptimize(GameStateHash(GameWorld()));
    });
}

void BM_StateDocument(benchmark::State& state) {
    TimeAgainstTicks(state, [] {
        benchmark::DoNotOptimize(GameStateJson(GameWorld(), "{}"));
    });
}

BENCHMARK(BM_CheckPointHash);
BENCHMARK(BM_StateDocument);

} // namespace
} // namespace game

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    game::PlayPatrol();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    headless::FinishGame(game::patrolEnd);
    return 0;
}
