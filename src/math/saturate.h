// Counters that grow for as long as the game runs stop at the largest int instead of overflowing.
#pragma once

#include <climits>

namespace game {

// a + b for b >= 0, held at INT_MAX: after days of play a counter stays at its top instead of wrapping.
constexpr int SaturatingAdd(int a, int b) { return a > INT_MAX - b ? INT_MAX : a + b; }

} // namespace game
