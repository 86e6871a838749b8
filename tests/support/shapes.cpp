// Simple worlds for the tests: one square in a scene of its own, or one floor.
#include "support/shapes.h"

#include <gtest/gtest.h>

#include "scene/builders.h"
#include "scene/scene.h"

namespace testsupport {

using namespace game;

namespace {

constexpr double kHalfSide = 10;

// A corner of the square: u and v (each -1 or +1) run along its two sides in the square's plane.
Point3D Corner(const Point3D& c, Facing facing, double u, double v) {
    switch (facing) {
    case Facing::Up:
        return Point3D(c.x + u * kHalfSide, c.y, c.z + v * kHalfSide);
    case Facing::TowardsMinusX:
        return Point3D(c.x, c.y + u * kHalfSide, c.z + v * kHalfSide);
    case Facing::TowardsMinusZ:
        return Point3D(c.x + u * kHalfSide, c.y + v * kHalfSide, c.z);
    }
    return c;
}

Point3D FrontOf(Facing facing) {
    switch (facing) {
    case Facing::Up:
        return Point3D(0, 1, 0);
    case Facing::TowardsMinusX:
        return Point3D(-1, 0, 0);
    case Facing::TowardsMinusZ:
        return Point3D(0, 0, -1);
    }
    return Point3D();
}

} // namespace

void AddSquareScene(const Point3D& centre, Facing facing) {
    addScene(0);
    Mesh& s = *WorldScene().sceneList.last->data;
    const Point3D low = Corner(centre, facing, -1, -1), high = Corner(centre, facing, 1, 1);
    const Point3D alongV = Corner(centre, facing, -1, 1), alongU = Corner(centre, facing, 1, -1);
    s.addTriangle(low, alongV, alongU, Point3D(), Point3D(), 0);
    s.addTriangle(high, alongU, alongV, Point3D(), Point3D(), 0);
    s.recomputeBounds();
    // The corner order decides the front: both triangles must face the asked way.
    EXPECT_TRUE(Equal(s.triangles.first->data.normal, FrontOf(facing)));
    EXPECT_TRUE(Equal(s.triangles.last->data.normal, FrontOf(facing)));
}

void AddFloorScene(double x1, double y, double z1, double x2, double z2) {
    addScene(0);
    addFloor(*WorldScene().sceneList.last->data, x1, y, z1, x2, y, z2);
}

} // namespace testsupport
