// Pickups, monsters, missiles and effects, drawn from a tick's picture.
#include "render/actors.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>

#include "render/effect_meshes.h"
#include "render/textures.h"
#include "render/world_meshes.h"
#include "scene/texture_slots.h"
#include "actors/actors_state.h"

namespace game {

namespace {

constexpr double kPickupDrawRange = 100.0;
constexpr int kShellFrame = 4;                   // the shatter frame that makes the armour's shell
constexpr int kShellTexture = kSlotEnergy;       // texture slot 1
constexpr int kArmouredBallTexture = kSlotPause; // texture slot 6
constexpr int kYoungGrenadeLife = 100;
constexpr int kLastSmallShatterMesh = 13;
constexpr int kLastShatterMesh = 19;
constexpr int kBurstMesh = 20;

// a + b * s
Point3D AddScaled(const Point3D& a, const Point3D& b, double s) {
    Point3D out;
    return Add(out, a, Scale(out, b, s));
}

// The turn about the pickup's place keeps the mesh inside the ball of its reach about that place.
void DrawPickupsOfKind(int kind, const std::vector<Pickup>& shown, const Point3D& eye, const Point3D& view,
                       const ViewVolume& volume) {
    const Mesh& shape = WorldActors().pickups[kind].mesh;
    const CompiledMesh& mesh = PickupMesh(kind);
    ListStateKeeper kept;
    for (const Pickup& t : shown) {
        const double px = eye.x - t.pos.x, py = eye.y - t.pos.y, pz = eye.z - t.pos.z;
        if (!shape.containsPoint(px, py, pz, kPickupDrawRange) ||
            !shape.hasCornerInFront(px, py, pz, view.x, view.y, view.z))
            continue;
        if (!mesh.mayShowAt(volume, t.pos, 1.0)) {
            kept.leftOut(mesh);
            continue;
        }
        kept.restore();
        glPushMatrix();
        ApplyOrientation(t.pos, t.up);
        mesh.call();
        glPopMatrix();
    }
    kept.restore();
}

// White under armour; otherwise from pale red at full health to dark red.
void SetMonsterColour(const BallMonster& m) {
    if (m.Armoured())
        glColor3d(1, 1, 1);
    else
        glColor3d(0.5 + 0.005 * m.health, 0.01 * m.health, 0.01 * m.health);
}

int BallTexture(const BallMonster& m) {
    return m.Armoured() ? kArmouredBallTexture : (5 * m.flies + 15 + m.kind) % kTextureSlots;
}

// False when its ball and an armoured one's shell lie wholly outside the volume.
bool MayShowMonster(const BallMonster& m, const ViewVolume& volume) {
    return BigSphere().mayShowAt(volume, m.pos, 1) ||
           (m.Armoured() && ShatterFrame(kShellFrame).mayShowAt(volume, m.pos, 1));
}

// The colour, then an armoured one's shell in its own texture, then the ball in the monster's.
void DrawMonster(const BallMonster& m) {
    SetMonsterColour(m);
    if (m.Armoured()) {
        BindTextureSlot(kShellTexture);
        ShatterFrame(kShellFrame).drawAt(m.pos.x, m.pos.y, m.pos.z, 1);
    }
    BindTextureSlot(BallTexture(m));
    BigSphere().drawAt(m.pos.x, m.pos.y, m.pos.z, 1);
}

// The ball's list comes last and binds nothing: the state after it is the colour, the ball's texture and
// what the ball's list leaves.
void LeaveMonsterState(const BallMonster& m) {
    SetMonsterColour(m);
    BindTextureSlot(BallTexture(m));
    BigSphere().leaveState();
}

// The frame an effect shows at its age, or null when its mesh has no animation. The small shatter has
// half as many frames, each twice the time step, so it plays at half speed: it flies as far and as long as
// the big one and ends at its own last frame without a jump.
const CompiledMesh* FrameFor(const MeshEffect& e) {
    if (e.mesh <= kLastSmallShatterMesh) return &SmallShatterFrame(e.age / 2);
    if (e.mesh <= kLastShatterMesh) return &ShatterFrame(e.age);
    if (e.mesh == kBurstMesh) return &BurstFrame(e.age);
    return nullptr;
}

void DrawMissile(const Missile& m, const TickPicture& picture, const ViewVolume& volume) {
    Point3D tip;
    Add(tip, m.pos, m.vel);
    switch (m.kind) {
    case kMissileBolt: {
        const Point3D tail = AddScaled(m.pos, m.vel, -3);
        glBegin(GL_LINES);
        glColor4d(1, 1, 1, 0);
        glVertex3d(tail.x, tail.y, tail.z);
        glColor4d(1, 1, 0.5, 1);
        glVertex3d(tip.x, tip.y, tip.z);
        glEnd();
        SmallSphere().drawAt(tip, 1, volume);
        break;
    }
    case kMissileRocket:
        glColor4d(1, 1, 0.7, 1);
        SmallSphere().drawAt(tip, 1, volume);
        break;
    case kMissileGrenade:
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);
        glLineWidth(1);
        BindTextureSlot(m.life > kYoungGrenadeLife ? kSlotPause : kSlotDeathTint);
        glColor3d(1, 1, 1);
        SmallSphere().drawOriented(m.pos, m.facing, picture.eye, picture.view, volume);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glLineWidth(4);
        break;
    default: break;
    }
}

// Aged `extra` of a tick past what the picture shows, between two ticks.
void DrawFlash(const Flash& e, double extra, const ViewVolume& volume) {
    const double f = std::max(0.0, e.left - extra) / e.total;
    if (e.kind == 0) {
        glColor4d(1, 1, 0.5, f);
        SmallSphere().drawAt(e.pos, 1, volume);
        return;
    }
    glColor4d(f, f, 0.5 * f, f);
    glEnable(GL_TEXTURE_2D);
    BindTextureSlot(kSlotGlow);
    BigSphere().drawAt(e.pos, (6 - 5 * f * f) * e.total * 0.005, volume);
    glDisable(GL_TEXTURE_2D);
}

} // namespace

