// Point3D arithmetic: division guard, safe directions, creases, pivots and the random draws' order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "math/point3d.h"
#include "math/random.h"
#include "support/points.h"

namespace game {

using testsupport::ExpectNear;

TEST(Point3D, NonZeroReplacesOnlyExactZero) {
    EXPECT_EQ(NonZero(0.0), 0.000001);
    EXPECT_EQ(NonZero(-0.0), 0.000001);
    EXPECT_EQ(NonZero(1e-300), 1e-300);
}

TEST(Point3D, NormalizeOfZeroStaysZeroAndDivideByZeroScalesByMillion) {
    Point3D v;
    Normalize(v);
    ExpectNear(v, 0, 0, 0);
    Point3D out;
    Divide(out, Point3D(1, 2, 3), 0);
    ExpectNear(out, 1e6, 2e6, 3e6, 1e-6);
}

TEST(Point3D, SafeDirection) {
    ExpectNear(SafeDirection(Point3D(3, 0, 4)), 0, 1, 0);
    ExpectNear(SafeDirection(Point3D(0, 0, 0)), 0, 1, 0);
    ExpectNear(SafeDirection(Point3D(1, 2, 2)), 1.0 / 3, 2.0 / 3, 2.0 / 3, 1e-15);
}

TEST(Point3D, EqualIsExact) {
    EXPECT_TRUE(Equal(Point3D(0, 0, 0), Point3D(-0.0, 0, 0)));
    const double next = std::nextafter(1.0, 2.0);
    EXPECT_FALSE(Equal(Point3D(1, 1, 1), Point3D(1, next, 1)));
}

TEST(Point3D, IntPow) {
    EXPECT_EQ(IntPow(2, 10), 1024);
    EXPECT_EQ(IntPow(3, 1), 3);
    EXPECT_EQ(IntPow(5, -1), 0);
}

TEST(Point3D, CreaseDirectionCases) {
    Point3D out;
    CreaseDirection(out, Point3D(0, 0, 1), Point3D(1, 0, 0));
    EXPECT_TRUE(Equal(out, Point3D(0, 1, 0)));
    // cr = (0, 0, 1): |x| is the smallest, y is -0, so the division is by 0.000001.
    CreaseDirection(out, Point3D(1, 0, 0), Point3D(0, 1, 0));
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 1);
    EXPECT_EQ(out.z, -1e6);
    // cr = (-1, 0, -1): only |y| is the smallest, so cr is scaled by its x.
    CreaseDirection(out, Point3D(0, 1, 0), Point3D(1, 0, -1));
    ExpectNear(out, 1, 0, 1);
}

TEST(Point3D, CreaseDirectionWithNaNLeavesOutputUnchanged) {
    Point3D out(7, 8, 9);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CreaseDirection(out, Point3D(nan, nan, nan), Point3D(1, 2, 3));
    EXPECT_TRUE(Equal(out, Point3D(7, 8, 9)));
}

TEST(Point3D, RemoveComponent) {
    Point3D v(1, -2, 3), out;
    RemoveComponent(out, v, Point3D(0, 0, 0));
    EXPECT_TRUE(Equal(out, v));
    RemoveComponent(v, v, Point3D(0, 2, 0)); // in place, length of n does not matter
    ExpectNear(v, 1, 0, 3);
}

TEST(Point3D, ProjectOnCreaseKeepsOnlyTheCreasePart) {
    Point3D v(0.3, -0.5, 0.2);
    ProjectOnCrease(v, v, Point3D(0, 0, 1), Point3D(1, 0, 0)); // crease along y
    ExpectNear(v, 0, -0.5, 0);
}

TEST(Point3D, RotateAboutPivot) {
    // Straight above the pivot: stays above it, its height scaled by cos(pitch).
    Point3D p(2, 5, 3);
    RotateAboutPivot(p, 0.7, 0.4, Point3D(2, 1, 3));
    ExpectNear(p, 2, 1 + 4 * std::cos(0.4), 3, 1e-12);
    Point3D origin;
    RotateAboutPivot(origin, 0.5, 0.5, Point3D());
    ExpectNear(origin, 0, 0, 0);
    // A pure turn of a quarter about the origin carries +x to +z.
    Point3D q(1, 0, 0);
    RotateAboutPivot(q, kQuarterTurn, 0, Point3D());
    ExpectNear(q, 0, 0, 1, 1e-8);
}

TEST(Point3D, RandomVectorDrawsXThenYThenZ) {
    SetRandomState(1); // draws 41, 18467, 6334
    Point3D v;
    RandomVector(v, 2.0);
    ExpectNear(v, (41 - 500) / 1000.0 * 2, (467 - 500) / 1000.0 * 2, (334 - 500) / 1000.0 * 2);
}

TEST(Point3D, RandomConeDirectionDrawsAzimuthThenElevation) {
    SetRandomState(1); // 41 -> azimuth 41 degrees, 18467 mod 30 = 17 degrees elevation
    Point3D d;
    RandomConeDirection(d, 30);
    const double az = 41 * 0.017453292, el = 17 * 0.017453292;
    ExpectNear(d, std::cos(az) * std::cos(el), std::sin(el), std::sin(az) * std::cos(el));
    EXPECT_NEAR(Length(d), 1, 1e-12);
}

} // namespace game
