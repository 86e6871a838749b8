// Gamepads, inside the platform: what SDL's game-controller events become for the game.
#pragma once

#include <deque>

#include "input/bindings.h"
#include "input/event.h"
#include "platform/platform.h"

union SDL_Event;

namespace game {

// Opens the game-controller support and the first pad there is; without it the game plays on without pads.
void StartGamepads();
void StopGamepads();
// A pad's event (plugged in or out, a stick, a trigger, a button) into the game's events, queued in out
// through the router (its buttons to the options panel as the menu input says); false for an event that is
// not a pad's.
bool TranslateGamepadEvent(const SDL_Event& ev, InputRouter& router, MenuInput menu, std::deque<Event>& out);
// The right stick's speed: 1 turns as fast as 20 pixels of mouse motion a tick at full tilt.
void SetGamepadLookSpeed(double speed);
// The right stick's turn since it was last taken, as mouse motion in whole pixels (the parts of a pixel
// wait for the next); `take` hands it over, otherwise it is only looked at.
void GamepadLookMotion(bool take, int& dx, int& dy);

} // namespace game
