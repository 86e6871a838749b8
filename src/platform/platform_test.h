// Test seams of the platform: lets tests record message boxes instead of showing them.
#pragma once

#include "input/pad.h"
#include "platform/platform.h"

namespace game {

using MessageBoxHook = void (*)(const char* text, const char* caption, BoxIcon icon);
// While a hook is set, message boxes go to it (after the stderr line) and are not shown.
void PlatformSetMessageBoxHook(MessageBoxHook hook);

// A key of that place pressed or let go, as the keyboard would: the event comes with the next events taken
// (from any thread). False when the window system is not running or the place has no key.
bool PlatformTestKey(Key place, bool down);

// A pad of SDL's own, made in the program, for tests of gamepads: its axes and buttons (input/pad.h) at SDL's
// own game-controller numbers.
// Plugs the pad in; false when SDL cannot make one.
bool PlatformTestAttachPad();
// An axis from -32768 to 32767 (a trigger rests at -32768: SDL maps the whole range onto its travel); a
// button down or up. Their events come with the next events taken.
void PlatformTestSetPadAxis(PadAxis axis, int value);
void PlatformTestSetPadButton(PadButton button, bool down);
void PlatformTestDetachPad();

} // namespace game
