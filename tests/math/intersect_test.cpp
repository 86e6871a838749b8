// The intersection tests at their boundaries: touching, on-edge, on-plane and back-face cases.
#include <gtest/gtest.h>

#include <cmath>

#include "math/intersect.h"

namespace game {
namespace {

// A triangle filled the way scenes fill theirs: unit face normal and centroid radius.
TRIANGLE MakeTriangle(const Point3D& a, const Point3D& b, const Point3D& c) {
    TRIANGLE t;
    t.vertex[0] = a;
    t.vertex[1] = b;
    t.vertex[2] = c;
    Point3D n;
    FaceNormal(n, a, b, c);
    Divide(t.normal, n, Length(n));
    const Point3D g((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3);
    t.radius = std::fmax(Distance(g, a), std::fmax(Distance(g, b), Distance(g, c)));
    return t;
}

// A floor triangle in y = 0 facing up: (0,0,0), (0,0,4), (4,0,0).
TRIANGLE Floor() { return MakeTriangle(Point3D(0, 0, 0), Point3D(0, 0, 4), Point3D(4, 0, 0)); }

TEST(CubesOverlap, TouchingFacesOverlapAndAGapDoesNot) {
    struct Case {
        Point3D b;
        bool overlap;
    } cases[] = {
        {{2, 0, 0}, true},       {{2.0001, 0, 0}, false}, {{-2, 0, 0}, true}, {{-2.0001, 0, 0}, false},
        {{0, 2, 0}, true},       {{0, -2.0001, 0}, false}, {{0, 0, 2}, true}, {{0, 0, 2.0001}, false},
        {{1.9, 1.9, 1.9}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CubesOverlap(Point3D(0, 0, 0), 1, c.b, 1), c.overlap) << c.b.x << " " << c.b.y << " " << c.b.z;
}

TEST(PointInCube, FacesAreOutsideAndHeightIsOptional) {
    const Point3D c(10, 10, 10);
    EXPECT_TRUE(PointInCube(c, 2, Point3D(11, 11, 11), true));
    EXPECT_FALSE(PointInCube(c, 2, Point3D(12, 10, 10), true));
    EXPECT_FALSE(PointInCube(c, 2, Point3D(10, 10, 8), true));
    EXPECT_FALSE(PointInCube(c, 2, Point3D(10, 12, 10), true));
    EXPECT_FALSE(PointInCube(c, 2, Point3D(10, 500, 10), true));
    EXPECT_TRUE(PointInCube(c, 2, Point3D(10, 500, 10), false));
    EXPECT_TRUE(PointInCube(c, 2, Point3D(10, -500, 10), false));
    EXPECT_FALSE(PointInCube(c, 2, Point3D(12, -500, 10), false));
}

TEST(SpheresTouch, TouchingCountsAndCubeCornersDoNot) {
    EXPECT_TRUE(SpheresTouch(Point3D(0, 0, 0), 1, Point3D(2, 0, 0), 1));
    EXPECT_FALSE(SpheresTouch(Point3D(0, 0, 0), 1, Point3D(2.0001, 0, 0), 1));
    // Inside the cubes' overlap but beyond the spheres.
    EXPECT_FALSE(SpheresTouch(Point3D(0, 0, 0), 1, Point3D(1.5, 1.5, 0), 1));
    EXPECT_TRUE(SpheresTouch(Point3D(0, 0, 0), 3, Point3D(1, 1, 1), 0.1));
}

TEST(PointSegmentDistance, PerpendicularFootOrNearerEnd) {
    const Point3D s0(-1, 0, 0), s1(1, 0, 0);
    EXPECT_DOUBLE_EQ(PointSegmentDistance(Point3D(0, 1, 0), s0, s1), 1);
    EXPECT_DOUBLE_EQ(PointSegmentDistance(Point3D(3, 0, 0), s0, s1), 2);
    EXPECT_DOUBLE_EQ(PointSegmentDistance(Point3D(-4, 4, 0), s0, s1), 5);
    // A zero-length segment measures to its one point.
    EXPECT_DOUBLE_EQ(PointSegmentDistance(Point3D(3, 4, 0), Point3D(0, 0, 0), Point3D(0, 0, 0)), 5);
}

TEST(ClosestPointOnSegment, WritesFootOrNearerEndWithTiesToStart) {
    Point3D cp;
    EXPECT_DOUBLE_EQ(ClosestPointOnSegment(Point3D(0.5, 2, 0), Point3D(-1, 0, 0), Point3D(1, 0, 0), cp), 2);
    EXPECT_TRUE(Equal(cp, Point3D(0.5, 0, 0)));

    EXPECT_DOUBLE_EQ(ClosestPointOnSegment(Point3D(5, 0, 0), Point3D(-1, 0, 0), Point3D(1, 0, 0), cp), 4);
    EXPECT_TRUE(Equal(cp, Point3D(1, 0, 0)));

    // A zero-length segment: both ends tie and the start is reported.
    const Point3D same(2, 0, 0);
    EXPECT_DOUBLE_EQ(ClosestPointOnSegment(Point3D(2, 3, 0), same, same, cp), 3);
    EXPECT_TRUE(Equal(cp, same));
}

TEST(InsideTriangle, CentroidInsideCornersAndEdgeMidpointsOutside) {
    // Corners whose centroid (1, 0, 1) is exact, so points on an edge give an exact zero side.
    const TRIANGLE t = MakeTriangle(Point3D(0, 0, 0), Point3D(0, 0, 3), Point3D(3, 0, 0));
    struct Case {
        Point3D p;
        bool inside;
    } cases[] = {
        {{1, 0, 1}, true},       {{0.1, 0, 0.1}, true},    {{0, 0, 0}, false},   {{3, 0, 0}, false},
        {{0, 0, 3}, false},      {{0, 0, 1.5}, false},     {{1.5, 0, 0}, false}, {{1.5, 0, 1.5}, false},
        {{2, 0, 2}, false},      {{-0.1, 0, 1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(InsideTriangle(c.p, t), c.inside) << c.p.x << " " << c.p.z;
}

TEST(SegmentHitsTriangle, EndsOnThePlaneAndBackFacesMiss) {
    const TRIANGLE t = Floor();
    struct Case {
        Point3D s0, s1;
        bool hits;
    } cases[] = {
        {{1, 2, 1}, {1, -2, 1}, true},      // straight down through the face
        {{1, 0, 1}, {1, -2, 1}, false},     // starts on the plane (k = 0)
        {{1, 2, 1}, {1, 0, 1}, false},      // ends on the plane (k = 1)
        {{1, -2, 1}, {1, 2, 1}, false},     // from the back side
        {{1, 1, 1}, {3, 1, 1}, false},      // parallel to the face
        {{5, 2, 5}, {5, -2, 5}, false},     // crosses the plane outside the triangle
    };
    for (const Case& c : cases) {
        Point3D hit(9, 9, 9);
        EXPECT_EQ(SegmentHitsTriangle(c.s0, c.s1, t, hit), c.hits) << c.s0.x << " " << c.s0.y << " " << c.s0.z;
    }
}

TEST(SegmentHitsTriangle, WritesThePlaneCrossingEvenOnAMiss) {
    const TRIANGLE t = Floor();
    Point3D hit;
    EXPECT_TRUE(SegmentHitsTriangle(Point3D(1, 3, 1), Point3D(1, -1, 1), t, hit));
    EXPECT_TRUE(Equal(hit, Point3D(1, 0, 1)));
    EXPECT_FALSE(SegmentHitsTriangle(Point3D(5, 1, 6), Point3D(5, -1, 6), t, hit));
    EXPECT_TRUE(Equal(hit, Point3D(5, 0, 6)));
}

TEST(SphereTriangleContact, FaceContactNeedsApproachAndStrictDistance) {
    const TRIANGLE t = Floor();
    Point3D push;
    // Falling onto the face: pushed along the normal.
    EXPECT_TRUE(SphereTriangleContact(Point3D(1, 1, 1), Point3D(1, 0.9, 1), t, 1, true, push));
    EXPECT_TRUE(Equal(push, Point3D(0, 1, 0)));
    // Target exactly r above the plane: no contact.
    EXPECT_FALSE(SphereTriangleContact(Point3D(1, 1.5, 1), Point3D(1, 1, 1), t, 1, true, push));
    // Moving parallel while overlapping: never a contact.
    EXPECT_FALSE(SphereTriangleContact(Point3D(1, 0.5, 1), Point3D(1.2, 0.5, 1), t, 1, false, push));
    // Moving away while overlapping: free.
    EXPECT_FALSE(SphereTriangleContact(Point3D(1, 0.5, 1), Point3D(1, 0.6, 1), t, 1, false, push));
    // Coming from behind: free.
    EXPECT_FALSE(SphereTriangleContact(Point3D(1, -0.5, 1), Point3D(1, -0.4, 1), t, 1, false, push));
    // Far from the triangle's bounding sphere: free.
    EXPECT_FALSE(SphereTriangleContact(Point3D(40, 1, 40), Point3D(40, 0.5, 40), t, 1, false, push));
}

TEST(SphereTriangleContact, EdgeGrazeOnlyOutsideFacesOnly) {
    const TRIANGLE t = Floor();
    // Centre beside the hypotenuse (x + z = 4), foot outside the triangle, edge within r.
    const Point3D from(2.5, 0.6, 2.5), to(2.5, 0.5, 2.5);
    Point3D push(7, 7, 7);
    EXPECT_FALSE(SphereTriangleContact(from, to, t, 1, true, push));
    EXPECT_TRUE(Equal(push, Point3D(7, 7, 7)));
    ASSERT_TRUE(SphereTriangleContact(from, to, t, 1, false, push));
    // Nearest edge point of `to` is (2, 0, 2) on the hypotenuse; the push runs from it to `from`.
    EXPECT_NEAR(push.x, 0.5, 1e-12);
    EXPECT_NEAR(push.y, 0.6, 1e-12);
    EXPECT_NEAR(push.z, 0.5, 1e-12);
}

TEST(SphereTriangleContact, FirstEdgeWithinReachWinsOverANearerLaterEdge) {
    const TRIANGLE t = Floor();
    // Beyond corner V1 = (0, 0, 4): edge (V0, V1) reaches with its end V1 (0.616 away), edge (V1, V2)
    // would be nearer (0.612), but edges after the first one within r are not examined.
    const Point3D from(0.3, 0.6, 4.2), to(0.3, 0.5, 4.2);
    Point3D push;
    ASSERT_TRUE(SphereTriangleContact(from, to, t, 1, false, push));
    EXPECT_NEAR(push.x, 0.3, 1e-12);
    EXPECT_NEAR(push.y, 0.6, 1e-12);
    EXPECT_NEAR(push.z, 0.2, 1e-12);
}

} // namespace
} // namespace game
