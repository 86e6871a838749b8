// Ball monsters: the monster record, the monster list and its per-tick steps, waves and spawning.
// The monsters and the weapons are peers that call each other: a monster fires its missiles and each wave
// places pickups; missiles, the beam and blasts hurt monsters, and the wave key brings the next wave.
#pragma once

#include <cstdint>

#include "containers/list.h"
#include "math/point3d.h"
#include "scene/scene.h"

namespace game {

constexpr int kArmouredKind = 256; // this kind and above wear armour

// One monster, a ball of radius 1 that rolls (walker) or floats (flier).
struct BallMonster {
    Point3D pos;
    Point3D target; // the point it steers to, or away from
    Point3D vel;    // per tick
    int health = 100;
    int wait = 1;   // ticks of pause
    int kind = 0;   // -1 plain; 0 and above shoots missile type kind mod 4; 256 and above also armoured
    int thinks = 0; // thinking steps since the last shot
    int flies = 0;  // 1 flier, 0 walker
    int near = 0;   // within the near box at the last sample; only near monsters move
    int chasing = 0;
    // Which monster this is, for drawing between ticks: unique in its arena, never read by the game.
    std::uint32_t id = 0;

    void Move(ForwardList<Mesh*>& scenes);
    void Steer();
    void Think();
    void UpdateNear();
    // Within the drawing cube around the player: only these are shown.
    bool InDrawRange() const;
    bool Armoured() const { return kind >= kArmouredKind; }
    void Hit(const Point3D& push, int damage);
};

class MonsterList : public LinkedList<BallMonster> {
  public:
    void Update();
    void ContactStep();
    void SpawnStep();
    // The monster nearest to start among those within 1.0 of the segment, or null.
    LinkedNode<BallMonster>* BeamHit(const Point3D& start, const Point3D& end);
};

constexpr int kMonsterCap = 1000;

// Thinking steps between shots for missile types 0, 1, 2.
constexpr int kShotIntervals[3] = {1, 1, 5};
// Thinking steps between grenades (missile type 3). About 8 spawn-step thoughts of a near monster
// (one in three every tenth tick) last longer than a grenade's 150-tick fuse: one live grenade per thrower.
constexpr int kGrenadeShotInterval = 8;
constexpr int kStartMonsterQuota = 40; // the quota before the first timer event

// Thinking steps a shooter of the given missile type (0 to 3) needs between shots.
int ShotIntervalOf(int missileType);
// The two mesh parameters of a dying monster's exploding-mesh effect.
struct DeathMesh {
    int mesh;
    int trail;
};
DeathMesh DeathMeshOf(int kind, int flies);

Point3D SpawnPoint();
// Appends a monster, or owes a credit when the list is full.
void AddMonster(const Point3D& pos, int flies, int kind);
void SpawnMonsters();
void PopulateWave();
// No monster, and the counters as a new arena starts with them.
void ClearMonsters();

} // namespace game
