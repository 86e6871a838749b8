// The player as the listener of every cue placed in the world.
#include "player/hearing.h"

#include "player/player.h"

namespace game {

void Hear(int slot) { Cue(slot); }

void HearAt(int slot, const Point3D& at) {
    Player& player = WorldPlayer();
    CueAt(slot, at, player.position, player.yaw);
}

} // namespace game
