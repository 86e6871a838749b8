// Mesh: adding triangles, bounds, transforms and the visibility test; the scene list and normal pool.
#include "scene/scene.h"

#include <utility>

#include <algorithm>
#include <cmath>


namespace game {

// The scene of the world this thread runs.
static thread_local SceneState* boundScene = nullptr;

// The binding is per thread and starts null, so a thread must call BindScene before anything that
// reaches the scene through here.
SceneState& WorldScene() {
    return *boundScene;
}
// Returns the scene bound before, so a caller can put it back; neither scene is deleted here.
SceneState* BindScene(SceneState* scene) {
    return std::exchange(boundScene, scene);
}

namespace {

constexpr double kBoundsSentinel = 32000.0;
constexpr double kVisibleMargin = 100.0;

double& Coordinate(Point3D& p, int k) { return k == 0 ? p.x : (k == 1 ? p.y : p.z); }
double CoordinateOf(const Point3D& p, int k) { return k == 0 ? p.x : (k == 1 ? p.y : p.z); }

// Both coordinates are read before either is written, since each result needs both old values.
// With sine 1 and cosine 0, (1, 0) becomes (0, 1), so a positive angle turns axis i towards axis
// j.
void TurnInPlane(Point3D& p, double sinA, double cosA, int i, int j) {
    const double a = Coordinate(p, i);
    const double b = Coordinate(p, j);
    Coordinate(p, i) = a * cosA - b * sinA;
    Coordinate(p, j) = a * sinA + b * cosA;
}

// The record addTriangle and addSmoothTriangle share: corners, texture, unit face normal and radius.
TRIANGLE MakeTriangle(const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& s,
                      const Point3D& t, int texture) {
    TRIANGLE tri;
    tri.vertex[0] = p0;
    tri.vertex[1] = p1;
    tri.vertex[2] = p2;
    // s holds the U of the three corners and t their V, so corner 1 takes s.y and t.y.
    tri.texCoord[0] = {s.x, t.x};
    tri.texCoord[1] = {s.y, t.y};
    tri.texCoord[2] = {s.z, t.z};
    tri.texture = texture;
    Point3D n;
    FaceNormal(n, p0, p1, p2);
    const double length = Length(n); // unguarded: a degenerate triangle gets a non-finite normal
    tri.normal = Point3D(n.x / length, n.y / length, n.z / length);
    const Point3D c(((p0.x + p1.x) + p2.x) / 3, ((p0.y + p1.y) + p2.y) / 3, ((p0.z + p1.z) + p2.z) / 3);
    // The distance from the centroid to the farthest corner, so a ball of this radius around the
    // centroid holds the whole triangle.
    tri.radius = std::max({Distance(c, p2), Distance(c, p1), Distance(p0, c)});
    return tri;
}

} // namespace

Mesh::~Mesh() {
    ctriangles.clear();
    triangles.clear();
}

void Mesh::addRecord(const TRIANGLE& triangle) {
    triangles.add(triangle);
    extendBounds(triangle);
}

void Mesh::addTriangle(const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& s,
                         const Point3D& t, int texture) {
    addRecord(MakeTriangle(p0, p1, p2, s, t, texture));
}

void Mesh::addSmoothTriangle(const Point3D& p0, const Point3D& p1, const Point3D& p2, Point3D* m0,
                               Point3D* m1, Point3D* m2, const Point3D& s, const Point3D& t, int texture) {
    TRIANGLE tri = MakeTriangle(p0, p1, p2, s, t, texture);
    tri.vertexNormal[0] = m0;
    tri.vertexNormal[1] = m1;
    tri.vertexNormal[2] = m2;
    addRecord(tri);
}

void Mesh::extendBounds(const TRIANGLE& triangle) {
    // addRecord adds the triangle before extending, so a count of 1 means this is the only one and
    // its limits replace whatever the bounds held.
    const bool firstTriangle = triangles.count == 1;
    for (int k = 0; k < 3; ++k) {
        const double a = CoordinateOf(triangle.vertex[0], k);
        const double b = CoordinateOf(triangle.vertex[1], k);
        const double c = CoordinateOf(triangle.vertex[2], k);
        const double lo = std::min({a, b, c});
        const double hi = std::max({a, b, c});
        double& low = Coordinate(boundsMin, k);
        double& high = Coordinate(boundsMax, k);
        low = firstTriangle ? lo : std::min(low, lo);
        high = firstTriangle ? hi : std::max(high, hi);
    }
}

// Bounds can only grow in extendBounds, so after a move they are rebuilt from inverted limits that
// the first triangle within 32000 units of the origin replaces.
void Mesh::recomputeBounds() {
    boundsMin = Point3D(kBoundsSentinel, kBoundsSentinel, kBoundsSentinel);
    boundsMax = Point3D(-kBoundsSentinel, -kBoundsSentinel, -kBoundsSentinel);
    triangles.walk([this](TRIANGLE& tri) { extendBounds(tri); });
}

// A shift changes neither face normals nor radii, so only the corners and the bounds are updated.
void Mesh::translate(const Point3D& offset) {
    if (triangles.count == 0) return;
    triangles.walk([&offset](TRIANGLE& tri) {
        for (Point3D& v : tri.vertex) Add(v, v, offset);
    });
    recomputeBounds();
}

// Turns about the world's origin, not the mesh's centre. The face normal turns with the corners
// and keeps its length as long as sinA and cosA belong to the same angle.
void Mesh::rotate(double sinA, double cosA, int i, int j) {
    if (triangles.count == 0) return;
    triangles.walk([=](TRIANGLE& tri) {
        for (Point3D& v : tri.vertex) TurnInPlane(v, sinA, cosA, i, j);
        TurnInPlane(tri.normal, sinA, cosA, i, j);
    });
    recomputeBounds();
}

bool Mesh::containsPoint(double x, double y, double z, double margin) const {
    return boundsMin.x - margin <= x && x <= boundsMax.x + margin && boundsMin.y - margin <= y &&
           y <= boundsMax.y + margin && boundsMin.z - margin <= z && z <= boundsMax.z + margin;
}

bool Mesh::hasCornerInFront(double px, double py, double pz, double nx, double ny, double nz) const {
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner choose the high or low side per axis: 5 is binary 101, giving high x,
        // low y and high z.
        const double cx = (corner & 1) ? boundsMax.x : boundsMin.x;
        const double cy = (corner & 2) ? boundsMax.y : boundsMin.y;
        const double cz = (corner & 4) ? boundsMax.z : boundsMin.z;
        if ((cx - px) * nx + (cy - py) * ny + (cz - pz) * nz > 0) return true;
    }
    return false;
}

// The eye must be within 100 units of the box on each axis, and some corner must lie strictly
// ahead of it. For a box from x 0 to 50, an eye at x 150 still passes and one at 151 does not.
bool Mesh::dueFrom(double ex, double ey, double ez, double dx, double dy, double dz) const {
    return containsPoint(ex, ey, ez, kVisibleMargin) && hasCornerInFront(ex, ey, ez, dx, dy, dz);
}

SceneList::~SceneList() { deleteAll(); }

void SceneList::deleteAll() {
    // The list owns its meshes through bare pointers, so they are deleted before clear drops the
    // nodes.
    walk([](Mesh*& scene) { delete scene; });
    clear();
    ++changes;
}

void ClearStaticWorld() {
    SceneState& scene = WorldScene();
    // Triangles hold bare pointers to vertex normals, so the meshes go before the pool is emptied.
    scene.sceneList.deleteAll();
    scene.normalPool.clear();
}

void addScene(bool smooth) {
    SceneState& scene = WorldScene();
    scene.sceneList.add(new Mesh(smooth));
    // Makes CompileWorldMeshes rebuild its lists. Triangles added to the mesh later do not raise
    // this count, so the mesh must be filled before the compile.
    ++scene.sceneList.changes;
}

} // namespace game
