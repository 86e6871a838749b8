// The game's one pseudo-random generator: every random choice in the arena draws from this sequence.
#pragma once

#include <cstdint>

namespace game {

// Next value of the shared sequence, 0 to 32767. The state starts at 1 and is never seeded;
// start-up only discards a clock-dependent number of draws.
int NextRandom();

// The generator's 32-bit state, so that tests can reproduce a world.
std::uint32_t RandomState();
void SetRandomState(std::uint32_t state);

} // namespace game
