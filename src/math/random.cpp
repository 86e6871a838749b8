// The shared linear congruential generator (state x 214013 + 2531011, high 15 bits out).
#include "math/random.h"

namespace game {

namespace {
std::uint32_t randomState = kFirstRandomState;
}

int NextRandom() {
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}

std::uint32_t RandomState() { return randomState; }

void SetRandomState(std::uint32_t state) { randomState = state; }

void DiscardDraws(unsigned count) {
    for (unsigned i = 0; i < count; ++i) NextRandom();
}

void RestartRandom(unsigned discardedDraws) {
    SetRandomState(kFirstRandomState);
    DiscardDraws(discardedDraws);
}

} // namespace game
