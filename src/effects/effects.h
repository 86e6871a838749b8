// What shots, blasts and deaths leave to be seen: tracer lines, flashes and smoke puffs, and exploding-mesh
// effects. They age once a tick and never touch the player or monsters; the renderer draws what each tick
// shows of them.
#pragma once

#include <cstdint>
#include <vector>

#include "containers/list.h"
#include "math/point3d.h"

namespace game {

// The beam's tracer: fades out over its life.
struct ShotLine {
    Point3D from;
    Point3D to;
    int life = 0; // ticks left; 200 when created
};

// A fading glow (kind 0) or a smoke puff (kind 1).
struct Flash {
    Point3D pos;
    int left = 0;  // ticks left
    int total = 0; // the duration it was created with
    int kind = 0;
};

// One exploding-mesh animation played at a point, its +y turned to dir.
struct MeshEffect {
    Point3D pos;
    Point3D dir;
    int age = 0;            // ticks since the start; also the frame shown
    std::int8_t mesh = 0;   // which animation and which texture slot
    std::int8_t trail = 0;  // 0: no trail; otherwise the mesh of the trail effects it starts
};

// A world's tracer lines, flashes and exploding meshes, each list in the order they were started.
struct EffectsState {
    LinkedList<ShotLine> shotLines;
    LinkedList<Flash> flashes;
    LinkedList<MeshEffect> meshEffects;
};

// The effects of the world this thread runs, and binding another (returning the one bound before).
EffectsState& WorldEffects();
EffectsState* BindEffects(EffectsState* effects);

// Ticks an exploding-mesh effect lasts; its age picks the animation's frame.
constexpr int kMeshEffectTicks = 30;

// The beam's tracer lines; each fades out over its 200 ticks.
constexpr int kShotLineTicks = 200;
void AddShotLine(const Point3D& from, const Point3D& to);

// Flashes and exploding-mesh effects. A duration of -1 is the default 15; a trail of 100 means mesh.
void AddFlash(const Point3D& pos, int kind, int duration);
void StartMeshEffect(const Point3D& pos, const Point3D& dir, int mesh, int trail);
// No tracer line, flash or exploding mesh left.
void ClearEffects();

// The ageing steps of a tick. Each walks its list once, as the frame of the tick shows it: every element
// it visits is appended to `shown` (as it looks when seen; null when nothing is drawn) before it ages, and
// it is removed once spent. A mesh effect starts its trail effects as it is visited; they are visited, and
// shown, in the same walk.
void AgeMeshEffects(std::vector<MeshEffect>* shown);
void AgeShotLines(std::vector<ShotLine>* shown);
void AgeFlashes(std::vector<Flash>* shown);

} // namespace game
