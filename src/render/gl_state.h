// The fixed OpenGL state set once at start, and the projection set on every size message.
#pragma once

#include <string>

namespace game {

// The game's own screen: the display mode it asks for, and the overlays' proportions.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

// The vertical field of view in degrees: the range a player may ask for, and the game's own.
constexpr double kMinFieldOfView = 30;
constexpr double kMaxFieldOfView = 100;
constexpr double kDefaultFieldOfView = 45;

// Sets the fixed state and loads the texture bank; the texture fault that ends the start-up, or empty.
std::string InitGLState();
// The viewport over the whole drawable and the projection: the field of view up and down, and the
// drawable's aspect across, so a wider screen sees more at the sides.
void ResizeView(int width, int height);
// The vertical field of view in degrees, held to kMinFieldOfView..kMaxFieldOfView. It may be set before
// any GL context exists; once ResizeView has run, the projection is set again at once.
void SetFieldOfView(double degrees);
double FieldOfView();
// The largest viewport side the driver draws (the smaller of its two largest viewport dimensions).
int LargestViewportSide();
// The drawable's size as the last ResizeView set it, in pixels.
int ViewWidth();
int ViewHeight();

} // namespace game
