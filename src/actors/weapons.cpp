// The weapon state, the selection and fire-button rules, the reload step and firing.
#include "actors/weapons.h"

#include <cmath>

#include "collision/collision.h"
#include "effects/effects.h"
#include "math/random.h"
#include "actors/monsters.h"
#include "player/player.h"
#include "scene/scene.h"
#include "player/hearing.h"
#include "actors/missiles.h"
#include "actors/actors_state.h"

namespace game {

const int reloadTicks[kWeaponCount] = {20, 3, 60, 10};

namespace {

constexpr int kBeam = 0;
constexpr int kBoltGun = 1;
constexpr int kRocketLauncher = 2;
constexpr int kGrenadeLauncher = 3;

constexpr double kBeamRange = 130;
constexpr double kBoltRange = 160;
constexpr int kBeamDamage = 35;
constexpr int kBeamHitMesh = 12;
constexpr int kBeamSparkMesh = 0;
constexpr int kBeamSparkTrail = 9;
constexpr int kDefaultFlash = -1;
constexpr int kLauncherLife = 250;

// a + b * s
Point3D AddScaled(const Point3D& a, const Point3D& b, double s) {
    Point3D out;
    return Add(out, a, Scale(out, b, s));
}

// v mirrored at the plane with unit normal n.
Point3D Reflect(const Point3D& v, const Point3D& n) { return AddScaled(v, n, -2 * Dot(n, v)); }

void PlayShotSound() { Hear(kSlotFirstShoot + NextRandom() % 5); }

// The beam struck a monster with no surface in front of it: it passes through to `end`.
void BeamHitsMonster(const Point3D& eye, const Point3D& end, BallMonster& monster) {
    const Point3D& look = WorldPlayer().lookDir;
    Point3D back, push;
    AddShotLine(eye, end);
    StartMeshEffect(monster.pos, Scale(back, look, -1), kBeamHitMesh, kBeamHitMesh);
    HearAt(kSlotFirstMonsterHit + NextRandom() % 5, monster.pos);
    monster.Hit(Scale(push, look, 0.3), kBeamDamage);
}

void FireBeam() {
    Player& player = WorldPlayer();
    SceneState& scene = WorldScene();
    const Point3D eye = player.position;
    const Point3D end = AddScaled(eye, player.lookDir, kBeamRange);
    Point3D point = end, normal; // what the query leaves when there is no world to meet
    if (LinkedNode<BallMonster>* node = WorldActors().monsters.BeamHit(eye, end)) {
        BallMonster& monster = node->data;
        const bool wall = SegmentQuery(scene.sceneList, eye, end, point, normal, true, false);
        if (!wall || DistanceSq(eye, point) > DistanceSq(eye, monster.pos)) {
            BeamHitsMonster(eye, point, monster);
            return;
        }
        // A surface shields the monster: the wall takes the flash.
        AddShotLine(eye, point);
        AddFlash(point, 0, kDefaultFlash);
        PlayShotSound();
        return;
    }
    SegmentQuery(scene.sceneList, eye, end, point, normal, true, true);
    AddShotLine(eye, point);
    AddFlash(point, 0, kDefaultFlash);
    StartMeshEffect(point, Reflect(player.lookDir, normal), kBeamSparkMesh, kBeamSparkTrail);
    PlayShotSound();
}

// A bolt is given exactly the ticks it needs, at 2 units a tick, to reach what it is aimed at.
void FireBolt() {
    Player& player = WorldPlayer();
    const Point3D& eye = player.position;
    const Point3D& look = player.lookDir;
    Hear(kSlotBolt);
    const Point3D end = AddScaled(eye, look, kBoltRange);
    Point3D point = end, normal, vel; // what the query leaves when there is no world to meet
    SegmentQuery(WorldScene().sceneList, eye, end, point, normal, true, true);
    const int life = static_cast<int>(std::nearbyint(Distance(eye, point) / 2));
    AddMissile(AddScaled(eye, look, 1), Scale(vel, look, 2), life, kMissileBolt, Reflect(look, normal));
}

void Launch(int slot, int kind) {
    Player& player = WorldPlayer();
    Point3D vel;
    Hear(slot);
    AddMissile(player.position, Scale(vel, player.lookDir, 1.3), kLauncherLife, kind, Point3D(0, 1, 0));
}

} // namespace

void SetStartingAmmo() {
    ActorsState& actors = WorldActors();
    actors.ammo[0] = 20;
    actors.ammo[1] = 50;
    actors.ammo[2] = 5;
    actors.ammo[3] = 35;
}

void ResetWeapons() {
    ActorsState& actors = WorldActors();
    actors.curWeapon = 0;
    for (int& ticks : actors.cooldown)
        ticks = 0;
    actors.fireHeld = false;
    actors.fireLatched = false;
    SetStartingAmmo();
}

void SelectWeapon(int key) {
    if (key < 1 || key > kWeaponCount) return;
    WorldActors().curWeapon = key - 1;
    Hear(kSlotGoods);
}

void FireButtonDown(RulesVersion rules) {
    ActorsState& actors = WorldActors();
    if (actors.ammo[actors.curWeapon] <= 0) {
        Hear(kSlotEmpty);
    } else if (WorldPlayer().health <= 0) {
        Hear(kSlotDead);
    } else {
        actors.fireHeld = true;
        if (rules >= RulesVersion::QuickFire) actors.fireLatched = true;
    }
}

void FireButtonUp() {
    WorldActors().fireHeld = false;
}

void WeaponTick() {
    ActorsState& actors = WorldActors();
    const int w = actors.curWeapon;
    // A press since the last tick holds the button for this one: a click between two ticks fires once.
    const bool held = actors.fireHeld || actors.fireLatched;
    actors.fireLatched = false;
    if (actors.cooldown[w] < reloadTicks[w]) {
        actors.cooldown[w] += 1;
    } else if (held && actors.ammo[w] > 0) {
        actors.cooldown[w] = 0;
        FireWeapon();
    }
}

void FireWeapon() {
    ActorsState& actors = WorldActors();
    const int w = actors.curWeapon;
    actors.ammo[w] -= 1;
    actors.cooldown[w] = 0;
    switch (w) {
    case kBeam: FireBeam(); break;
    case kBoltGun: FireBolt(); break;
    case kRocketLauncher: Launch(kSlotRocket, kMissileRocket); break;
    case kGrenadeLauncher: Launch(kSlotPlastic, kMissileGrenade); break;
    default: break;
    }
}

} // namespace game
