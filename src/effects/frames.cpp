// The exploding-mesh animations: every frame a moved copy of a sphere, built and compiled once at start-up.
#include <cmath>

#include "effects/effects.h"
#include "scene/spheres.h"

namespace game {

CScene shatterFrames[kShatterFrameCount];
CScene burstFrames[kBurstFrameCount];
CScene smallShatterFrames[kSmallShatterFrameCount];

namespace {

// Where an offset o from the centre has got to at time t: o * t * (2 - e^(-5t)), plus the pull B * t^2.
Point3D Displacement(const Point3D& point, const Point3D& A, double X, const Point3D& B, double t) {
    const double s = 2 - std::exp(-5 * t);
    Point3D o, flight, pull;
    Divide(o, Scale(o, Sub(o, point, A), X), DistanceSq(point, A) + 1);
    Scale(flight, Scale(flight, o, t), s);
    Scale(pull, B, t * t);
    return Add(flight, flight, pull);
}

// One animation: frame k at time (k + 1) / framesPerUnit, each compiled and its build triangles freed.
void BuildAnimation(CScene* frames, int count, CScene& source, const Point3D& A, double X, const Point3D& B,
                    double framesPerUnit, bool shatter) {
    for (int k = 0; k < count; ++k) {
        BuildFrame(source.ctriangles, frames[k].ctriangles, A, X, B, (k + 1) / framesPerUnit, shatter);
        frames[k].compile();
        frames[k].ctriangles.clear();
    }
}

} // namespace

CTRIANGLE ShatterTriangle(const CTRIANGLE& tri, const Point3D& A, double X, const Point3D& B, double t) {
    Point3D g;
    Add(g, tri.vertex[0], tri.vertex[1]);
    Divide(g, Add(g, g, tri.vertex[2]), 3);
    const Point3D move = Displacement(g, A, X, B, t);
    CTRIANGLE moved = tri;
    for (Point3D& corner : moved.vertex) Add(corner, corner, move);
    return moved;
}

CTRIANGLE BurstTriangle(const CTRIANGLE& tri, const Point3D& A, double X, const Point3D& B, double t) {
    CTRIANGLE moved = tri;
    for (Point3D& corner : moved.vertex) Add(corner, corner, Displacement(corner, A, X, B, t));
    return moved;
}

void BuildFrame(st<CTRIANGLE>& source, st<CTRIANGLE>& target, const Point3D& A, double X, const Point3D& B,
                double t, bool shatter) {
    source.walk([&](const CTRIANGLE& tri) {
        target.add(shatter ? ShatterTriangle(tri, A, X, B, t) : BurstTriangle(tri, A, X, B, t));
    });
}

void BuildExplosionFrames() {
    CScene smallSource;
    buildSphere(smallSource, 0.4, 3, 1);
    BuildAnimation(shatterFrames, kShatterFrameCount, bigSphere, Point3D(0, -2, 0), 3.0, Point3D(0, -0.3, 0), 10,
                   true);
    BuildAnimation(burstFrames, kBurstFrameCount, bigSphere, Point3D(0, -1, 0), 6.0, Point3D(0, -1, 0), 10, false);
    BuildAnimation(smallShatterFrames, kSmallShatterFrameCount, smallSource, Point3D(0, -2, 0), 3.0, Point3D(), 5,
                   true);
    bigSphere.compile();
    bigSphere.ctriangles.clear();
    smallSphere.compile();
    smallSphere.ctriangles.clear();
}

} // namespace game
