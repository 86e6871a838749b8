// Flashes, smoke puffs and exploding-mesh effects: started by shots, blasts and deaths, drawn and aged each frame.
#include <GL/gl.h>

#include "effects/effects.h"
#include "scene/spheres.h"
#include "scene/texture_slots.h"
#include "scene/view_volume.h"

namespace game {

sts<Expl> flashes;
sts<MyExpl> meshEffects;

namespace {

constexpr int kDefaultFlashTicks = 15;
constexpr int kTrailMeansMesh = 100;
constexpr int kMeshEffectTicks = 30;
constexpr int kLastSmallShatterMesh = 13;
constexpr int kLastShatterMesh = 19;
constexpr int kBurstMesh = 20;

// The low 8 bits of v as a signed byte, whatever v is.
std::int8_t LowByte(int v) {
    const int b = v & 0xFF;
    return static_cast<std::int8_t>(b >= 128 ? b - 256 : b);
}

// The frame an effect shows at its age, or null when its mesh has no animation. The small shatter has
// half as many frames, each twice the time step, so it plays at half speed: it flies as far and as long as
// the big one and ends at its own last frame without a jump.
const CScene* FrameFor(const MyExpl& e) {
    if (e.mesh <= kLastSmallShatterMesh) return &smallShatterFrames[e.age / 2];
    if (e.mesh <= kLastShatterMesh) return &shatterFrames[e.age];
    if (e.mesh == kBurstMesh) return &burstFrames[e.age];
    return nullptr;
}

// Eight smaller effects during ticks 2 to 9: around the effect's own direction for the small meshes,
// anywhere in the upper half-space for the others.
void StartTrail(const MyExpl& e) {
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

void DrawFlash(const Expl& e, const ViewVolume& volume) {
    const double f = static_cast<double>(e.left) / e.total;
    if (e.kind == 0) {
        glColor4d(1, 1, 0.5, f);
        smallSphere.drawAt(e.pos, 1, volume);
        return;
    }
    glColor4d(f, f, 0.5 * f, f);
    glEnable(GL_TEXTURE_2D);
    BindTextureSlot(kSlotGlow);
    bigSphere.drawAt(e.pos, (6 - 5 * f * f) * e.total * 0.005, volume);
    glDisable(GL_TEXTURE_2D);
}

} // namespace

void AddFlash(const Point3D& pos, int kind, int duration) {
    Expl e;
    e.pos = pos;
    e.left = e.total = duration == -1 ? kDefaultFlashTicks : duration;
    e.kind = kind;
    flashes.add(e);
}

void StartMeshEffect(const Point3D& pos, const Point3D& dir, int mesh, int trail) {
    MyExpl e;
    e.pos = pos;
    e.dir = dir;
    e.mesh = LowByte(mesh);
    e.trail = LowByte(trail == kTrailMeansMesh ? mesh : trail);
    meshEffects.add(e);
}

void DrawFlashes() {
    const ViewVolume volume = ViewVolume::Current();
    flashes.walk([&volume](Expl& e) {
        DrawFlash(e, volume);
        e.left -= 1;
        if (e.left <= 0) flashes.removeCurrent();
    });
}

void UpdateMeshEffects(const Point3D& eye, const Point3D& view) {
    const ViewVolume volume = ViewVolume::Current();
    meshEffects.walk([&](MyExpl& e) {
        StartTrail(e);
        // Every mesh in use is 0 to 118; the byte keeps a stray value inside the texture bank.
        BindTextureSlot(static_cast<std::uint8_t>(e.mesh));
        const double a = 1 - Pow4(e.age / 30.0);
        glColor4d(a, a, a, a);
        if (const CScene* frame = FrameFor(e))
            frame->drawOriented(e.pos, e.dir, eye, view, volume);
        e.age += 1;
        if (e.age >= kMeshEffectTicks) meshEffects.removeCurrent();
    });
}

void ClearEffects() {
    shotLines.clear();
    flashes.clear();
    meshEffects.clear();
}

} // namespace game
