// Test seams of the sound: what the sound library was told, read back.
#pragma once

namespace game {

// The listener's gain as the sound library has it (the volume asked for while no device is open).
double SoundVolumeInUse();

} // namespace game
