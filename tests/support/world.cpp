// A clean game world for each test, the arena of a random-start count, and counting random draws.
#include "support/world.h"

#include "app/world_reset.h"
#include "arena/arena.h"
#include "arena/terrain.h"
#include "input/input.h"
#include "math/random.h"

namespace testsupport {

using namespace game;

void ResetWorld() {
    ClearArena();
    ResetPlayer();
    // The game keeps the keys held across a new arena, for they are the player's hands; a test starts with
    // none down.
    keys.ReleaseAll();
}

void BuildArenaOfStart(unsigned startCount) {
    ClearArena();
    RestartRandom(startCount);
    BuildTerrain();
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
