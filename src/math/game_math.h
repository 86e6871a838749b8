// The sine, cosine and exponential of the game's rules. A world plays with one of two: the game's own
// (recordings of "version 2" on), the same bits on every machine, or the C library's, which the recordings
// made before it replay with. The functions act with the math bound on this thread, as the world's other
// parts are bound: the world's own while it ticks or builds an arena.
#pragma once

#include <cstdint>

namespace game {

// The math of a world, numbered as a recording's version line numbers it.
enum class MathVersion : std::uint8_t {
    Library = 1, // the C library's functions, as every recording without a version line played
    Own = 2,     // the game's own
};

// Binds the math the functions below use on this thread; returns the one bound before. A thread starts with
// the game's own.
MathVersion BindMath(MathVersion version);

double Sin(double x);
double Cos(double x);
double Exp(double x);

// What the state document calls each math.
const char* MathName(MathVersion version);

} // namespace game
