// The weapon state, the selection and fire-button rules, the reload step and firing.
#include "weapons/weapons.h"

#include "sound/sound.h"

namespace game {

int curWeapon = 0;
int ammo[kWeaponCount];
const int reloadTicks[kWeaponCount] = {20, 3, 60, 10};
int cooldown[kWeaponCount];
bool fireHeld = false;

void SetStartingAmmo() {
    ammo[0] = 20;
    ammo[1] = 50;
    ammo[2] = 5;
    ammo[3] = 35;
}

void SelectWeapon(int) { PlaySlot(kSlotGoods); }
void FireButtonDown() {}
void FireButtonUp() {}
void WeaponTick() {}
void FireWeapon() {}

} // namespace game
