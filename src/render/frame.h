// Drawing one frame from a tick's picture: camera, world, actors, effects, overlays.
#pragma once

#include "world/picture.h"

namespace game {

// Clears, sets light 0 by the last frame's camera, and draws the frame (at the render scale).
void RenderFrame(const TickPicture& picture);
// The camera, then every group in order, then the overlays at the window's full resolution.
void DrawFrame(const TickPicture& picture);

} // namespace game