void DrawPickups(const TickPicture& picture) {
    const ViewVolume volume = ViewVolume::Current();
    for (int kind = 0; kind < kPickupKinds; ++kind)
        DrawPickupsOfKind(kind, picture.pickups[kind], picture.eye, picture.view, volume);
}

void DrawMonsters(const TickPicture& picture) {
    const ViewVolume volume = ViewVolume::Current();
    const BallMonster* lastLeftOut = nullptr;
    for (const BallMonster& m : picture.monsters) {
        if (!MayShowMonster(m, volume)) {
            lastLeftOut = &m;
            continue;
        }
        DrawMonster(m);
        lastLeftOut = nullptr;
    }
    if (lastLeftOut) LeaveMonsterState(*lastLeftOut);
}

void DrawMeshEffects(const TickPicture& picture) {
    const ViewVolume volume = ViewVolume::Current();
    for (const MeshEffect& e : picture.meshEffects) {
        // Every mesh in use is 0 to 118; the byte keeps a stray value inside the texture bank.
        BindTextureSlot(static_cast<std::uint8_t>(e.mesh));
        const double a = 1 - Pow4((e.age + picture.effectsAge) / 30.0);
        glColor4d(a, a, a, a);
        if (const CompiledMesh* frame = FrameFor(e)) frame->drawOriented(e.pos, e.dir, picture.eye, picture.view, volume);
    }
}

void DrawMissiles(const TickPicture& picture) {
    const ViewVolume volume = ViewVolume::Current();
    for (const Missile& m : picture.missiles) DrawMissile(m, picture, volume);
}

void DrawShotLines(const TickPicture& picture) {
    for (const ShotLine& s : picture.shotLines) {
        glBegin(GL_LINES);
        glColor4d(1, 1, 1, std::max(0.0, s.life - picture.effectsAge) / kShotLineTicks);
        glVertex3d(s.to.x, s.to.y, s.to.z);
        glColor4d(1, 0.9, 0.3, 0);
        glVertex3d(s.from.x, s.from.y, s.from.z);
        glEnd();
    }
}

void DrawFlashes(const TickPicture& picture) {
    const ViewVolume volume = ViewVolume::Current();
    for (const Flash& e : picture.flashes) DrawFlash(e, picture.effectsAge, volume);
}

} // namespace game
