// The texture bank: sixteen BMP files in numbered slots, loaded once while GL is set up.
#pragma once

#include <string>
#include <vector>

#include "scene/texture_slots.h"

namespace game {

struct BmpImage;

// Loads every slot in order. A missing, unreadable or non-power-of-two file stops the loading: its fault
// is returned, which ends the start-up; only the death picture's line may be missing, and is then left
// out with one line on stderr. Empty when every slot loaded.
std::string LoadTextures();
// Binds slot (slot mod 15); callers pass 0 or more.
void BindTextureSlot(int slot);
// The texture name of a slot of the bank (0 to 15), 0 when it holds none.
int TextureName(int slot);
// The bank's names, for a world whose builders stamp them on its faces.
void CopyTextureNames(int (&names)[kBankSlots]);
// The RGBA pixels handed to GL for a slot: black keyed out (11, 13), alpha from red (14, 15), or opaque.
std::vector<unsigned char> ExpandTexturePixels(int slot, const BmpImage& image);

} // namespace game
