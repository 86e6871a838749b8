// Start-up build stages and scene queries (sphere slides, beams) measured on a generated arena.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "app/shell.h"
#include "arena/arena.h"
#include "arena/terrain.h"
#include "collision/collision.h"
#include "math/random.h"
#include "scene/scene.h"

namespace game {
namespace {

constexpr std::uint32_t kArenaState = 2024;
constexpr int kArenaScenes = 400 + 100 + 6 + 1 + 16;

// Everything the world's build leaves behind, so that each build starts as the game's first one does.
void ClearWorld() {
    DropSceneIndex();
    WorldScene().sceneList.deleteAll();
    WorldScene().normalPool.clear();
}

// No world, and the generator where the arena's build starts.
void ClearWorldForArena() {
    ClearWorld();
    SetRandomState(kArenaState);
}

// The same arena for every query benchmark.
void EnsureWorld() {
    if (WorldScene().sceneList.count == kArenaScenes) return;
    ClearWorldForArena();
    BuildTerrain(GameWorld().terrain);
    BuildArena();
}

int TriangleCount() {
    int n = 0;
    WorldScene().sceneList.walk([&](Mesh*& scene) { n += scene->triangles.count; });
    return n;
}

void BM_BuildTerrain(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ClearWorldForArena();
        state.ResumeTiming();
        BuildTerrain(GameWorld().terrain);
    }
    state.counters["scenes"] = WorldScene().sceneList.count;
    state.counters["triangles"] = TriangleCount();
}

void BM_BuildArena(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ClearWorldForArena();
        BuildTerrain(GameWorld().terrain);
        state.ResumeTiming();
        BuildArena();
    }
    state.counters["scenes"] = WorldScene().sceneList.count;
    state.counters["triangles"] = TriangleCount();
}

void BM_BuildSceneIndex(benchmark::State& state) {
    EnsureWorld();
    for (auto _ : state) {
        state.PauseTiming();
        DropSceneIndex();
        state.ResumeTiming();
        BuildSceneIndex();
    }
    DropSceneIndex();
}

// The world built again after the last one was torn down, as a new arena after a restart: terrain,
// arena and the scene index.
void BM_RebuildWorld(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ClearWorldForArena();
        state.ResumeTiming();
        BuildTerrain(GameWorld().terrain);
        BuildArena();
        BuildSceneIndex();
    }
    DropSceneIndex();
    state.counters["scenes"] = WorldScene().sceneList.count;
    state.counters["pooled"] = WorldScene().normalPool.count;
}

Mesh* SceneAt(int wanted) {
    Mesh* found = nullptr;
    int index = 0;
    WorldScene().sceneList.walk([&](Mesh*& scene) {
        if (index++ == wanted) found = scene;
    });
    return found;
}

// A player-sized sphere walking over open terrain: it rests one unit above the probed surface and
// moves along it while gravity pulls it in.
void BM_SphereSlideOnTerrain(benchmark::State& state) {
    EnsureWorld();
    const ProbeResult ground = GroundProbe(Point3D(330, 99, 70), Point3D(330, -1, 70));
    const Point3D& n = ground.normal;
    const Point3D pos(ground.point.x + n.x, ground.point.y + n.y, ground.point.z + n.z);
    const Point3D along = Cross(n, Point3D(0, 0, 1));
    const Point3D walk(0.3 * along.x - 0.04 * n.x, 0.3 * along.y - 0.04 * n.y, 0.3 * along.z - 0.04 * n.z);
    int touched = 0;
    for (auto _ : state) {
        Point3D disp = walk;
        touched += SphereSlide(WorldScene().sceneList, pos, disp, 1.0);
        benchmark::DoNotOptimize(disp);
    }
    state.counters["touching"] = static_cast<double>(touched) / state.iterations();
}

// A player-sized sphere dropping onto the top of the first platform's slab.
void BM_SphereSlideOntoPlatform(benchmark::State& state) {
    EnsureWorld();
    const Mesh* platform = SceneAt(400);
    const TRIANGLE& top = platform->triangles.first->data;
    const Point3D c((top.vertex[0].x + top.vertex[1].x + top.vertex[2].x) / 3,
                    (top.vertex[0].y + top.vertex[1].y + top.vertex[2].y) / 3,
                    (top.vertex[0].z + top.vertex[1].z + top.vertex[2].z) / 3);
    const Point3D pos(c.x + 1.2 * top.normal.x, c.y + 1.2 * top.normal.y, c.z + 1.2 * top.normal.z);
    int touched = 0;
    for (auto _ : state) {
        Point3D disp(0.05, -0.5, 0.05);
        touched += SphereSlide(WorldScene().sceneList, pos, disp, 1.0);
        benchmark::DoNotOptimize(disp);
    }
    state.counters["touching"] = static_cast<double>(touched) / state.iterations();
}

