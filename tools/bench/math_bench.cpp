// The game's own sine, cosine and exponential against the C library's, over the arguments the game gives
// them (view angles and tilts within a turn, the terrain's warp up to about 20) and far beyond.
#include <benchmark/benchmark.h>

#include <vector>

#include "math/library_math.h"
#include "math/own_math.h"

namespace {

// Arguments spread evenly over [-limit, limit], the same every run.
std::vector<double> Arguments(double limit) {
    std::vector<double> out;
    constexpr int kCount = 4096;
    for (int i = 0; i < kCount; ++i) out.push_back(-limit + 2 * limit * (i + 0.5) / kCount);
    return out;
}

template <double (*Function)(double)> void Calls(benchmark::State& state) {
    const std::vector<double> arguments = Arguments(static_cast<double>(state.range(0)));
    for (auto _ : state) {
        double sum = 0;
        for (double x : arguments) sum += Function(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(arguments.size()));
}

// Ranges: 1 (within a quarter turn, no reduction), 7 (a turn), 100 (terrain), 1000000 (the bits of 2/pi).
BENCHMARK_TEMPLATE(Calls, game::OwnSin)->Arg(1)->Arg(7)->Arg(100)->Arg(1000000);
BENCHMARK_TEMPLATE(Calls, game::LibrarySin)->Arg(1)->Arg(7)->Arg(100)->Arg(1000000);
BENCHMARK_TEMPLATE(Calls, game::OwnCos)->Arg(1)->Arg(7)->Arg(100)->Arg(1000000);
BENCHMARK_TEMPLATE(Calls, game::LibraryCos)->Arg(1)->Arg(7)->Arg(100)->Arg(1000000);
BENCHMARK_TEMPLATE(Calls, game::OwnExp)->Arg(1)->Arg(20)->Arg(700);
BENCHMARK_TEMPLATE(Calls, game::LibraryExp)->Arg(1)->Arg(20)->Arg(700);

} // namespace

BENCHMARK_MAIN();
