// The shared linear congruential generator (state x 214013 + 2531011, high 15 bits out).
#include "math/random.h"

#include <utility>

namespace game {

// The generator of the world this thread runs.
static thread_local RandomGenerator* boundGenerator = nullptr;

RandomGenerator* BindRandom(RandomGenerator* generator) {
    return std::exchange(boundGenerator, generator);
}

int NextRandom() {
    std::uint32_t& state = boundGenerator->state;
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

std::uint32_t RandomState() {
    return boundGenerator->state;
}

void SetRandomState(std::uint32_t state) {
    boundGenerator->state = state;
}

void DiscardDraws(unsigned count) {
    for (unsigned i = 0; i < count; ++i) NextRandom();
}

void RestartRandom(unsigned discardedDraws) {
    SetRandomState(kFirstRandomState);
    DiscardDraws(discardedDraws);
}

} // namespace game
