// Drawing one frame from a tick's picture: camera, world, actors, effects, overlays.
#pragma once

#include "world/picture.h"

namespace game {

// Where a camera stands and how it is turned.
struct ViewPoint {
    Point3D eye;
    double yaw = 0;
    double pitch = 0;
};
ViewPoint ViewPointOf(const TickPicture& picture);

// Clears, sets light 0 by the last frame's camera, and draws the frame (at the render scale). A tick's frame
// is lit by the camera of the tick before; a frame drawn between ticks names that camera (lightCamera), as
// the frames before it are not the tick before's.
void RenderFrame(const TickPicture& picture, const ViewPoint* lightCamera = nullptr);
// A black frame, before any picture has been drawn (the overlays of a window that has no picture yet).
void ClearFrame();
// The camera, then every group in order, then the overlays at the window's full resolution.
void DrawFrame(const TickPicture& picture);

} // namespace game
