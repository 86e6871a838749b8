// A clean game world for each test, the arena of a random-start count, and counting random draws.
#include "support/world.h"

#include "arena/arena.h"
#include "math/random.h"
#include "world/arenas.h"

namespace testsupport {

using namespace game;

namespace {

World* testWorld = nullptr;

} // namespace

World& TestWorld() { return *testWorld; }

void SetTestWorld(World* world) { testWorld = world; }

void ResetWorld() {
    World& world = TestWorld();
    ClearArena(world);
    ResetPlayer(world);
    // The game keeps the keys held across a new arena, for they are the player's hands; a test starts with
    // none down.
    world.keys.ReleaseAll();
}

void BuildArenaOfStart(unsigned startCount) {
    World& world = TestWorld();
    ClearArena(world);
    RestartArenaRandom(world, startCount);
    BuildWorldTerrain(world);
    BuildArena();
}

std::uint32_t StateAfterDraws(std::uint32_t state, int draws) {
    const std::uint32_t saved = RandomState();
    SetRandomState(state);
    DiscardDraws(static_cast<unsigned>(draws));
    const std::uint32_t after = RandomState();
    SetRandomState(saved);
    return after;
}

} // namespace testsupport
