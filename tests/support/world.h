// A clean game world for each test, the arena of a random-start count, and counting random draws.
#pragma once

#include <cstdint>

namespace testsupport {

// Every list of the game empty: scenes, monsters, pickups, missiles and effects.
void ClearWorldLists();

// Every list empty, a fresh player, no key down and the monster counters as the game starts with them:
// what a test builds its own case on.
void ResetWorld();

// Empties the scene list and builds the terrain and arena of this random-start count as the start-up
// does: the generator from its first state, the count's draws discarded, then terrain and arena.
void BuildArenaOfStart(unsigned startCount);

// The generator's state after `draws` draws from `state`. The generator is left as it was.
std::uint32_t StateAfterDraws(std::uint32_t state, int draws);

} // namespace testsupport
