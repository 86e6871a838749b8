// Builders of flat faces: quads with their texture repeats, boxes, walls, floors and ceilings.
#include "scene/builders.h"

#include <cmath>

#include "scene/scene.h"

namespace game {

// Turns corner points into textured triangles of a Mesh, guided by settings kept in the world's
// scene. Boxes, walls, floors and ceilings all go through addQuad, which gets its repeats from
// QuadRepeats and adds two triangles. The settings are read during each call, so they must be in
// place before a face is built, and changing them later leaves finished faces alone.
void ResetBuilderSettings() {
    SceneState& scene = WorldScene();
    scene.currentTexture = 0;
    scene.textureScale = 1.0;
    scene.textureMode = 0;
    for (int& texture : scene.boxFaceTextures)
        texture = 0;
}

namespace {

// Mode 2: a whole number of repeats, halves to even, never fewer than one.
double WholeRepeats(double length) {
    // At scale 2 a length of 5 gives 2.5 and rounds to 2, 7 gives 3.5 and rounds to 4, and 0.6
    // rounds to 0, which the next line raises to 1.
    const double repeats = std::nearbyint(length / WorldScene().textureScale);
    return repeats == 0 ? 1 : repeats;
}

double EdgeRepeats(const Point3D& a, const Point3D& b) {
    SceneState& scene = WorldScene();
    switch (scene.textureMode) {
    case 1:
        // Here the scale is itself the repeat count, whatever the edge's length; in the default
        // mode it is the length of one repeat, so 10 units at scale 4 give 2.5.
        return scene.textureScale;
    case 2: return WholeRepeats(Distance(a, b));
    default:
        return Distance(a, b) / scene.textureScale;
    }
}

} // namespace

void QuadRepeats(const Point3D& q0, const Point3D& q1, const Point3D& q3, double& u, double& v) {
    u = EdgeRepeats(q0, q1);
    v = EdgeRepeats(q0, q3);
}

void addQuad(Mesh& scene, Point3D q0, Point3D q1, Point3D q2, Point3D q3, int texture) {
    double u, v;
    QuadRepeats(q0, q1, q3, u, v);
    // The two points carry U and V per corner: q0 gets (0, 0), q3 (0, v), q1 (u, 0). The second
    // triangle repeats the pairs of q1 and q3, so the texture continues across the diagonal.
    scene.addTriangle(q0, q3, q1, Point3D(0, 0, u), Point3D(0, v, 0), texture);
    scene.addTriangle(q2, q1, q3, Point3D(u, u, 0), Point3D(v, 0, v), texture);
}

void addSmoothQuad(Mesh& scene, Point3D q0, Point3D q1, Point3D q2, Point3D q3, Point3D* m0, Point3D* m1,
                   Point3D* m2, Point3D* m3, int texture) {
    double u, v;
    QuadRepeats(q0, q1, q3, u, v);
    scene.addSmoothTriangle(q0, q3, q1, m0, m3, m1, Point3D(0, 0, u), Point3D(0, v, 0), texture);
    scene.addSmoothTriangle(q2, q1, q3, m2, m1, m3, Point3D(u, u, 0), Point3D(v, 0, v), texture);
}

void addBox(Mesh& scene, Point3D p0, Point3D p1, Point3D p2, Point3D p3, Point3D p4, Point3D p5,
            Point3D p6, Point3D p7, bool withSixthFace, bool perFaceTextures) {
    auto texture = [perFaceTextures](int face) {
        return perFaceTextures ? WorldScene().boxFaceTextures[face] : WorldScene().currentTexture;
    };
    addQuad(scene, p3, p2, p1, p0, texture(0));
    addQuad(scene, p4, p0, p1, p5, texture(1));
    addQuad(scene, p5, p1, p2, p6, texture(2));
    addQuad(scene, p6, p2, p3, p7, texture(3));
    addQuad(scene, p7, p3, p0, p4, texture(4));
    if (withSixthFace) addQuad(scene, p4, p5, p6, p7, texture(5));
}

void addWall(Mesh& scene, double x1, double y1, double z1, double x2, double y2, double z2) {
    addQuad(scene, Point3D(x2, y2, z2), Point3D(x2, y1, z2), Point3D(x1, y1, z1), Point3D(x1, y2, z1),
            WorldScene().currentTexture);
}

void addFloor(Mesh& scene, double x1, double y1, double z1, double x2, double, double z2) {
    addQuad(scene, Point3D(x1, y1, z1), Point3D(x2, y1, z1), Point3D(x2, y1, z2), Point3D(x1, y1, z2),
            WorldScene().currentTexture);
}

// The corners run the opposite way round from addFloor's, which turns the face downwards and also
// puts U along z instead of x.
void addCeiling(Mesh& scene, double x1, double y1, double z1, double x2, double, double z2) {
    addQuad(scene, Point3D(x1, y1, z1), Point3D(x1, y1, z2), Point3D(x2, y1, z2), Point3D(x2, y1, z1),
            WorldScene().currentTexture);
}

} // namespace game
