// The texture bank: fifteen BMP files in numbered slots, loaded once while GL is set up.
#pragma once

#include <vector>

#include "scene/texture_slots.h"

namespace game {

struct BmpImage;

// Loads every slot in order; a missing, unreadable or non-power-of-two file ends the start-up.
void LoadTextures();
// The RGBA pixels handed to GL for a slot: black keyed out (11, 13), alpha from red (14), or opaque.
std::vector<unsigned char> ExpandTexturePixels(int slot, const BmpImage& image);

} // namespace game
