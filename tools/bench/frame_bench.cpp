// What one frame of the arena costs to draw at 1280 x 1024 on an offscreen context (run from the data folder).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>

#include "app/shell.h"
#include "render/textures.h"
#include "render/frame.h"
#include "render/gl_state.h"
#include "render/world_meshes.h"
#include "world/tick.h"
#include "arena/arena.h"
#include "arena/terrain.h"
#include "math/random.h"
#include "player/player.h"
#include "scene/scene.h"
#include "platform/offscreen_gl.h"

namespace game {
namespace {

OffscreenGL* context = nullptr;

bool EnsureArena() {
    if (context) return context->ok();
    context = new OffscreenGL(1280, 1024);
    if (!context->ok()) {
        std::fprintf(stderr, "no GL context: %s\n", context->error().c_str());
        return false;
    }
    InitGLState();
    CopyTextureNames(GameWorld().scene.textures);
    ResizeView(1280, 1024);
    SetRandomState(2024);
    BuildTerrain(GameWorld().terrain);
    BuildArena();
    CompileWorldMeshes();
    return true;
}

void PlaceEye(double x, double y, double z, double yaw, double pitch) {
    WorldPlayer().position = Point3D(x, y, z);
    WorldPlayer().yaw = 0;
    WorldPlayer().pitch = 0;
    MouseLook(yaw, pitch);
}

// Views a player meets: from the start height, walking on the ground, across the rocks, at the wall.
void BM_RenderFrame(benchmark::State& state) {
    if (!EnsureArena()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    struct View {
        double x, y, z, yaw, pitch;
    } views[] = {
        {100, 98, 100, 0, 0}, {60, 12, 300, 5.5, -0.1}, {150, 30, 150, 0.78, -0.2}, {395, 20, 200, 3.14, 0},
    };
    const View& v = views[state.range(0)];
    PlaceEye(v.x, v.y, v.z, v.yaw, v.pitch);
    TickPicture picture;
    TakeSight(picture);
    for (auto _ : state) {
        RenderFrame(picture);
        glFinish();
    }
}
BENCHMARK(BM_RenderFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace game
