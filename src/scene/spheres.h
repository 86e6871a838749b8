// Round meshes: subdivided-tetrahedron spheres, their pooled smooth normals, and randomly deformed rocks.
#pragma once

#include "containers/list.h"
#include "math/point3d.h"
#include "math/triangle.h"

namespace game {

class Mesh;

// Appends a sphere of 4 x 4^levels triangles centred on the origin to scene.ctriangles; each corner's
// normal is its unit direction. repeat below 1 counts as 1; levels below 0 as 0.
void buildSphere(Mesh& scene, double radius, int levels, int repeat);
// Appends the four children of triangle to target, keeping its winding.
void subdivide(const CTRIANGLE& triangle, ForwardList<CTRIANGLE>& target);
// Adds every triangle of list to scene as a smooth TRIANGLE whose corner normals are interned in normalPool.
void addPooledTriangles(ForwardList<CTRIANGLE>& list, Mesh& scene);
// A smooth sphere centred on offset.
void addSphere(Mesh& scene, double radius, int levels, int repeat, const Point3D& offset);
// A lumpy smooth rock of about radius 10 near position; draws 30 values from NextRandom().
void addRock(Mesh& scene, const Point3D& position);

void translateCTriangles(ForwardList<CTRIANGLE>& list, const Point3D& offset);
// p pulled toward each attractor (weight > 0) or pushed away (weight < 0) by |weight| / distance.
// Weights are reused from the first when there are fewer of them than attractors.
Point3D displacePoint(const Point3D& p, ForwardList<PooledPoint>& attractors, ForwardList<double>& weights);
void displaceTriangles(ForwardList<PooledPoint>& attractors, ForwardList<double>& weights, ForwardList<CTRIANGLE>& list);
// Sets each shared vertex normal to the normalized sum of the face normals of the triangles using it.
void recomputeSmoothNormals(ForwardList<TRIANGLE>& triangles);

} // namespace game
