// The monster list and the monster-wide state: the update, contact and spawn steps, drawing, beam hits.
#include "monsters/monsters.h"

#include "effects/effects.h"
#include "math/intersect.h"
#include "math/random.h"
#include "player/player.h"

namespace game {

CMonsters monsters;

int alarm = 0;
int swarmPressure = 0;
int nearCount = 0;
int shotInterval[3] = {1, 1, 5};
int monsterQuota = 40;
int spawnCredits = 0;

namespace {

constexpr int kContactDamage = 4;
constexpr int kContactWait = 3;
constexpr int kSpawnWhenFewerThan = 20;

// A random sideways speed from -0.5 to 0.495.
double RandomBounce() { return (rand() % 200 - 100) / 100.0 * 0.5; }

void Explode(const BallMonster& m) {
    const DeathMesh effect = DeathMeshOf(m.kind, m.flies);
    StartMeshEffect(m.pos, SafeDirection(m.vel), effect.mesh, effect.trail);
}

void TouchPlayer(BallMonster& m) {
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
void CMonsters::Update() {
    if (count == 0) return;
    if (count >= 2) {
        // The inner pass follows the links from A on and leaves the cursor on A for the outer walk.
        walk([this](BallMonster& a) {
            if (!a.near) return;
            for (el2<BallMonster>* node = cursor->next; node; node = node->next) {
                BallMonster& b = node->data;
                if (!b.near || !CubesOverlap(b.pos, 1, a.pos, 1)) continue;
                Sub(a.vel, a.pos, b.pos);
                Divide(a.vel, a.vel, 10);
                Scale(b.vel, a.vel, -1);
            }
        });
    }
    walk([this](BallMonster& m) {
        if (m.near) m.Move(*scenes);
    });
}

void CMonsters::ContactStep() {
    walk([this](BallMonster& m) {
        if (m.health <= 0) {
            Explode(m);
            removeCurrent();
            return;
        }
        if (CubesOverlap(m.pos, 1, player.position, 1)) TouchPlayer(m);
    });
}

void CMonsters::SpawnStep() {
    if (spawnCredits != 0 && count < kSpawnWhenFewerThan) SpawnMonsters();
    if (count == 0) return;
    nearCount = 0;
    walk([](BallMonster& m) {
        if (rand() % 3 != 0) return;
        m.UpdateNear();
        if (!m.near) return;
        nearCount += 1;
        m.Think();
    });
    if (nearCount >= monsterQuota) {
        swarmPressure += nearCount / 5 + 1;
    } else if (swarmPressure != 0) {
        swarmPressure -= 1;
    }
    if (alarm != 0) alarm -= 1;
}

void CMonsters::Draw() {
    walk([](BallMonster& m) { m.Draw(); });
}

el2<BallMonster>* CMonsters::BeamHit(const Point3D& start, const Point3D& end) {
    el2<BallMonster>* nearest = nullptr;
    double best = 0;
    walk([&](BallMonster& m) {
        if (PointSegmentDistance(m.pos, start, end) > 1.0) return;
        const double d = DistanceSq(m.pos, start);
        if (nearest && d >= best) return; // a tie keeps the earlier monster
        nearest = cursor;
        best = d;
    });
    return nearest;
}

} // namespace game
