// The game's own sine, cosine and exponential: argument reduction and polynomials in plain double
// arithmetic, each step one IEEE operation, so that every conforming compiler and CPU rounds every step the
// same way and a recorded game replays to the same bits on any machine. The C library's functions choose
// their code by CPU at run time and differ in the last bit between machines.
#pragma once

#include <cstdint>

namespace game {

double OwnSin(double x);
double OwnCos(double x);
double OwnExp(double x);

// x reduced by the nearest multiple of pi/2: x = quadrant * pi/2 + (hi + lo), |hi + lo| a little over pi/4
// at most, hi + lo correct to far more bits than a double holds. Returns the quadrant modulo 4.
int ReduceByHalfPi(double x, double& hi, double& lo);

// The first bits of 2/pi after the binary point, 32 to a word: the reduction of arguments far from zero.
constexpr int kTwoOverPiWords = 40;
extern const std::uint32_t kTwoOverPiBits[kTwoOverPiWords];

} // namespace game
