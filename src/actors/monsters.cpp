// The monster list and the monster-wide state: the update, contact and spawn steps, drawing, beam hits.
#include "actors/monsters.h"

#include <utility>
#include "actors/actors_state.h"
#include "actors/separation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "effects/effects.h"
#include "math/intersect.h"
#include "math/random.h"
#include "math/saturate.h"
#include "player/player.h"
#include "scene/scene.h"

namespace game {

// The monsters, missiles, pickups and weapons of the world this thread runs.
static thread_local ActorsState* boundActors = nullptr;

ActorsState& WorldActors() {
    return *boundActors;
}
ActorsState* BindActors(ActorsState* actors) {
    return std::exchange(boundActors, actors);
}

namespace {

constexpr int kContactDamage = 4;
constexpr int kContactWait = 3;
constexpr int kSpawnWhenFewerThan = 20;

bool Finite(const Point3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A random sideways speed from -0.5 to 0.495.
double RandomBounce() { return (NextRandom() % 200 - 100) / 100.0 * 0.5; }

void Explode(const BallMonster& m) {
    const DeathMesh effect = DeathMeshOf(m.kind, m.flies);
    StartMeshEffect(m.pos, SafeDirection(m.vel), effect.mesh, effect.trail);
}

void TouchPlayer(BallMonster& m) {
    Player& player = WorldPlayer();
    if (m.kind < kArmouredKind) m.wait = kContactWait;
    Point3D away;
    Sub(away, player.position, m.pos);
    HurtPlayer(Divide(away, away, NonZero(Distance(m.pos, player.position))), kContactDamage);
    m.vel.x = RandomBounce();
    m.vel.y = 0.5;
    m.vel.z = RandomBounce();
}

} // namespace

// Near monsters that overlap push apart (velocities replaced, later pairs win), then near ones move.
void MonsterList::Update() {
    if (count == 0) return;
    if (count >= 2) SeparateNearMonsters(*this, WorldActors().separation);
    ForwardList<Mesh*>& scenes = WorldScene().sceneList;
    walk([&scenes](BallMonster& m) {
        if (m.near) m.Move(scenes);
    });
}

void MonsterList::ContactStep() {
    walk([this](BallMonster& m) {
        if (m.health <= 0) {
            Explode(m);
            removeCurrent();
            return;
        }
        if (CubesOverlap(m.pos, 1, WorldPlayer().position, 1)) TouchPlayer(m);
    });
}

void MonsterList::SpawnStep() {
    if (WorldActors().spawnCredits != 0 && count < kSpawnWhenFewerThan) SpawnMonsters();
    if (count == 0) return;
    WorldActors().nearCount = 0;
    walk([](BallMonster& m) {
        if (NextRandom() % 3 != 0) return;
        m.UpdateNear();
        if (!m.near) return;
        WorldActors().nearCount += 1;
        m.Think();
    });
    if (WorldActors().nearCount >= WorldActors().monsterQuota) {
        WorldActors().swarmPressure =
            SaturatingAdd(WorldActors().swarmPressure, WorldActors().nearCount / 5 + 1);
    } else if (WorldActors().swarmPressure != 0) {
        WorldActors().swarmPressure -= 1;
    }
    if (WorldActors().alarm != 0) WorldActors().alarm -= 1;
}

LinkedNode<BallMonster>* MonsterList::BeamHit(const Point3D& start, const Point3D& end) {
    LinkedNode<BallMonster>* nearest = nullptr;
    double best = 0;
    // A centre outside the segment's box grown a little beyond 1.0 is farther than 1.0 from the segment
    // whatever the rounding, so it is passed over without the distance. A segment that is not finite has no
    // such box, and a centre with a coordinate that is not a number is always measured.
    const bool boxed = Finite(start) && Finite(end);
    const double reach = 1.0 + 1e-3, far = std::numeric_limits<double>::infinity();
    const Point3D lo = boxed ? Point3D(std::min(start.x, end.x) - reach, std::min(start.y, end.y) - reach,
                                       std::min(start.z, end.z) - reach)
                             : Point3D(-far, -far, -far);
    const Point3D hi = boxed ? Point3D(std::max(start.x, end.x) + reach, std::max(start.y, end.y) + reach,
                                       std::max(start.z, end.z) + reach)
                             : Point3D(far, far, far);
    walk([&](BallMonster& m) {
        const Point3D& p = m.pos;
        const bool outside = p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y || p.z < lo.z || p.z > hi.z;
        if (outside && !std::isnan(p.x + p.y + p.z)) return;
        if (PointSegmentDistance(m.pos, start, end) > 1.0) return;
        const double d = DistanceSq(m.pos, start);
        if (nearest && d >= best) return; // a tie keeps the earlier monster
        nearest = cursor;
        best = d;
    });
    return nearest;
}

void ClearMonsters() {
    ActorsState& actors = WorldActors();
    actors.monsters.clear();
    actors.alarm = actors.swarmPressure = actors.nearCount = actors.spawnCredits = actors.wave = 0;
    actors.monsterQuota = kStartMonsterQuota;
}

} // namespace game
