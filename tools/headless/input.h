// Input for the headless game: events as the window system would deliver them, and the set-up
// actions that put the game where a test or a scenario wants it.
#pragma once

#include <vector>

#include "app/recorded_input.h"

namespace headless {

// Queues an event for the game's event loop.
using game::PostInput;
// A key going down or up.
void PressKey(game::Key key, bool down);

// The player at (x, y, z), at rest, looking along yaw and pitch (radians).
void PlacePlayer(double x, double y, double z, double yaw, double pitch);
// Puts the player on the nearest pickup of the kind, at rest, so that the next tick collects it.
void WalkOntoNearestPickup(int kind);
// Every monster turns on the player and chases, and the alarm goes up, as a sighting would make it.
void AlarmEveryMonster();

} // namespace headless
