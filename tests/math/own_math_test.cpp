// The game's own sine, cosine and exponential at the values with one right answer, their symmetries, and the
// math a thread binds. Their error against the true values is measured by tools/math_error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "math/game_math.h"
#include "math/library_math.h"
#include "math/own_math.h"

namespace game {

namespace {

std::uint64_t BitsOf(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Exact {
    const char* what;
    double (*function)(double);
    double x;
    double expected; // to the bit, with its sign
};

const Exact kExact[] = {
    {"sin 0", OwnSin, 0.0, 0.0},
    {"sin -0", OwnSin, -0.0, -0.0},
    {"sin of a tiny angle is the angle", OwnSin, 0x1p-30, 0x1p-30},
    {"sin of pi/2 as a double", OwnSin, 0x1.921fb54442d18p+0, 1.0},
    {"sin of -pi/2 as a double", OwnSin, -0x1.921fb54442d18p+0, -1.0},
    {"cos 0", OwnCos, 0.0, 1.0},
    {"cos -0", OwnCos, -0.0, 1.0},
    {"cos of pi as a double", OwnCos, 0x1.921fb54442d18p+1, -1.0},
    {"exp 0", OwnExp, 0.0, 1.0},
    {"exp 1 is e rounded", OwnExp, 1.0, 0x1.5bf0a8b145769p+1},
    {"exp -1 is 1/e rounded", OwnExp, -1.0, 0x1.78b56362cef38p-2},
    {"exp of ln 2 as a double", OwnExp, 0x1.62e42fefa39efp-1, 2.0},
    {"exp of the largest finite result's argument", OwnExp, 0x1.62e42fefa39efp+9, 0x1.fffffffffff2ap+1023},
    {"exp beyond it", OwnExp, 710.0, kInfinity},
    {"exp -infinity", OwnExp, -kInfinity, 0.0},
    {"exp +infinity", OwnExp, kInfinity, kInfinity},
    {"exp far below the smallest double", OwnExp, -746.0, 0.0},
    {"exp of -745 is the smallest double", OwnExp, -745.0, 0x1p-1074},
};

TEST(OwnMath, ValuesWithOneRightAnswer) {
    for (const Exact& c : kExact) {
        const double got = c.function(c.x);
        EXPECT_EQ(BitsOf(got), BitsOf(c.expected)) << c.what << ": " << got;
    }
}

TEST(OwnMath, NotANumberAndInfinityGiveNotANumber) {
    for (double x : {kNaN, kInfinity, -kInfinity}) {
        EXPECT_TRUE(std::isnan(OwnSin(x))) << x;
        EXPECT_TRUE(std::isnan(OwnCos(x))) << x;
    }
    EXPECT_TRUE(std::isnan(OwnExp(kNaN)));
}

// Arguments across the game's angles, the terrain's warp and far beyond, both reductions among them.
std::vector<double> Arguments() {
    std::vector<double> out;
    double x = 1e-9;
    while (x < 1e300) {
        out.push_back(x);
        out.push_back(std::nextafter(x * 1.0001, 0.0));
        x *= 1.37;
    }
    for (int i = 0; i < 2000; ++i) out.push_back(0.01 * i); // the terrain's angles
    return out;
}

// The reductions are exact mirror images: a mirrored arena plays mirrored.
TEST(OwnMath, SineIsOddAndCosineEven) {
    for (double x : Arguments()) {
        ASSERT_EQ(BitsOf(OwnSin(-x)), BitsOf(-OwnSin(x))) << x;
        ASSERT_EQ(BitsOf(OwnCos(-x)), BitsOf(OwnCos(x))) << x;
    }
}

TEST(OwnMath, SineAndCosineStayWithinOne) {
    for (double x : Arguments()) {
        ASSERT_LE(std::fabs(OwnSin(x)), 1.0) << x;
        ASSERT_LE(std::fabs(OwnCos(x)), 1.0) << x;
    }
}

// The reduced argument is a little over pi/4 at most, and the quadrant puts it back: for arguments close
// enough to check in doubles, quadrant pi/2 + reduced is the argument.
TEST(OwnMath, ReductionPutsTheArgumentBack) {
    for (double x : {1.0, 2.0, 3.0, 10.0, -10.0, 100.5, -1234.25, 99999.0, 524287.5, 524288.0, 1e6, -3e7}) {
        double hi = 0, lo = 0;
        const int quadrant = ReduceByHalfPi(x, hi, lo);
        ASSERT_GE(quadrant, 0);
        ASSERT_LT(quadrant, 4);
        EXPECT_LE(std::fabs(hi), 0.7854 + 1e-9) << x;
        const double turns = std::nearbyint((x - hi) / 0x1.921fb54442d18p+0);
        EXPECT_EQ(((static_cast<long long>(turns) % 4) + 4) % 4, quadrant) << x;
        EXPECT_NEAR(turns * 0x1.921fb54442d18p+0 + hi, x, std::fabs(x) * 1e-15) << x;
    }
}

// A thread plays with the game's own math until a world with the C library's binds it, and the binding is
// undone to what it was.
TEST(GameMath, TheBoundMathIsTheOneUsed) {
    const double x = 0.7;
    EXPECT_EQ(BitsOf(Sin(x)), BitsOf(OwnSin(x)));
    const MathVersion before = BindMath(MathVersion::Library);
    EXPECT_EQ(before, MathVersion::Own);
    EXPECT_EQ(BitsOf(Sin(x)), BitsOf(LibrarySin(x)));
    EXPECT_EQ(BitsOf(Cos(x)), BitsOf(LibraryCos(x)));
    EXPECT_EQ(BitsOf(Exp(x)), BitsOf(LibraryExp(x)));
    BindMath(before);
    EXPECT_EQ(BitsOf(Cos(x)), BitsOf(OwnCos(x)));
    EXPECT_EQ(BitsOf(Exp(x)), BitsOf(OwnExp(x)));
}

} // namespace

} // namespace game
