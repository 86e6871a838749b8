// Tracer lines, missiles and blasts, flashes and smoke puffs, exploding-mesh effects and their frames.
#pragma once

#include <cstdint>

#include "containers/list.h"
#include "math/point3d.h"
#include "math/triangle.h"
#include "scene/scene.h"
#include "scene/view_volume.h"

namespace game {

struct BallMonster;

// The beam's tracer: fades out over its life.
struct ShotLine {
    Point3D from;
    Point3D to;
    int life = 0; // ticks left; 200 when created
};

constexpr int kMissileBolt = 0;
constexpr int kMissileRocket = 1;
constexpr int kMissileGrenade = 2;

// A flying bolt (kind 0), rocket (1) or grenade (2).
struct LineMissile {
    Point3D pos;
    Point3D vel;    // displacement per tick
    Point3D facing; // a bolt's reflected aim; for rockets and grenades the normal of the last surface met
    int life = 0;   // ticks left
    int kind = 0;

    // Its spheres are left out (their state kept) where the volume cannot show them.
    void Draw(const ViewVolume& volume = ViewVolume());
    // One tick of flight; false once the missile is spent.
    bool Advance();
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
extern sts<LineMissile> missiles;
extern sts<Expl> flashes;
extern sts<MyExpl> meshEffects;

constexpr int kShatterFrameCount = 30;
constexpr int kBurstFrameCount = 40;
constexpr int kSmallShatterFrameCount = 15;

extern CScene shatterFrames[kShatterFrameCount];
extern CScene burstFrames[kBurstFrameCount];
extern CScene smallShatterFrames[kSmallShatterFrameCount];

// Shots and missiles.
void AddShotLine(const Point3D& from, const Point3D& to);
void AddMissile(const Point3D& pos, const Point3D& vel, int life, int kind, const Point3D& facing);
void DrawShotLines();
void UpdateMissiles();
// Area damage of a rocket (radius 13) or a grenade (radius 6) going off at pos.
void Blast(const Point3D& pos, const Point3D& dir, int radius);
// The monster shoots at its target; resets its thinking count.
void FireMonsterMissile(BallMonster& monster);

// Flashes and exploding-mesh effects. A duration of -1 is the default 15; a trail of 100 means mesh.
void AddFlash(const Point3D& pos, int kind, int duration);
void StartMeshEffect(const Point3D& pos, const Point3D& dir, int mesh, int trail);
void DrawFlashes();
void UpdateMeshEffects();

// The precomputed frames: one moved copy of every source triangle appended to target, in source order.
void BuildFrame(st<CTRIANGLE>& source, st<CTRIANGLE>& target, const Point3D& A, double X, const Point3D& B,
                double t, bool shatter);
CTRIANGLE ShatterTriangle(const CTRIANGLE& tri, const Point3D& A, double X, const Point3D& B, double t);
CTRIANGLE BurstTriangle(const CTRIANGLE& tri, const Point3D& A, double X, const Point3D& B, double t);
// Start-up: every frame of the three animations built and compiled from the shared spheres, then the
// shared spheres compiled and their triangles freed. Runs once bigSphere and smallSphere are built.
void BuildExplosionFrames();

} // namespace game
