// The entry of the benchmarks that act on the game's world: one world, made and bound before the first.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/shell.h"

int main(int argc, char** argv) {
    const auto world = std::make_unique<game::World>();
    game::SetGameWorld(world.get());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
