// The shared spheres and the exploding-mesh animations: built and compiled once, when drawing starts.
#include "render/effect_meshes.h"
#include "render/render_test.h"

#include <cmath>

#include "scene/scene.h"
#include "scene/spheres.h"

namespace game {

namespace {

// The spheres' triangles while they are built, and every compiled list.
struct EffectMeshes {
    Mesh bigSphereSource;
    Mesh smallSphereSource;
    CompiledMesh bigSphere;
    CompiledMesh smallSphere;
    CompiledMesh shatter[kShatterFrameCount];
    CompiledMesh burst[kBurstFrameCount];
    CompiledMesh smallShatter[kSmallShatterFrameCount];
};

// Made at the first call, so it does not depend on the order in which globals are set up.
EffectMeshes& Meshes() {
    static EffectMeshes meshes;
    return meshes;
}

// Where an offset o from the centre has got to at time t: o * t * (2 - e^(-5t)), plus the pull B * t^2.
Point3D Displacement(const Point3D& point, const Point3D& A, double X, const Point3D& B, double t) {
    // Grows from 1 at t = 0 towards 2. The offset below has length X * d / (d * d + 1) for a point
    // at distance d from A: nothing at A itself, most at d = 1, less farther out. With X = 3 and d
    // = 1 that is 1.5, and at t = 0.1 the flight is 0.1 * 1.39 * 1.5, about 0.21. The added 1 also
    // keeps the divisor from being zero.
    const double s = 2 - std::exp(-5 * t);
    Point3D o, flight, pull;
    Divide(o, Scale(o, Sub(o, point, A), X), DistanceSq(point, A) + 1);
    Scale(flight, Scale(flight, o, t), s);
    Scale(pull, B, t * t);
    return Add(flight, flight, pull);
}

// One animation: frame k at time (k + 1) / framesPerUnit, each compiled and its build triangles freed.
void BuildAnimation(CompiledMesh* frames, int count, Mesh& source, const Point3D& A, double X, const Point3D& B,
                    double framesPerUnit, bool shatter) {
    // Counting from k + 1 makes frame 0 already moved. Ten frames per unit take the 30 shatter
    // frames from 0.1 to 3.0 and the 40 burst frames from 0.1 to 4.0; five per unit take the 15
    // small ones from 0.2 to 3.0.
    for (int k = 0; k < count; ++k) {
        Mesh frame;
        BuildFrame(source.ctriangles, frame.ctriangles, A, X, B, (k + 1) / framesPerUnit, shatter);
        frames[k] = CompiledMesh(frame);
    }
}

} // namespace

const CompiledMesh& BigSphere() { return Meshes().bigSphere; }
const CompiledMesh& SmallSphere() { return Meshes().smallSphere; }
// The index is not checked here or in the two below: it must be from 0 to the animation's frame
// count less one. A small shatter shown at half its age, 0 to 29, uses frames 0 to 14.
const CompiledMesh& ShatterFrame(int frame) { return Meshes().shatter[frame]; }
const CompiledMesh& BurstFrame(int frame) { return Meshes().burst[frame]; }
const CompiledMesh& SmallShatterFrame(int frame) { return Meshes().smallShatter[frame]; }

// All three corners move by the displacement of the triangle's centre, so each piece keeps its
// size and facing while the pieces drift apart. Corners (0, 0, 0), (3, 0, 0) and (0, 3, 0) have
// their centre at (1, 1, 0).
CTRIANGLE ShatterTriangle(const CTRIANGLE& tri, const Point3D& A, double X, const Point3D& B, double t) {
    Point3D g;
    Add(g, tri.vertex[0], tri.vertex[1]);
    Divide(g, Add(g, g, tri.vertex[2]), 3);
    const Point3D move = Displacement(g, A, X, B, t);
    CTRIANGLE moved = tri;
    for (Point3D& corner : moved.vertex) Add(corner, corner, move);
    return moved;
}

// Each corner moves by its own displacement, so triangles stretch, but corners that share a
// position move alike and the surface stays joined. Whatever else the triangle carries is copied
// unmoved.
CTRIANGLE BurstTriangle(const CTRIANGLE& tri, const Point3D& A, double X, const Point3D& B, double t) {
    CTRIANGLE moved = tri;
    for (Point3D& corner : moved.vertex) Add(corner, corner, Displacement(corner, A, X, B, t));
    return moved;
}

void BuildFrame(ForwardList<CTRIANGLE>& source, ForwardList<CTRIANGLE>& target, const Point3D& A, double X, const Point3D& B,
                double t, bool shatter) {
    source.walk([&](const CTRIANGLE& tri) {
        // Target is not cleared first, so a caller wanting a single frame passes an empty list.
        target.add(shatter ? ShatterTriangle(tri, A, X, B, t) : BurstTriangle(tri, A, X, B, t));
    });
}

void BuildSharedSpheres() {
    EffectMeshes& m = Meshes();
    // Cleared first, so building again does not add a second set of triangles.
    m.bigSphereSource.ctriangles.clear();
    m.smallSphereSource.ctriangles.clear();
    buildSphere(m.bigSphereSource, 1.0, 4, 2);
    buildSphere(m.smallSphereSource, 0.2, 3, 1);
}

void BuildExplosionFrames() {
    EffectMeshes& m = Meshes();
    // A source of its own, twice the radius of the shared small sphere, needed only during this
    // call.
    Mesh smallSource;
    buildSphere(smallSource, 0.4, 3, 1);
    BuildAnimation(m.shatter, kShatterFrameCount, m.bigSphereSource, Point3D(0, -2, 0), 3.0, Point3D(0, -0.3, 0), 10,
                   true);
    BuildAnimation(m.burst, kBurstFrameCount, m.bigSphereSource, Point3D(0, -1, 0), 6.0, Point3D(0, -1, 0), 10,
                   false);
    BuildAnimation(m.smallShatter, kSmallShatterFrameCount, smallSource, Point3D(0, -2, 0), 3.0, Point3D(), 5, true);
    // Shatter and burst read these triangles, so they may be cleared only after both are built.
    m.bigSphere = CompiledMesh(m.bigSphereSource);
    m.bigSphereSource.ctriangles.clear();
    m.smallSphere = CompiledMesh(m.smallSphereSource);
    m.smallSphereSource.ctriangles.clear();
}

// Counts build triangles, which BuildExplosionFrames clears, so the figure is useful only between
// the two build steps.
int SharedSphereTriangles() {
    return Meshes().bigSphereSource.ctriangles.count + Meshes().smallSphereSource.ctriangles.count;
}

} // namespace game