// A 130-unit beam: low over the terrain along the diagonal, or through the middle of the first rock.
void BM_SegmentQueryBeam(benchmark::State& state) {
    EnsureWorld();
    const Mesh* rock = SceneAt(507);
    const Point3D c((rock->boundsMin.x + rock->boundsMax.x) / 2, (rock->boundsMin.y + rock->boundsMax.y) / 2,
                    (rock->boundsMin.z + rock->boundsMax.z) / 2);
    const bool throughRock = state.range(0) == 1;
    const Point3D from = throughRock ? Point3D(c.x - 65, c.y, c.z) : Point3D(40, 30, 40);
    const Point3D to = throughRock ? Point3D(c.x + 65, c.y, c.z) : Point3D(40 + 91.92, 30, 40 + 91.92);
    int hits = 0;
    for (auto _ : state) {
        Point3D hit, normal;
        hits += SegmentQuery(WorldScene().sceneList, from, to, hit, normal, true, true);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit"] = static_cast<double>(hits) / state.iterations();
}

// A fixed mix of the queries a tick makes, over the arena with the grid (1) or walking the whole list (0):
// walkers sliding on the ground, lines of sight up to 60 units, 130-unit beams and ground probes. The
// "answers" counter sums every result and output, and must be the same both ways.
struct QueryMix {
    std::vector<Point3D> walkers, steps, eyes, sights, beams;
};

const QueryMix& Mix() {
    static QueryMix mix;
    if (!mix.walkers.empty()) return mix;
    std::mt19937 random(12);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    for (int i = 0; i < 200; ++i) {
        const ProbeResult g = GroundProbe(Point3D(uniform(5, 395), 99, uniform(5, 395)), Point3D(uniform(5, 395), -1, uniform(5, 395)));
        mix.walkers.push_back(Point3D(g.point.x + g.normal.x, g.point.y + g.normal.y, g.point.z + g.normal.z));
        mix.steps.push_back(Point3D(uniform(-0.3, 0.3), -0.04, uniform(-0.3, 0.3)));
        const Point3D eye(uniform(5, 395), uniform(5, 95), uniform(5, 395));
        mix.eyes.push_back(eye);
        mix.sights.push_back(Point3D(eye.x + uniform(-34, 34), eye.y + uniform(-34, 34), eye.z + uniform(-34, 34)));
        mix.beams.push_back(Point3D(eye.x + uniform(-75, 75), eye.y + uniform(-30, 10), eye.z + uniform(-75, 75)));
    }
    return mix;
}

void BM_SceneQueries(benchmark::State& state) {
    EnsureWorld();
    const QueryMix& mix = Mix();
    if (state.range(0) == 1) BuildSceneIndex(); else DropSceneIndex();
    double answers = 0;
    for (auto _ : state) {
        answers = 0;
        for (size_t i = 0; i < mix.walkers.size(); ++i) {
            Point3D disp = mix.steps[i], hit, normal;
            answers +=
                SphereSlide(WorldScene().sceneList, mix.walkers[i], disp, 1.0) + disp.x + disp.y + disp.z;
            answers +=
                SegmentQuery(WorldScene().sceneList, mix.eyes[i], mix.sights[i], hit, normal, false, false);
            answers +=
                SegmentQuery(WorldScene().sceneList, mix.eyes[i], mix.beams[i], hit, normal, true, true) +
                hit.x + normal.y;
            const Point3D& w = mix.walkers[i];
            answers += GroundProbe(Point3D(w.x, 100, w.z), Point3D(w.x, -1, w.z)).point.y;
        }
        benchmark::DoNotOptimize(answers);
    }
    DropSceneIndex();
    state.counters["answers"] = answers;
    state.counters["queries"] = static_cast<double>(mix.walkers.size() * 4);
}

BENCHMARK(BM_BuildTerrain)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildArena)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildSceneIndex)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildWorld)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SphereSlideOnTerrain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SphereSlideOntoPlatform)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SegmentQueryBeam)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneQueries)->ArgName("grid")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace game
