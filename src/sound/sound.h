// The sound device, the bank of 23 numbered sound slots and the two ways of playing them.
#pragma once

#include <vector>

#include "cues/cues.h"
#include "math/point3d.h"
#include "sound/remsnd.h"

namespace game {

extern Sound sounds[kSoundSlotCount];
// Never opened: the X key asks it to play, which sounds nothing.
extern Sound spareSound;

// Opens the default device, makes its context current and sets the fixed listener at the volume set.
bool InitSound();
// The listener's gain from 0 (silent) to 1, taken when the sound starts.
void SetSoundVolume(double volume);
// True when the device reports no error; otherwise shows the error in a warning box.
bool CheckALCError();
bool CheckALError();

// Opens every slot in slot order, without looping or streaming. A slot that fails stays silent.
void OpenSoundBank();
// Silences every slot and puts its source back as OpenSoundBank left it; the loaded sounds stay.
void ResetSoundBank();

// Where sounds are heard from: a position in the world and the heading there (yaw, radians).
struct Listener {
    Point3D position;
    double yaw = 0;
};

// Plays the slot at the listener: no direction, no distance.
void PlaySlot(int slot);
// Plays the slot at a world position, placed relative to the listener's position and heading, at gain 0.5.
void PlaySlotAt(int slot, double x, double y, double z, const Listener& listener);
// Plays every cue in order, each as heard from where its listener was.
void PlayCues(const std::vector<SoundCue>& cues);

// Releases the sources, the cached buffers, the context and the device. Does nothing without a
// device, and nothing the second time.
void ShutdownSound();

} // namespace game
