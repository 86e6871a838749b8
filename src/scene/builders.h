// Builders of flat faces (quads, boxes, walls, floors, ceilings) and the settings they read.
#pragma once

#include "math/point3d.h"

namespace game {

class Mesh;

// The builders' four settings of the world's scene as the program starts with them, before a world is built.
void ResetBuilderSettings();

// Texture repeats (U along q0 -> q1, V along q0 -> q3) of a quad under the current settings.
void QuadRepeats(const Point3D& q0, const Point3D& q1, const Point3D& q3, double& u, double& v);

// Two triangles (q0, q3, q1) and (q2, q1, q3); corners clockwise as seen from the front.
void addQuad(Mesh& scene, Point3D q0, Point3D q1, Point3D q2, Point3D q3, int texture);
// The same with shared vertex normals m0..m3, one per corner.
void addSmoothQuad(Mesh& scene, Point3D q0, Point3D q1, Point3D q2, Point3D q3, Point3D* m0, Point3D* m1,
                   Point3D* m2, Point3D* m3, int texture);
// P0..P3 one ring counter-clockwise seen from outside across their face, P4..P7 the opposite ring.
void addBox(Mesh& scene, Point3D p0, Point3D p1, Point3D p2, Point3D p3, Point3D p4, Point3D p5,
            Point3D p6, Point3D p7, bool withSixthFace, bool perFaceTextures);
// A vertical wall from (x1, z1) to (x2, z2), y1 its top and y2 its bottom.
void addWall(Mesh& scene, double x1, double y1, double z1, double x2, double y2, double z2);
// A horizontal face at height y1 facing +y (x1 < x2, z1 < z2); y2 unused.
void addFloor(Mesh& scene, double x1, double y1, double z1, double x2, double y2, double z2);
// A horizontal face at height y1 facing -y (x1 < x2, z1 < z2); y2 unused.
void addCeiling(Mesh& scene, double x1, double y1, double z1, double x2, double y2, double z2);

} // namespace game
