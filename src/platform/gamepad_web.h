// Gamepads in the page, inside the platform: what the browser's Gamepad API reports becomes the game's
// events through the pad's policy (input/pad.h), as SDL's pad events do on the desktop.
#pragma once

#include <deque>

#include "input/bindings.h"
#include "input/event.h"

namespace game {

// Reads the first pad of the standard layout there is and queues in `out`, through the router, what changed
// since the last reading (a pad plugged in or out, a stick, a trigger, a button).
void SampleWebPads(InputRouter& router, MenuInput menu, std::deque<Event>& out);
// Forgets the pad (nothing is let go: the game is ending).
void StopWebPads();
// The right stick's speed: 1 turns as fast as 20 pixels of mouse motion a tick at full tilt.
void SetWebPadLookSpeed(double speed);
// The right stick's turn since it was last taken, in whole pixels; `take` hands it over.
void WebPadLookMotion(bool take, int& dx, int& dy);

} // namespace game
