// The player's four weapons: selection, the fire button, the reload step and firing.
#pragma once

#include "actors/rules.h"

namespace game {

constexpr int kWeaponCount = 4;

extern const int reloadTicks[kWeaponCount]; // reload interval per weapon: 20, 3, 60, 10

// The ammunition the player starts with: 20, 50, 5 and 35.
void SetStartingAmmo();
// The weapons as a new game holds them: the beam selected, nothing fired yet, the starting ammunition.
void ResetWeapons();
// key 1 to 4 selects weapon key - 1.
void SelectWeapon(int key);
// The button goes down: held, when the weapon has ammunition and the player lives. By the rules of version 3
// on the press is also kept for the next tick, which fires as if the button were held through it, let go
// before it or not.
void FireButtonDown(RulesVersion rules);
void FireButtonUp();
// Once per tick, after the player's physics: a weapon reloads, or fires while the button is held. The tick
// spends the kept press, fired or not.
void WeaponTick();
void FireWeapon();

} // namespace game
