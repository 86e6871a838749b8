// Numbers typed by people or read from scripts: the limits they must keep and the one reader for them.
#pragma once

#include <climits>
#include <limits>
#include <string_view>

#include "world/tick.h"

namespace game {

// The largest random-start count: arenas are numbered 0 to this, on the command line and in recordings.
constexpr long kMaxStartCount = 65535;
// The last tick a script or a run may name: the tick counter is an int, and the count of ticks run,
// one past the last tick, must still fit in it.
constexpr long kMaxTick = INT_MAX - 1;
// The largest pointer motion one script line may feed, in pixels either way.
constexpr long kMaxScriptMouseStep = 100000;
// The largest health, energy or ammunition a script may set, either way: far beyond play, yet never
// near the int overflow that sums of such values could reach.
constexpr long kMaxScriptSetValue = 1000000;

// Whole numbers from minimum to maximum, both included.
struct WholeRange {
    long minimum, maximum;
};

// Real numbers up to maximum; minimum itself is included only when minimumIncluded.
struct RealRange {
    double minimum, maximum;
    bool minimumIncluded;
};

// Why a text is not a number of the range asked for.
enum class NumberFault {
    None,
    Empty,       // no text at all
    EmbeddedNul, // a NUL byte inside the text, which C strings would silently cut off
    Sign,        // a '+', or a '-' where the range has no negative numbers
    NotANumber,  // anything else that is not the number form: spaces, letters, trailing garbage
    OutOfRange,  // a number, but outside the range or too large to hold
};

// Decimal digits with a '-' only where the range allows negative numbers.
NumberFault ParseWholeNumber(std::string_view text, WholeRange range, long& value);

// Decimal digits with an optional point and exponent ("0.003", "-12", "1e-05"), a '-' only where the
// range allows negative numbers; never hexadecimal, infinite or not-a-number.
NumberFault ParseRealNumber(std::string_view text, RealRange range, double& value);

// Any finite real number: positions, angles.
constexpr RealRange kAnyFiniteReal = {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                                      true};
// Mouse look in radians per pixel: above 0, at most the game's largest.
constexpr RealRange kMouseSensitivityRange = {0, kMaxMouseSensitivity, false};

} // namespace game
