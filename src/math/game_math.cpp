// The math bound on this thread, and the functions that follow it.
#include "math/game_math.h"

#include "math/library_math.h"
#include "math/own_math.h"

namespace game {

namespace {

thread_local MathVersion boundMath = MathVersion::Own;

} // namespace

MathVersion BindMath(MathVersion version) {
    const MathVersion before = boundMath;
    boundMath = version;
    return before;
}


double Sin(double x) { return boundMath == MathVersion::Own ? OwnSin(x) : LibrarySin(x); }
double Cos(double x) { return boundMath == MathVersion::Own ? OwnCos(x) : LibraryCos(x); }
double Exp(double x) { return boundMath == MathVersion::Own ? OwnExp(x) : LibraryExp(x); }

const char* MathName(MathVersion version) { return version == MathVersion::Own ? "own" : "c library"; }

} // namespace game
