// One ball monster: moving, steering, thinking and being hit.
#include "collision/collision.h"
#include "effects/effects.h"
#include "math/intersect.h"
#include "math/random.h"
#include "math/saturate.h"
#include "actors/monsters.h"
#include "player/player.h"
#include "player/hearing.h"
#include "actors/missiles.h"
#include "actors/actors_state.h"
#include "scene/scene.h"

namespace game {

namespace {

// Against the 0.9 drag in Move, a free fall levels off at 0.4 per tick, where 0.9 * 0.4 + 0.04 =
// 0.4.
constexpr double kWalkerGravity = 0.04;
constexpr double kArmouredPush = 0.1;
constexpr double kSightRangeSq = 3600; // 60 units
constexpr double kDrawRange = 70;
// Unit vector from a to b; a zero distance is guarded.
Point3D UnitFromTo(const Point3D& a, const Point3D& b) {
    Point3D d;
    Sub(d, b, a);
    return Divide(d, d, NonZero(Distance(a, b)));
}

// The missile type of a shooter: kind mod 4 with the sign of kind.
int MissileType(int kind) { return kind % 4; }

} // namespace

// A negative type would index before the table, so Think tests kind >= 0 first.
int ShotIntervalOf(int missileType) {
    return missileType < 3 ? kShotIntervals[missileType] : kGrenadeShotInterval;
}

void BallMonster::Move(ForwardList<Mesh*>& scenes) {
    Point3D offset;
    // Arriving thinks at once, in addition to the random draws of SpawnStep, so a new target need
    // not wait for one.
    if (LengthSq(Sub(offset, pos, target)) < 1) Think();
    if (wait <= 0) Steer();
    const double g = flies ? 0 : kWalkerGravity;
    Point3D v(0.9 * vel.x, 0.9 * vel.y - g, 0.9 * vel.z);
    const double s = LengthSq(v);
    // A speed of 2 gives s = 4 and leaves 0.5.
    if (s > 1) Divide(v, v, s); // by the squared length: a fast ball ends slower than one unit per tick
    SphereSlide(scenes, pos, v, 1.0);
    vel = v;
    Add(pos, pos, v);
}

void BallMonster::Steer() {
    ActorsState& actors = WorldActors();
    const double keptVy = vel.y;
    if (Armoured()) {
        Point3D push;
        Add(vel, vel, Scale(push, UnitFromTo(pos, target), kArmouredPush));
    } else {
        const double m = chasing ? 0.8 : 0;
        if (kind >= 0) {
            // 0.1 when idle, 0.3 when chasing. Vertical speed counts too, so a walker falling
            // faster than this does not steer.
            const double limit = (m / 2 + 0.2) * 0.5;
            if (LengthSq(vel) > limit * limit) return;
        }
        const double accel = (m + 0.2 - 0.1 * flies) * 0.02;
        // Chasers hang back until enough of them are near the player.
        const bool keepAway = chasing && actors.swarmPressure < actors.monsterQuota;
        const Point3D dir = keepAway ? UnitFromTo(target, pos) : UnitFromTo(pos, target);
        Point3D step;
        Add(vel, vel, Scale(step, dir, accel));
    }
    // Gravity and hits alone set a walker's vertical speed; without this it would climb towards a
    // target above it.
    if (!flies) vel.y = keptVy;
}

void BallMonster::Think() {
    Player& player = WorldPlayer();
    ActorsState& actors = WorldActors();
    if (wait > 0) {
        // Counts calls of Think, not ticks.
        wait -= 1;
        return;
    }
    thinks += 1;
    if (actors.alarm != 0) {
        target = player.position;
        chasing = 1;
    }
    Point3D hit, normal;
    if (DistanceSq(pos, player.position) < kSightRangeSq &&
        !SegmentQuery(WorldScene().sceneList, pos, player.position, hit, normal, false, false)) {
        target = player.position;
        // The target must be set before this, as the shot aims at it; firing also resets thinks to
        // 0.
        if (kind >= 0 && thinks >= ShotIntervalOf(MissileType(kind))) FireMonsterMissile(*this);
        chasing = 1;
        actors.alarm = SaturatingAdd(actors.alarm, 1);
        return;
    }
    // With the quota reached, or in armour, a chaser that lost sight keeps heading for the last
    // known position and gives up only on arriving there.
    if (chasing && (actors.swarmPressure >= actors.monsterQuota || Armoured())) {
        if (PointInCube(pos, 1, target, flies != 0)) chasing = 0;
        return;
    }
    const double dx = NextRandom() % 100 - 50;
    const double dy = NextRandom() % 100 - 50;
    const double dz = NextRandom() % 100 - 50;
    target = Point3D(pos.x + dx, pos.y + dy, pos.z + dz);
}

void BallMonster::UpdateNear() {
    near = CubesOverlap(WorldPlayer().position, 1, pos, 100) ? 1 : 0;
}

void BallMonster::Hit(const Point3D& push, int damage) {
    Add(vel, vel, push);
    // Replaces the vertical part of the push just added.
    vel.y = flies ? -0.12 : 0.12;
    if (Armoured()) {
        // A hit of 20 costs 4, and even a blast amount of 0 costs 2. Armour also skips the pause.
        health -= damage / 10 + 2;
    } else {
        health -= damage;
        wait = 5;
    }
    // Only the sound happens here; ContactStep later explodes and removes the monster.
    if (health <= 0) HearAt(kSlotMonsterDeath, pos);
    if (health < 80) flies = 0; // a wounded flier drops
}

bool BallMonster::InDrawRange() const {
    return CubesOverlap(pos, 1, WorldPlayer().position, kDrawRange);
}

DeathMesh DeathMeshOf(int kind, int flies) {
    const int b = (flies + 5) * 3;
    // Kind -1 as a walker has b = 15: mesh (255 + 15) % 256 = 14, trail -1 + 15 = 14.
    return {((kind & 0xFF) + b) % 256, (MissileType(kind) + b) % 256};
}

} // namespace game
