// Round meshes: subdivided-tetrahedron spheres, their pooled smooth normals, and randomly deformed rocks.
#include "scene/spheres.h"

#include "math/game_math.h"
#include "math/random.h"
#include "scene/builders.h"
#include "scene/point_index.h"
#include "scene/scene.h"

namespace game {

namespace {

// The tetrahedron inscribed in the unit sphere, one corner up the z axis.
constexpr Point3D kTop(0, 0, 1);
constexpr Point3D kCornerA(0.9428090415820001, 0, -0.3333333333333333);
constexpr Point3D kCornerB(-0.47140452079100004, 0.8164965809280849, -0.3333333333333333);
constexpr Point3D kCornerC(-0.47140452079100004, -0.8164965809280849, -0.3333333333333333);

constexpr int kRockAttractors = 10;
constexpr double kRockRadius = 10.0;
constexpr int kRockLevels = 3;
constexpr int kRockRepeat = 14;
constexpr double kAttractorDistance = 20.0;

// Kept between calls so that its table is not allocated again for every mesh.

// Its four faces, counter-clockwise seen from outside; texture corners T (0, 0), A (R, 0), B (R, R), C (0, R).
void AddTetrahedron(ForwardList<CTRIANGLE>& list, double r) {
    list.add(CTRIANGLE(kTop, kCornerA, kCornerB, Point3D(0, r, r), Point3D(0, 0, r)));
    list.add(CTRIANGLE(kTop, kCornerB, kCornerC, Point3D(0, r, 0), Point3D(0, r, r)));
    list.add(CTRIANGLE(kCornerA, kTop, kCornerC, Point3D(r, 0, 0), Point3D(0, 0, r)));
    list.add(CTRIANGLE(kCornerA, kCornerC, kCornerB, Point3D(r, 0, r), Point3D(0, r, r)));
}

Point3D Midpoint(const Point3D& a, const Point3D& b) {
    return Point3D((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

TexCoord MidTexCoord(const TexCoord& a, const TexCoord& b) { return {(a.s + b.s) * 0.5, (a.t + b.t) * 0.5}; }

CTRIANGLE Child(const Point3D& p0, const Point3D& p1, const Point3D& p2, const TexCoord& t0, const TexCoord& t1,
                const TexCoord& t2) {
    return CTRIANGLE(p0, p1, p2, Point3D(t0.s, t1.s, t2.s), Point3D(t0.t, t1.t, t2.t));
}

// Corners onto the sphere: each normal is the unit corner, each corner that times the radius.
void PushOntoSphere(CTRIANGLE& tri, double radius) {
    for (Point3D& v : tri.vertex) Normalize(v);
    for (int k = 0; k < 3; ++k) {
        tri.normal[k] = tri.vertex[k];
        Scale(tri.vertex[k], tri.vertex[k], radius);
    }
}

Point3D AngleDirection(double a1, double a2) {
    return Point3D(Cos(a1) * Cos(a2), Sin(a2), Sin(a1) * Cos(a2));
}

// Ten attractors on a sphere of radius 20 with weights from -50 to 49; three draws each, in this order.
void DrawRockAttractors(ForwardList<PooledPoint>& attractors, ForwardList<double>& weights) {
    for (int i = 0; i < kRockAttractors; ++i) {
        const double a1 = (NextRandom() % 360) * kDegToRad;
        const double a2 = (NextRandom() % 360) * kDegToRad;
        PooledPoint attractor;
        Scale(attractor.point, AngleDirection(a1, a2), kAttractorDistance);
        attractors.add(attractor);
        const int w = (NextRandom() % 100) - 50;
        weights.add(static_cast<double>(w));
    }
}

// The pool's first entry equal to n, appended when there is none: what addUnique then find gives, found
// through the index instead of a walk over the whole pool.
Point3D* InternNormal(const Point3D& n) {
    SceneState& scene = WorldScene();
    ForwardNode<PooledPoint>* node = scene.pooledNormals.Find(n);
    if (!node) {
        scene.normalPool.add(PooledPoint{n});
        node = scene.normalPool.last;
        scene.pooledNormals.Note(node);
    }
    return &node->data.point;
}

} // namespace

void buildSphere(Mesh& scene, double radius, int levels, int repeat) {
    const double r = repeat >= 1 ? static_cast<double>(repeat) : 1.0;
    if (levels < 0) levels = 0;
    ForwardList<CTRIANGLE> scratch[2];
    AddTetrahedron(scratch[levels % 2], r);
    for (int n = levels; n >= 1; --n) {
        ForwardList<CTRIANGLE>& source = scratch[n % 2];
        ForwardList<CTRIANGLE>& target = scratch[(n + 1) % 2];
        source.walk([&target](CTRIANGLE& tri) { subdivide(tri, target); });
        source.clear();
    }
    scratch[0].walk([radius](CTRIANGLE& tri) { PushOntoSphere(tri, radius); });
    scene.ctriangles.appendAll(scratch[0]);
}

void subdivide(const CTRIANGLE& triangle, ForwardList<CTRIANGLE>& target) {
    const Point3D* c = triangle.vertex;
    const TexCoord* t = triangle.texCoord;
    const Point3D m01 = Midpoint(c[0], c[1]), m12 = Midpoint(c[1], c[2]), m02 = Midpoint(c[0], c[2]);
    const TexCoord t01 = MidTexCoord(t[0], t[1]), t12 = MidTexCoord(t[1], t[2]), t02 = MidTexCoord(t[0], t[2]);
    target.add(Child(c[0], m01, m02, t[0], t01, t02));
    target.add(Child(c[1], m12, m01, t[1], t12, t01));
    target.add(Child(c[2], m02, m12, t[2], t02, t12));
    target.add(Child(m01, m12, m02, t01, t12, t02));
}

void addPooledTriangles(ForwardList<CTRIANGLE>& list, Mesh& scene) {
    // The pool only grows during the call, so one index taken at its start answers every find.
    WorldScene().pooledNormals.Reset(WorldScene().normalPool);
    list.walk([&scene](CTRIANGLE& tri) {
        Point3D* m[3];
        for (int k = 0; k < 3; ++k) m[k] = InternNormal(tri.normal[k]);
        const TexCoord* t = tri.texCoord;
        scene.addSmoothTriangle(tri.vertex[0], tri.vertex[1], tri.vertex[2], m[0], m[1], m[2],
                                Point3D(t[0].s, t[1].s, t[2].s), Point3D(t[0].t, t[1].t, t[2].t),
                                WorldScene().currentTexture);
    });
}

void addSphere(Mesh& scene, double radius, int levels, int repeat, const Point3D& offset) {
    Mesh scratch;
    buildSphere(scratch, radius, levels, repeat);
    translateCTriangles(scratch.ctriangles, offset);
    addPooledTriangles(scratch.ctriangles, scene);
}

void addRock(Mesh& scene, const Point3D& position) {
    Mesh scratch;
    ForwardList<PooledPoint> attractors;
    ForwardList<double> weights;
    buildSphere(scratch, kRockRadius, kRockLevels, kRockRepeat);
    DrawRockAttractors(attractors, weights);
    displaceTriangles(attractors, weights, scratch.ctriangles);
    translateCTriangles(scratch.ctriangles, position);
    addPooledTriangles(scratch.ctriangles, scene);
    recomputeSmoothNormals(scene.triangles);
}

void translateCTriangles(ForwardList<CTRIANGLE>& list, const Point3D& offset) {
    list.walk([&offset](CTRIANGLE& tri) {
        for (Point3D& v : tri.vertex) Add(v, v, offset);
    });
}

Point3D displacePoint(const Point3D& p, ForwardList<PooledPoint>& attractors, ForwardList<double>& weights) {
    Point3D d;
    if (weights.count == 0) return p;
    // The weights run alongside the attractors and start again from the first when they run out.
    const ForwardNode<double>* weight = weights.first;
    attractors.walk([&](PooledPoint& attractor) {
        const Point3D& q = attractor.point;
        const double scale = weight->data / NonZero(DistanceSq(q, p));
        Point3D pull;
        Add(d, d, Scale(pull, Sub(pull, q, p), scale));
        weight = weight->next ? weight->next : weights.first;
    });
    Point3D result;
    return Add(result, p, d);
}

void displaceTriangles(ForwardList<PooledPoint>& attractors, ForwardList<double>& weights, ForwardList<CTRIANGLE>& list) {
    list.walk([&](CTRIANGLE& tri) {
        for (Point3D& v : tri.vertex) v = displacePoint(v, attractors, weights);
    });
}

void recomputeSmoothNormals(ForwardList<TRIANGLE>& triangles) {
    triangles.walk([](TRIANGLE& tri) {
        for (Point3D* n : tri.vertexNormal) *n = Point3D();
    });
    triangles.walk([](TRIANGLE& tri) {
        for (Point3D* n : tri.vertexNormal) Add(*n, *n, tri.normal);
    });
    triangles.walk([](TRIANGLE& tri) {
        for (Point3D* n : tri.vertexNormal) Normalize(*n);
    });
}

} // namespace game
