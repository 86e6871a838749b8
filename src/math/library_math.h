// The C library's sine, cosine and exponential, kept so that the recordings made before the game had its
// own replay as they were recorded. Nothing else in the game's rules calls the C library's functions.
#pragma once

namespace game {

double LibrarySin(double x);
double LibraryCos(double x);
double LibraryExp(double x);

} // namespace game
