// Comparing points in the tests, one coordinate at a time so that a failure names the coordinate.
#include "support/points.h"

#include <gtest/gtest.h>

namespace testsupport {

using game::Point3D;

void ExpectNear(const Point3D& p, const Point3D& q, double tolerance, const char* what) {
    EXPECT_NEAR(p.x, q.x, tolerance) << what;
    EXPECT_NEAR(p.y, q.y, tolerance) << what;
    EXPECT_NEAR(p.z, q.z, tolerance) << what;
}

void ExpectNear(const Point3D& p, double x, double y, double z, double tolerance) {
    ExpectNear(p, Point3D(x, y, z), tolerance);
}

void ExpectPoint(const Point3D& p, double x, double y, double z) {
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
    EXPECT_DOUBLE_EQ(p.z, z);
}

} // namespace testsupport
