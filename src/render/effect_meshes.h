// The meshes only the renderer needs: the shared spheres that monsters, missiles and flashes are drawn
// with, and the exploding-mesh animations, every frame a moved copy of a sphere, built and compiled once.
#pragma once

#include "containers/list.h"
#include "math/point3d.h"
#include "math/triangle.h"
#include "render/scene_draw.h"

namespace game {

constexpr int kShatterFrameCount = 30;
constexpr int kBurstFrameCount = 40;
constexpr int kSmallShatterFrameCount = 15;

// The shared spheres: radius 1.0 and radius 0.2.
const CompiledMesh& BigSphere();
const CompiledMesh& SmallSphere();
const CompiledMesh& ShatterFrame(int frame);
const CompiledMesh& BurstFrame(int frame);
const CompiledMesh& SmallShatterFrame(int frame);

// Builds the two shared spheres' triangles.
void BuildSharedSpheres();
// Every frame of the three animations built from the shared spheres and compiled (its triangles freed as
// soon as it is), then the shared spheres compiled and their triangles freed. Runs after BuildSharedSpheres.
void BuildExplosionFrames();

// One frame: a moved copy of every source triangle appended to target, in source order.
void BuildFrame(ForwardList<CTRIANGLE>& source, ForwardList<CTRIANGLE>& target, const Point3D& A, double X, const Point3D& B,
                double t, bool shatter);
CTRIANGLE ShatterTriangle(const CTRIANGLE& tri, const Point3D& A, double X, const Point3D& B, double t);
CTRIANGLE BurstTriangle(const CTRIANGLE& tri, const Point3D& A, double X, const Point3D& B, double t);

} // namespace game
