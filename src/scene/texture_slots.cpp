// The texture bank's names, filled by the renderer's start-up and stamped on faces by the builders.
#include "scene/texture_slots.h"

namespace game {

int textures[kBankSlots];

} // namespace game
