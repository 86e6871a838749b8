// The game's one pseudo-random generator: every random choice in the arena draws from this sequence.
#pragma once

#include <cstdint>

namespace game {

// The generator's state before its first draw: a new process starts from it, for the game never seeds it.
constexpr std::uint32_t kFirstRandomState = 1;

// The generator's state: every world carries its own.
struct RandomGenerator {
    std::uint32_t state = kFirstRandomState;
};

// Binds the generator that every draw below takes from (the running world's); returns the one bound
// before, so that a binding can be undone. Each thread has its own binding.
RandomGenerator* BindRandom(RandomGenerator* generator);

// Next value of the shared sequence, 0 to 32767. The state starts at 1 and is never seeded;
// start-up only discards a clock-dependent number of draws.
int NextRandom();

// The generator's 32-bit state, so that tests can reproduce a world.
std::uint32_t RandomState();
void SetRandomState(std::uint32_t state);

// Draws that many values and throws them away.
void DiscardDraws(unsigned count);
// The generator as a new process has it, with that many draws discarded: how every arena's random start
// (the start-up's and each new arena's) sets the generator before the arena is built.
void RestartRandom(unsigned discardedDraws);

} // namespace game
