// The player's four weapons: selection, the fire button, the reload step and firing.
#pragma once

namespace game {

constexpr int kWeaponCount = 4;

extern const int reloadTicks[kWeaponCount]; // reload interval per weapon: 20, 3, 60, 10

// The ammunition the player starts with: 20, 50, 5 and 35.
void SetStartingAmmo();
// The weapons as a new game holds them: the beam selected, nothing fired yet, the starting ammunition.
void ResetWeapons();
// key 1 to 4 selects weapon key - 1.
void SelectWeapon(int key);
void FireButtonDown();
void FireButtonUp();
// Once per tick, after the player's physics.
void WeaponTick();
void FireWeapon();

} // namespace game
