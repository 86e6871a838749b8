// What shots, blasts and deaths leave to be seen: tracer lines, flashes and smoke puffs, exploding-mesh
// effects and their frames. Effects are drawn and aged each frame; they never touch the player or monsters.
#pragma once

#include <cstdint>

#include "containers/list.h"
#include "math/point3d.h"
#include "math/triangle.h"
#include "scene/scene.h"
#include "scene/view_volume.h"

namespace game {

// The beam's tracer: fades out over its life.
struct ShotLine {
    Point3D from;
    Point3D to;
    int life = 0; // ticks left; 200 when created
};

// A fading glow (kind 0) or a smoke puff (kind 1).
struct Expl {
    Point3D pos;
    int left = 0;  // ticks left
    int total = 0; // the duration it was created with
    int kind = 0;
};

// One exploding-mesh animation played at a point, its +y turned to dir.
struct MyExpl {
    Point3D pos;
    Point3D dir;
    int age = 0;            // ticks since the start; also the frame shown
    std::int8_t mesh = 0;   // which animation and which texture slot
    std::int8_t trail = 0;  // 0: no trail; otherwise the mesh of the trail effects it starts
};

extern sts<ShotLine> shotLines;
extern sts<Expl> flashes;
extern sts<MyExpl> meshEffects;

constexpr int kShatterFrameCount = 30;
constexpr int kBurstFrameCount = 40;
constexpr int kSmallShatterFrameCount = 15;

extern CScene shatterFrames[kShatterFrameCount];
extern CScene burstFrames[kBurstFrameCount];
extern CScene smallShatterFrames[kSmallShatterFrameCount];

// The beam's tracer lines; each fades out over its 200 ticks.
constexpr int kShotLineTicks = 200;
void AddShotLine(const Point3D& from, const Point3D& to);
void DrawShotLines();

// Flashes and exploding-mesh effects. A duration of -1 is the default 15; a trail of 100 means mesh.
void AddFlash(const Point3D& pos, int kind, int duration);
void StartMeshEffect(const Point3D& pos, const Point3D& dir, int mesh, int trail);
void DrawFlashes();
// No tracer line, flash or exploding mesh left.
void ClearEffects();
// Draws every mesh effect turned to the camera at eye looking along view, and ages it a tick.
void UpdateMeshEffects(const Point3D& eye, const Point3D& view);

// The precomputed frames: one moved copy of every source triangle appended to target, in source order.
void BuildFrame(st<CTRIANGLE>& source, st<CTRIANGLE>& target, const Point3D& A, double X, const Point3D& B,
                double t, bool shatter);
CTRIANGLE ShatterTriangle(const CTRIANGLE& tri, const Point3D& A, double X, const Point3D& B, double t);
CTRIANGLE BurstTriangle(const CTRIANGLE& tri, const Point3D& A, double X, const Point3D& B, double t);
// Start-up: every frame of the three animations built and compiled from the shared spheres, then the
// shared spheres compiled and their triangles freed. Runs once bigSphere and smallSphere are built.
void BuildExplosionFrames();

} // namespace game
