// The pointer on an X11 display, measured against a point of the screen and moved back by exactly what was
// measured: motion that lands between the reading and the move back stays for the next reading, and a
// window that moves or changes size moves nothing. Known only to the platform layer.
#pragma once

#include <SDL.h>

namespace game {
namespace x11_pointer {

// The exit status of a game whose display was lost while it played.
constexpr int kDisplayLostStatus = 4;

// True when the window is on an X11 display, whose pointer this then measures; false elsewhere (Wayland,
// other systems, a build without X11), where SDL's relative mouse mode serves. From then on a lost display
// ends the game with one line and kDisplayLostStatus.
bool Start(SDL_Window* window);
void Stop();
bool Active();
// Whether the pointer has been put somewhere to be measured from (until then every reading is zero).
bool Placed();
// How far the pointer is from the point it is measured from, in pixels; nothing moves.
void Read(int& dx, int& dy);
// Moves the pointer back by that much: it is measured from the same point, and whatever motion came after
// the reading is still there.
void MoveBack(int dx, int dy);
// Puts the pointer at (x, y) in the window (where that is off the screen, in the middle of the window's part on
// the screen), and measures from where it then is.
void Place(int x, int y);
// Where the pointer is on the screen, asked of the X server; false when the pointer is not measured here.
bool ScreenPosition(int& x, int& y);

} // namespace x11_pointer
} // namespace game
