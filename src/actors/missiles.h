// Bolts, rockets and grenades in flight: the player's and the monsters' shots, what they hit, and the blast
// of rockets and grenades. The monsters' tick calls FireMonsterMissile: the monsters and the weapons are peers
// that call each other (a monster shoots, a missile hurts monsters), not one layer above the other.
#pragma once

#include <cstdint>
#include <vector>

#include "containers/list.h"
#include "math/point3d.h"

namespace game {

struct BallMonster;

constexpr int kMissileBolt = 0;
constexpr int kMissileRocket = 1;
constexpr int kMissileGrenade = 2;

// A flying bolt (kind 0), rocket (1) or grenade (2).
struct Missile {
    Point3D pos;
    Point3D vel;    // displacement per tick
    Point3D facing; // a bolt's reflected aim; for rockets and grenades the normal of the last surface met
    int life = 0;   // ticks left
    int kind = 0;
    // Which missile this is, for drawing between ticks: unique in its arena, never read by the game.
    std::uint32_t id = 0;

    // A grenade spins a little each tick, just before it flies.
    void Spin();
    // One tick of flight; false once the missile is spent.
    bool Advance();
};

void AddMissile(const Point3D& pos, const Point3D& vel, int life, int kind, const Point3D& facing);
// Once a tick: every missile is shown (appended to `shown` as it looks before its flight; null when nothing
// is drawn), flies, and is tested against the monsters and the player.
void FlyMissiles(std::vector<Missile>* shown);
// Area damage of a rocket (radius 13) or a grenade (radius 6) going off at pos.
void Blast(const Point3D& pos, const Point3D& dir, int radius);
// The monster shoots at its target; resets its thinking count.
void FireMonsterMissile(BallMonster& monster);

} // namespace game
