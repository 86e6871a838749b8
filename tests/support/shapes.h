// Simple worlds for the tests: one square in a scene of its own, or one floor.
#pragma once

#include "math/point3d.h"

namespace testsupport {

// The way a test square's front faces.
enum class Facing { Up, TowardsMinusX, TowardsMinusZ };

// Appends to the game's scene list a scene of one 20 x 20 square centred on `centre`: two untextured
// triangles whose front faces `facing`.
void AddSquareScene(const game::Point3D& centre, Facing facing);

// Appends to the game's scene list a scene of one floor at height y from (x1, z1) to (x2, z2), facing +y,
// with the builders' current texture.
void AddFloorScene(double x1, double y, double z1, double x2, double z2);

} // namespace testsupport
