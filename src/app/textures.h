// The texture bank: fifteen BMP files in numbered slots, loaded once while GL is set up.
#pragma once

#include <vector>

namespace game {

struct BmpImage;

constexpr int kTextureSlots = 15;

extern int textures[kTextureSlots]; // OpenGL texture names of slots 0 to 14

// Loads every slot in order; a missing, unreadable or non-power-of-two file ends the start-up.
void LoadTextures();
// Binds slot (slot mod 15); callers pass 0 or more.
void BindTextureSlot(int slot);
// The RGBA pixels handed to GL for a slot: black keyed out (11, 13), alpha from red (14), or opaque.
std::vector<unsigned char> ExpandTexturePixels(int slot, const BmpImage& image);

} // namespace game
