// The pickup lists, their meshes and collection.
#include "actors/pickups.h"

#include "math/random.h"
#include "actors/monsters.h"
#include "player/player.h"
#include "scene/builders.h"
#include "scene/texture_slots.h"
#include "player/hearing.h"
#include "actors/weapons.h"
#include "actors/actors_state.h"
#include "scene/scene.h"

namespace game {

namespace {

constexpr int kNoWeapon = -1;
constexpr int kHealthLimit = 100;
constexpr int kAmmoLimit = 200;
constexpr int kHealthGain = 20;
constexpr int kWaveKeyHealth = 150;
constexpr int kWaveKeyAmmo = 25;
constexpr double kTouchMargin = 1.0;

// Which weapon's ammunition each kind refills, and by how much.
constexpr int kAmmoWeapon[kPickupKinds] = {kNoWeapon, 0, kNoWeapon, 1, 2, 3};
constexpr int kAmmoGain[kPickupKinds] = {0, 20, 0, 40, 10, 13};

// One box of a pickup mesh: a top ring and a bottom ring, each a rectangle centred on the y axis.
struct Ring {
    double y, halfX, halfZ;
};

// Adds the box with its top ring as P0..P3 and bottom ring as P4..P7, both in the order
// (-x, -z), (-x, +z), (+x, +z), (+x, -z).
void AddRingBox(Mesh& mesh, Ring top, Ring bottom, bool withSixthFace, bool perFaceTextures) {
    auto corner = [](const Ring& r, double sx, double sz) { return Point3D(sx * r.halfX, r.y, sz * r.halfZ); };
    addBox(mesh, corner(top, -1, -1), corner(top, -1, 1), corner(top, 1, 1), corner(top, 1, -1),
           corner(bottom, -1, -1), corner(bottom, -1, 1), corner(bottom, 1, 1), corner(bottom, 1, -1),
           withSixthFace, perFaceTextures);
}

// Per-face textures from slots: top, the four sides, bottom.
void SetFaceSlots(int top, int side1, int side2, int side3, int side4, int bottom) {
    SceneState& scene = WorldScene();
    const int slots[6] = {top, side1, side2, side3, side4, bottom};
    for (int face = 0; face < 6; ++face)
        scene.boxFaceTextures[face] = scene.textures[slots[face]];
}

void BuildHealthMesh(Mesh& mesh) {
    SetFaceSlots(kSlotRedCross, kSlotEnergyLow, kSlotEnergyLow, kSlotEnergyLow, kSlotEnergyLow, kSlotEnergyLow);
    AddRingBox(mesh, {0.3, 0.3, 0.3}, {0, 0.3, 0.3}, true, true);
}

void BuildBeamAmmoMesh(Mesh& mesh) {
    SetFaceSlots(kSlotBrass, kSlotYellowMetal, kSlotYellowMetal, kSlotYellowMetal, kSlotYellowMetal, kSlotEnergy);
    AddRingBox(mesh, {0.4, 0.5, 0.5}, {0, 0.7, 0.7}, true, true);
}

// A truncated pyramid with an open-bottomed spire on top.
void BuildWaveKeyMesh(Mesh& mesh) {
    SceneState& scene = WorldScene();
    scene.currentTexture = scene.textures[kSlotPause];
    AddRingBox(mesh, {1.0, 0.5, 0.5}, {0, 1.0, 1.0}, true, false);
    AddRingBox(mesh, {1.5, 0.1, 0.1}, {1.0, 0.25, 0.25}, false, false);
}

void BuildBoltAmmoMesh(Mesh& mesh) {
    SceneState& scene = WorldScene();
    scene.currentTexture = scene.textures[kSlotCrate];
    AddRingBox(mesh, {1, 0.5, 0.5}, {0, 0.5, 0.5}, true, false);
}

void BuildRocketAmmoMesh(Mesh& mesh) {
    SetFaceSlots(kSlotEnergy, kSlotEnergy, kSlotHazard, kSlotEnergy, kSlotHazard, kSlotEnergy);
    AddRingBox(mesh, {1, 0.5, 0.25}, {0, 0.5, 0.25}, true, true);
}

void BuildGrenadeAmmoMesh(Mesh& mesh) {
    SetFaceSlots(kSlotPlates, kSlotCrate, kSlotCrate, kSlotCrate, kSlotCrate, kSlotCrate);
    AddRingBox(mesh, {0.5, 0.5, 0.5}, {0, 0.5, 0.5}, true, true);
}

// Whether the player may take a pickup of this kind now; the limits only gate collection.
bool MayCollect(int kind) {
    if (kind == kPickupHealth) return WorldPlayer().health < kHealthLimit;
    if (kind == kPickupWaveKey) return true;
    return WorldActors().ammo[kAmmoWeapon[kind]] < kAmmoLimit;
}

// Restores the player and brings the next wave, in this order.
void TakeWaveKey() {
    ActorsState& actors = WorldActors();
    WorldPlayer().health += kWaveKeyHealth;
    actors.ammo[NextRandom() % kWeaponCount] += kWaveKeyAmmo;
    PopulateWave();
    Hear(kSlotMonsterDeath);
    actors.spawnCredits += 1;
}

} // namespace

bool PickupList::Touch(const Point3D& point, double margin, bool remove) {
    return walk([&](Pickup& t) {
        Point3D local;
        Sub(local, point, t.pos);
        if (!mesh.containsPoint(local.x, local.y, local.z, margin)) return Walk::Next;
        if (remove) removeNode(cursor);
        return Walk::Stop;
    });
}

void BuildPickupMeshes() {
    SceneState& scene = WorldScene();
    scene.textureScale = 1.0;
    scene.textureMode = 1;
    void (*const builders[kPickupKinds])(Mesh&) = {BuildHealthMesh,    BuildBeamAmmoMesh,   BuildWaveKeyMesh,
                                                      BuildBoltAmmoMesh, BuildRocketAmmoMesh, BuildGrenadeAmmoMesh};
    for (int kind = 0; kind < kPickupKinds; ++kind) {
        builders[kind](WorldActors().pickups[kind].mesh);
    }
}

void ClearPickups() {
    for (PickupList& list : WorldActors().pickups)
        list.clear();
}

int CollectPickup() {
    Player& player = WorldPlayer();
    Point3D next;
    Add(next, player.position, player.velocity);
    for (int kind = 0; kind < kPickupKinds; ++kind)
        if (MayCollect(kind) && WorldActors().pickups[kind].Touch(next, kTouchMargin, true)) return kind;
    return -1;
}

void PickupStep() {
    const int kind = CollectPickup();
    if (kind < 0) return;
    if (kind == kPickupWaveKey) {
        TakeWaveKey();
    } else if (kind == kPickupHealth) {
        WorldPlayer().health += kHealthGain;
        Hear(kSlotPlastic);
    } else {
        WorldActors().ammo[kAmmoWeapon[kind]] += kAmmoGain[kind];
        Hear(kSlotGoods);
    }
}

} // namespace game
