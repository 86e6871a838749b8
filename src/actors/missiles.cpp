// Missiles: their flight, hits and ends, the blast of rockets and grenades, and the monsters' shots.
#include "actors/missiles.h"

#include <cmath>

#include "collision/collision.h"
#include "effects/effects.h"
#include "math/intersect.h"
#include "math/random.h"
#include "actors/monsters.h"
#include "player/player.h"
#include "player/hearing.h"
#include "actors/actors_state.h"
#include "scene/scene.h"

namespace game {

namespace {

constexpr int kBolt = kMissileBolt;
constexpr int kRocket = kMissileRocket;
constexpr int kGrenade = kMissileGrenade;
constexpr int kRocketBlastRadius = 13;
constexpr int kGrenadeBlastRadius = 6;
constexpr int kBoltSpentMesh = 9;
constexpr int kBoltHitMesh = 0;
constexpr int kRocketBlastMesh = 20;
constexpr int kGrenadeBlastMesh = 14;
constexpr int kSmokeTicks = 60;
constexpr int kMissileHitDamage = 20;
constexpr int kMissilePlayerDamage = 4;

Point3D Up() { return Point3D(0, 1, 0); }

// a + b * s
Point3D AddScaled(const Point3D& a, const Point3D& b, double s) {
    Point3D out;
    return Add(out, a, Scale(out, b, s));
}

// v mirrored at the plane with unit normal n.
Point3D Reflect(const Point3D& v, const Point3D& n) { return AddScaled(v, n, -2 * Dot(n, v)); }

// A spent missile ran out of life (or, for a rocket, met a surface); a hit one met a monster or the player.
void EndMissile(const Missile& m, bool hit) {
    switch (m.kind) {
    case kBolt: StartMeshEffect(m.pos, m.facing, hit ? kBoltHitMesh : kBoltSpentMesh, 0); break;
    case kRocket: Blast(m.pos, m.facing, kRocketBlastRadius); break;
    case kGrenade: Blast(m.pos, Up(), kGrenadeBlastRadius); break;
    default: break;
    }
}

// Shows, flies and tests one missile; false once it has ended (the caller removes it).
bool StepMissile(Missile& m, std::vector<Missile>* shown) {
    Player& player = WorldPlayer();
    m.Spin();
    if (shown) shown->push_back(m);
    if (!m.Advance()) {
        EndMissile(m, false);
        return false;
    }
    Point3D ahead;
    Add(ahead, m.pos, m.vel);
    if (LinkedNode<BallMonster>* hit = WorldActors().monsters.BeamHit(m.pos, ahead)) {
        Point3D push, toTarget;
        hit->data.Hit(Scale(push, m.vel, 0.3), kMissileHitDamage);
        m.facing = SafeDirection(Sub(toTarget, hit->data.pos, m.pos));
        EndMissile(m, true);
        return false;
    }
    if (PointSegmentDistance(player.position, m.pos, ahead) <= 1.0) {
        Point3D push, toPlayer;
        HurtPlayer(Scale(push, m.vel, 0.4), kMissilePlayerDamage);
        m.facing = SafeDirection(Sub(toPlayer, player.position, m.pos));
        EndMissile(m, true);
        return false;
    }
    return true;
}

// The amount a blast deals at distance d: falls off linearly with distance; never below 0, so a target
// just out of reach is pushed but not healed.
int BlastAmount(double reach, double d, double R, int strength) {
    const int amount = static_cast<int>((reach - d / R) * strength);
    return amount > 0 ? amount : 0;
}

// The push of a blast on a target at `at`, growing as the target gets farther from the centre.
Point3D BlastPush(const Point3D& at, const Point3D& centre, double k, double d) {
    Point3D push;
    return Divide(push, Sub(push, at, centre), k - d);
}

// Half the distance, to the nearest whole tick (halves to even).
int BoltLife(double distance) { return static_cast<int>(std::nearbyint(distance / 2)); }

// Three draws, x then y then z: each ((r mod 100) / 50 - 1) * a, in [-a, a).
Point3D AimError(double a) {
    const int r1 = NextRandom();
    const int r2 = NextRandom();
    const int r3 = NextRandom();
    return Point3D(((r1 % 100) / 50.0 - 1) * a, ((r2 % 100) / 50.0 - 1) * a, ((r3 % 100) / 50.0 - 1) * a);
}

// A monster's rocket or grenade: 1.3 along the aim, lifted by up to a third of a unit per tick.
void AddLobbedMissile(const Point3D& from, const Point3D& aim, int life, int kind) {
    const int r = NextRandom();
    Point3D vel;
    Scale(vel, aim, 1.3);
    vel.y += (r % 100) / 300.0;
    AddMissile(AddScaled(from, aim, 1), vel, life, kind, Up());
}

} // namespace

void AddMissile(const Point3D& pos, const Point3D& vel, int life, int kind, const Point3D& facing) {
    ActorsState& actors = WorldActors();
    actors.missiles.add(Missile{pos, vel, facing, life, kind, actors.nextId++});
}

void FlyMissiles(std::vector<Missile>* shown) {
    // A missile that ends is removed and the step goes on at once with the one the cursor then holds: the
    // missile before it (shown and flown a second time), or the new first one.
    WorldActors().missiles.walk([shown](Missile&) {
        while (WorldActors().missiles.count != 0) {
            if (StepMissile(WorldActors().missiles.cursor->data, shown)) return;
            WorldActors().missiles.removeCurrent();
        }
    });
}

void Missile::Spin() {
    if (kind == kGrenade) RotateAboutPivot(facing, 0.5, 0.5, Point3D());
}

bool Missile::Advance() {
    life -= 1;
    if (life <= 0) {
        HearAt(kSlotMissileEnd, pos);
        return false;
    }
    if (kind == kBolt) {
        Add(pos, pos, vel);
        return true;
    }
    if (kind == kRocket) {
        const int d1 = NextRandom();
        const int d2 = NextRandom();
        const int d3 = NextRandom();
        const Point3D offset(((d1 % 20) - 10) / 20.0, ((d2 % 20) - 10) / 20.0, ((d3 % 20) - 10) / 20.0);
        Point3D behind;
        Sub(behind, pos, vel);
        AddFlash(Add(behind, behind, offset), 1, kSmokeTicks);
    }
    vel.y -= kind * 0.04 * 0.25;
    Point3D hit, ahead;
    if (!SegmentQuery(WorldScene().sceneList, pos, Add(ahead, pos, vel), hit, facing, true, true)) {
        pos = ahead;
        return true;
    }
    if (kind != kGrenade) return false;
    // Mirrored at the surface and damped by 1 / (1 + |vel|^2 / 8); the grenade waits here this tick.
    const double g = LengthSq(vel) * 0.125 + 1;
    Divide(vel, Reflect(vel, facing), g);
    HearAt(kSlotPlastic, pos);
    return true;
}

void Blast(const Point3D& pos, const Point3D& dir, int radius) {
    Player& player = WorldPlayer();
    const double R = radius;
    int strength;
    if (radius == kRocketBlastRadius) {
        StartMeshEffect(pos, dir, kRocketBlastMesh, 0);
        HearAt(kSlotBigBlast, pos);
        strength = 90;
    } else {
        StartMeshEffect(pos, dir, kGrenadeBlastMesh, kGrenadeBlastMesh);
        HearAt(kSlotBlast, pos);
        strength = 150;
    }
    const double k = R + 0.1 + 1;
    if (SpheresTouch(player.position, 1.0, pos, R)) {
        const double d = Distance(player.position, pos);
        HurtPlayer(BlastPush(player.position, pos, k, d), BlastAmount(1.0, d, R, strength));
    }
    WorldActors().monsters.walk([&](BallMonster& m) {
        if (!CubesOverlap(m.pos, 1.0, pos, R)) return;
        const double d = Distance(m.pos, pos);
        m.Hit(BlastPush(m.pos, pos, k, d), BlastAmount(1.4, d, R, strength));
    });
}

void FireMonsterMissile(BallMonster& monster) {
    monster.thinks = 0;
    Point3D toPlayer, w, aim;
    const double a = Length(Sub(toPlayer, monster.pos, WorldPlayer().position)) * 4 / 60;
    const Point3D err = AimError(a);
    Sub(w, monster.target, monster.pos);
    Add(w, w, err);
    Divide(aim, w, Length(w));
    int slot;
    switch (monster.kind % 4) {
    case 1: {
        const Point3D end = AddScaled(monster.pos, aim, 160);
        Point3D hit = end, n, far; // what the query leaves when there is no world to meet
        SegmentQuery(WorldScene().sceneList, monster.pos, end, hit, n, true, true);
        Scale(far, aim, 2);
        AddMissile(AddScaled(monster.pos, aim, 1), far, BoltLife(Distance(monster.pos, hit)), kBolt, Reflect(aim, n));
        slot = kSlotBolt;
        break;
    }
    case 2:
        AddLobbedMissile(monster.pos, aim, 250, kRocket);
        slot = kSlotRocket;
        break;
    case 3:
        AddLobbedMissile(monster.pos, aim, 150, kGrenade);
        slot = kSlotPlastic;
        break;
    default: return;
    }
    HearAt(slot, monster.pos);
}

} // namespace game
