// The sound device, the bank of 23 numbered sound slots and the two ways of playing them.
#pragma once

#include "sound/remsnd.h"

namespace game {

constexpr int kSoundSlotCount = 23;

// Slot numbers the game plays by name.
constexpr int kSlotFirstShoot = 0;   // 0 to 4, one at random
constexpr int kSlotEmpty = 5;
constexpr int kSlotBigBlast = 6;
constexpr int kSlotBolt = 7;
constexpr int kSlotRocket = 8;
constexpr int kSlotGoods = 9;
constexpr int kSlotDead = 10;
constexpr int kSlotMonsterDeath = 11;
constexpr int kSlotFirstHurt = 12;   // 12 to 14, one at random
constexpr int kSlotPlastic = 15;
constexpr int kSlotFirstMonsterHit = 16;  // 16 to 20, one at random
constexpr int kSlotBlast = 21;
constexpr int kSlotMissileEnd = 22;

extern remSnd sounds[kSoundSlotCount];
// Never opened: the X key asks it to play, which sounds nothing.
extern remSnd spareSound;

// Opens the default device, makes its context current and sets the fixed listener at the volume set.
bool InitSound();
// The listener's gain from 0 (silent) to 1, taken when the sound starts.
void SetSoundVolume(double volume);
// True when the device reports no error; otherwise shows the error in a warning box.
bool CheckALCError();
bool CheckALError();

// The game's path text of a slot's file ("Sound\\Shoot1.wav" for slot 0).
const char* SoundSlotPath(int slot);
// Opens every slot in slot order, without looping or streaming. A slot that fails stays silent.
void OpenSoundBank();
// Silences every slot and puts its source back as OpenSoundBank left it; the loaded sounds stay.
void ResetSoundBank();

// Plays the slot at the listener: no direction, no distance.
void PlaySlot(int slot);
// Plays the slot at a world position, placed relative to the player's eye and heading, at gain 0.5.
void PlaySlotAt(int slot, double x, double y, double z);

// Releases the sources, the cached buffers, the context and the device. Does nothing without a
// device, and nothing the second time.
void ShutdownSound();

} // namespace game
