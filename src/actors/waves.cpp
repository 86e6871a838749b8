// Waves: spawn points, monster creation under the population cap, spawning from credits, the wave recipe.
#include "collision/collision.h"
#include "math/random.h"
#include "actors/monsters.h"
#include "player/player.h"
#include "actors/pickups.h"
#include "actors/actors_state.h"

namespace game {

namespace {

constexpr double kSpawnHeight = 99;
constexpr int kPlainKind = -1;
constexpr int kBoltKind = 1;
constexpr int kRocketKind = 2;
constexpr int kGrenadeKind = 3;
constexpr int kArmouredPlainKind = 300;

// 257 to 356: an armoured shooter of a random missile type.
int RandomArmouredKind() { return NextRandom() % 100 + kArmouredKind + 1; }

// A pickup where a slanted probe from above the arena first meets the world.
Pickup PlacePickup() {
    const double x1 = NextRandom() % 420 - 10;
    const double z1 = NextRandom() % 420 - 10;
    const double x2 = NextRandom() % 400;
    const double z2 = NextRandom() % 400;
    const ProbeResult probe = GroundProbe(Point3D(x2, 150, z2), Point3D(x1, -1, z1));
    Pickup t;
    t.pos = probe.point;
    t.up = probe.normal;
    return t;
}

void AddPickups(int w) {
    const int counts[kPickupKinds] = {2 * w + 14, w + 5, 3, w % 7 == 0 ? w + 20 : w + 10, 3, 10};
    for (int kind = 0; kind < kPickupKinds; ++kind) {
        for (int i = 0; i < counts[kind]; ++i)
            WorldActors().pickups[kind].add(PlacePickup());
    }
}

void AddGroup(int n, int flies, int kind) {
    for (int i = 0; i < n; ++i) AddMonster(SpawnPoint(), flies, kind);
}

void AddWaveMonsters(int w) {
    AddGroup(w % 10 == 0 ? w * 2 + 8 : w + 8, 0, kPlainKind);
    AddGroup((w % 8 == 0 ? 8 : 0) + (w > 5 ? 20 : 0) + 3 * (w / 5) + 2, 1, kPlainKind);
    AddGroup((w > 10 ? 50 : 0) + 3 * w + 10, 0, kBoltKind);
    AddGroup((w % 10 == 5 ? 13 : 0) + 4 * (w / 20) + 2, 1, kBoltKind);
    AddGroup(1, 0, kRocketKind);
    AddGroup(w > 4 ? 1 : 0, 1, kRocketKind);
    AddGroup(1, 0, kGrenadeKind);
    AddGroup(w > 4 ? 1 : 0, 1, kGrenadeKind);
}

// Late waves may bring one armoured monster of each sort, each by its own chance.
void AddLateWaveExtras() {
    if ((NextRandom() & 3) == 3) {
        const Point3D p = SpawnPoint();
        AddMonster(p, NextRandom() & 1, kArmouredPlainKind);
    }
    if ((NextRandom() & 7) == 7) {
        const Point3D p = SpawnPoint();
        const int kind = RandomArmouredKind();
        AddMonster(p, NextRandom() & 1, kind);
    }
}

} // namespace

// High in the arena and far from the player: the distance asked for shrinks by 5 with every try.
Point3D SpawnPoint() {
    double limit = 300;
    Point3D p;
    do {
        limit -= 5;
        const double x = NextRandom() % 390 + 5;
        const double z = NextRandom() % 390 + 5;
        p = Point3D(x, kSpawnHeight, z);
    } while (Distance(p, WorldPlayer().position) < limit);
    return p;
}

void AddMonster(const Point3D& pos, int flies, int kind) {
    ActorsState& actors = WorldActors();
    if (actors.monsters.count >= kMonsterCap) {
        actors.spawnCredits += 1;
        return;
    }
    BallMonster m;
    m.pos = pos;
    m.target = pos;
    m.kind = kind;
    m.flies = flies;
    m.id = actors.nextId++;
    actors.monsters.add(m);
}

// Each credit brings two armoured fliers; one call spends every credit the cap allows.
void SpawnMonsters() {
    ActorsState& actors = WorldActors();
    while (actors.monsters.count < kMonsterCap && actors.spawnCredits != 0) {
        actors.spawnCredits -= 1;
        AddMonster(SpawnPoint(), 1, kArmouredPlainKind);
        const Point3D p = SpawnPoint();
        AddMonster(p, 1, RandomArmouredKind());
    }
}

void PopulateWave() {
    ActorsState& actors = WorldActors();
    const int w = actors.wave;
    AddPickups(w);
    AddWaveMonsters(w);
    if (w > 11) AddLateWaveExtras();
    actors.wave += 1;
}

} // namespace game
