// A clean game world for each test, the arena of a random-start count, and counting random draws.
#pragma once

#include <cstdint>

#include "world/world.h"

namespace testsupport {

// The test program's world: made by its entry before the first test and bound on the test thread (in a
// program of the game's own folders it is the program's world too, game::GameWorld).
game::World& TestWorld();
// The entry names that world, or null when it is gone.
void SetTestWorld(game::World* world);

// The test program's world as a new game has it, by the game's own reset between arenas
// (game::ClearArena and game::ResetPlayer), and no key held down: what a test builds its own case on.
void ResetWorld();

// Clears the arena as a new one after a death does and builds the terrain and arena of this random-start
// count as the start-up does: the generator from its first state, the count's draws discarded, then
// terrain and arena.
void BuildArenaOfStart(unsigned startCount);

// The generator's state after `draws` draws from `state`. The generator is left as it was.
std::uint32_t StateAfterDraws(std::uint32_t state, int draws);

} // namespace testsupport
