// What the player hears: sounds at the player, and sounds placed in the world as heard from the player's
// eye and heading at that moment.
#pragma once

#include "cues/cues.h"
#include "math/point3d.h"

namespace game {

void Hear(int slot);
void HearAt(int slot, const Point3D& at);

} // namespace game
