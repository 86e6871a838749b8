// The game's 23 sound effects, made by the synthesizer.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

struct SoundFile {
    std::string name;             // file name in the Sound folder, spelled as the game asks for it
    std::vector<float> samples;   // mono, -1 .. 1, peak normalised
};

constexpr int kSoundSlots = 23;

// The sound of one slot (0 to kSoundSlots - 1): each is made on its own, from its own noise seeds.
SoundFile MakeSound(int slot);
// All sounds in slot order.
std::vector<SoundFile> MakeSounds();

} // namespace assetgen
