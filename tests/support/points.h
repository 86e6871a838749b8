// Comparing points in the tests, one coordinate at a time so that a failure names the coordinate.
#pragma once

#include "math/point3d.h"

namespace testsupport {

// Each coordinate of p within `tolerance` of q's; `what` names the pair in a failure.
void ExpectNear(const game::Point3D& p, const game::Point3D& q, double tolerance = 1e-12,
                const char* what = "");
void ExpectNear(const game::Point3D& p, double x, double y, double z, double tolerance = 1e-12);

// Each coordinate of p equal to (x, y, z) up to the rounding of the last bits (four units in the last place).
void ExpectPoint(const game::Point3D& p, double x, double y, double z);

} // namespace testsupport
