// What a world's actors are at a moment: the monsters and their counters, the missiles in flight, the
// pickups standing and the player's weapons.
#pragma once

#include "actors/missiles.h"
#include "actors/monsters.h"
#include "actors/pickups.h"
#include "actors/separation.h"
#include "actors/weapons.h"
#include "containers/list.h"

namespace game {

struct ActorsState {
    MonsterList monsters;
    int alarm = 0;                         // raised by each sighting, lowered by each spawn step
    int swarmPressure = 0;                 // chasers keep away from the player until it reaches monsterQuota
    int nearCount = 0;                     // monsters found near by the current spawn step
    int monsterQuota = kStartMonsterQuota; // monster count / 5, refreshed by each timer period
    int spawnCredits = 0;                  // monster pairs owed to the arena
    int wave = 0;                          // waves populated so far

    LinkedList<Missile> missiles;
    // One list per kind: 0 health, 1 to weapon 0's ammunition, 2 wave key, 3 to 5 ammunition for weapons
    // 1 to 3.
    PickupList pickups[kPickupKinds];

    int curWeapon = 0;               // selected weapon, 0 to 3
    int ammo[kWeaponCount] = {};     // shots left per weapon
    int cooldown[kWeaponCount] = {}; // ticks since that weapon last fired
    bool fireHeld = false;           // the button is held and firing is allowed
    // A press of the button that no tick has seen yet (rules of version 3 on): the next tick fires as if
    // the button were held. Never in the state's hash: every tick spends it, and so does a paused period.
    bool fireLatched = false;

    SeparationCells separation; // the monster update's scratch

    // The next monster's or missile's id: what follows one moving thing from a tick's picture to the next.
    std::uint32_t nextId = 1;
};

// The actors of the world this thread runs, and binding others (returning the ones bound before).
ActorsState& WorldActors();
ActorsState* BindActors(ActorsState* actors);

} // namespace game
