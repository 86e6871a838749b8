// The player as the listener of every cue placed in the world.
#include "player/hearing.h"

#include "player/player.h"

namespace game {

void Hear(int slot) { Cue(slot); }

void HearAt(int slot, const Point3D& at) {
    CueAt(slot, at, WorldPlayer().position, WorldPlayer().yaw);
}

} // namespace game
