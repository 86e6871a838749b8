// The box, sphere, segment and triangle tests that collision and hit detection are built from.
#pragma once

#include "math/point3d.h"
#include "math/triangle.h"

namespace game {

// The mean of the corners.
Point3D Centroid(const TRIANGLE& t);
// Axis-aligned cubes overlap or touch (equal bounds count).
bool CubesOverlap(const Point3D& a, double ha, const Point3D& b, double hb);
// p strictly inside the cube; the height is tested only when checkHeight is set.
bool PointInCube(const Point3D& c, double h, const Point3D& p, bool checkHeight);
// Spheres overlap or touch.
bool SpheresTouch(const Point3D& a, double ra, const Point3D& b, double rb);
// Distance from p to the segment s0-s1.
double PointSegmentDistance(const Point3D& p, const Point3D& s0, const Point3D& s1);
// Nearest point of the segment to p into cp (the nearer end, s0 on a tie, when off the segment); returns its distance.
double ClosestPointOnSegment(const Point3D& p, const Point3D& s0, const Point3D& s1, Point3D& cp);
// p (in the triangle's plane) strictly inside the triangle: edges and corners are outside.
bool InsideTriangle(const Point3D& p, const TRIANGLE& t);

// The side planes of the pyramid InsideTriangle tests against (apex one unit above the centroid, one plane
// through each edge), worked out once for a triangle that does not move: the test on them gives the very
// same answer for less work.
struct TriangleSides {
    Point3D centroid;
    Point3D apex;
    Point3D side[3];
    double centroidSide[3]; // the sign of the centroid against each plane
};
TriangleSides MakeTriangleSides(const TRIANGLE& t);
bool InsideTriangle(const Point3D& p, const TriangleSides& sides);

// The segment enters the triangle from its front; hit gets the plane crossing even when it misses.
// sides, when given, are the triangle's own (MakeTriangleSides).
bool SegmentHitsTriangle(const Point3D& s0, const Point3D& s1, const TRIANGLE& t, Point3D& hit,
                         const TriangleSides* sides = nullptr);
// A sphere of radius r moving from `from` to `to` runs into the triangle's front; push gets the way out.
bool SphereTriangleContact(const Point3D& from, const Point3D& to, const TRIANGLE& t, double r, bool facesOnly,
                           Point3D& push, const TriangleSides* sides = nullptr);

} // namespace game
