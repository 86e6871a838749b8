// Input for the headless game: events as the window system would deliver them, and the set-up
// actions that put the game where a test or a scenario wants it.
#pragma once

#include "app/posted_input.h"
#include "record/set_up.h"

namespace headless {

// Queues an event for the game's event loop.
using game::PostInput;
// A key going down or up.
void PressKey(game::Key key, bool down);

// The set-up actions, on the game's world.
using game::AlarmEveryMonster;
using game::PlacePlayer;
using game::WalkOntoNearestPickup;

} // namespace headless
