// Flashes, smoke puffs and exploding-mesh effects: started by shots, blasts and deaths, aged each tick.
#include "effects/effects.h"

#include <utility>

namespace game {

// The effects of the world this thread runs.
static thread_local EffectsState* boundEffects = nullptr;

EffectsState& WorldEffects() {
    return *boundEffects;
}
EffectsState* BindEffects(EffectsState* effects) {
    return std::exchange(boundEffects, effects);
}

namespace {

constexpr int kDefaultFlashTicks = 15;
constexpr int kTrailMeansMesh = 100;
constexpr int kLastSmallShatterMesh = 13;

// The low 8 bits of v as a signed byte, whatever v is.
std::int8_t LowByte(int v) {
    const int b = v & 0xFF;
    return static_cast<std::int8_t>(b >= 128 ? b - 256 : b);
}

// Eight smaller effects during ticks 2 to 9: around the effect's own direction for the small meshes,
// anywhere in the upper half-space for the others.
void StartTrail(const MeshEffect& e) {
    if (e.trail == 0 || e.age <= 1 || e.age >= 10) return;
    Point3D d;
    if (e.mesh <= kLastSmallShatterMesh) {
        Point3D jitter;
        Add(d, e.dir, RandomVector(jitter, 0.4));
    } else {
        RandomConeDirection(d, 90);
    }
    StartMeshEffect(e.pos, d, e.trail, 0);
}

} // namespace

void AddFlash(const Point3D& pos, int kind, int duration) {
    Flash e;
    e.pos = pos;
    e.left = e.total = duration == -1 ? kDefaultFlashTicks : duration;
    e.kind = kind;
    WorldEffects().flashes.add(e);
}

void StartMeshEffect(const Point3D& pos, const Point3D& dir, int mesh, int trail) {
    MeshEffect e;
    e.pos = pos;
    e.dir = dir;
    e.mesh = LowByte(mesh);
    e.trail = LowByte(trail == kTrailMeansMesh ? mesh : trail);
    WorldEffects().meshEffects.add(e);
}

void AgeFlashes(std::vector<Flash>* shown) {
    WorldEffects().flashes.walk([shown](Flash& e) {
        if (shown) shown->push_back(e);
        e.left -= 1;
        if (e.left <= 0) WorldEffects().flashes.removeCurrent();
    });
}

void AgeMeshEffects(std::vector<MeshEffect>* shown) {
    WorldEffects().meshEffects.walk([shown](MeshEffect& e) {
        StartTrail(e);
        if (shown) shown->push_back(e);
        e.age += 1;
        if (e.age >= kMeshEffectTicks) WorldEffects().meshEffects.removeCurrent();
    });
}

void ClearEffects() {
    EffectsState& effects = WorldEffects();
    effects.shotLines.clear();
    effects.flashes.clear();
    effects.meshEffects.clear();
}

} // namespace game
