// The texture bank: sixteen BMP files in numbered slots, loaded once while GL is set up.
#pragma once

#include <vector>

#include "scene/texture_slots.h"

namespace game {

struct BmpImage;

// Loads every slot in order; a missing, unreadable or non-power-of-two file ends the start-up, except
// for the death picture's line, which is then left out with one line on stderr.
void LoadTextures();
// The RGBA pixels handed to GL for a slot: black keyed out (11, 13), alpha from red (14, 15), or opaque.
std::vector<unsigned char> ExpandTexturePixels(int slot, const BmpImage& image);

} // namespace game
