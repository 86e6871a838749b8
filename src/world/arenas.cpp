// Building a world's arenas, and clearing the last one.
#include "world/arenas.h"

#include "actors/actors_state.h"
#include "arena/arena.h"
#include "arena/terrain.h"
#include "collision/collision.h"
#include "effects/effects.h"
#include "math/random.h"
#include "scene/builders.h"
#include "scene/scene.h"

namespace game {

namespace {

// Builds, clears and rebuilds a world's arena in steps that a program may also call singly. The
// steps bind the world themselves, since helpers such as BuildArena and PopulateWave take no world
// argument. The random restart comes before the terrain, so that the heightfield follows from the
// start count and not from earlier draws.
constexpr int kWaves = 10;

void PopulateWaves() {
    for (int i = 0; i < kWaves; ++i)
        PopulateWave();
}

} // namespace

void RestartArenaRandom(World& world, unsigned startCount) {
    WorldBinding bound(world);
    world.startCount = startCount;
    RestartRandom(startCount);
}

void BuildWorldTerrain(World& world) {
    WorldBinding bound(world);
    BuildTerrain(world.terrain);
}

void BuildWorldArena(World& world) {
    WorldBinding bound(world);
    BuildArena();
    BuildSceneIndex();
}

void PopulateWorld(World& world) {
    WorldBinding bound(world);
    BuildPickupMeshes();
    PopulateWaves();
}

void StartWorld(World& world, unsigned startCount) {
    RestartArenaRandom(world, startCount);
    BuildWorldTerrain(world);
    BuildWorldArena(world);
    PopulateWorld(world);
    // The calls above bind the world for themselves; this binding serves SetStartingAmmo, which
    // takes no world.
    WorldBinding bound(world);
    SetStartingAmmo();
}

void ClearArena(World& world) {
    WorldBinding bound(world);
    DropSceneIndex();
    ClearStaticWorld();
    ClearMonsters();
    ClearPickups();
    ClearEffects();
    world.actors.missiles.clear();
    ResetBuilderSettings();
}

void ResetPlayer(World& world) {
    WorldBinding bound(world);
    world.player = Player();
    ResetWeapons();
    world.tickCount = 0;
    world.pauseState = 0;
}

void ClearForNewArena(World& world) {
    ClearArena(world);
    ResetPlayer(world);
}

void BuildNewArena(World& world, unsigned startCount) {
    RestartArenaRandom(world, startCount);
    BuildWorldTerrain(world);
    BuildWorldArena(world);
    WorldBinding bound(world);
    PopulateWaves();
    // Tick copies this count into the picture as its arena number, which tells pictures of
    // different arenas apart.
    ++world.restarts;
}

// The count stays within 16 bits: 65535 is followed by 0.
unsigned FollowingArenaCount(const World& world) { return (world.startCount + 1) & 0xFFFFu; }

void StartNewArena(World& world, unsigned startCount) {
    ClearForNewArena(world);
    BuildNewArena(world, startCount);
}

} // namespace game
