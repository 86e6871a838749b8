// The versions of the game's rules, numbered as a recording's version line numbers them. Each version
// plays as the one before it but for one change, and a recording replays by the version it names, so every
// recording plays as its own game did.
#pragma once

#include <cstdint>

#include "math/game_math.h"

namespace game {

enum class RulesVersion : std::uint8_t {
    LibraryMath = 1, // the C library's sine, cosine and exponential: every recording without a version line
    OwnMath = 2,     // the game's own math
    QuickFire = 3,   // and a press of fire no tick has seen fires as the button held for the next tick
};

// The rules a new game plays by.
constexpr RulesVersion kNewestRules = RulesVersion::QuickFire;

// The math a version of the rules plays with.
constexpr MathVersion MathOf(RulesVersion rules) {
    return rules == RulesVersion::LibraryMath ? MathVersion::Library : MathVersion::Own;
}

} // namespace game
