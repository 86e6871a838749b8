// The one file of the game's rules that calls the C library's transcendental functions: their results
// differ in the last bit between CPUs and C libraries, so only old recordings play with them.
#include "math/library_math.h"

#include <cmath>

namespace game {

double LibrarySin(double x) { return std::sin(x); }
double LibraryCos(double x) { return std::cos(x); }
double LibraryExp(double x) { return std::exp(x); }

} // namespace game
