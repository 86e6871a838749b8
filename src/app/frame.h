// Drawing one frame: camera, world, actors, overlays, in the order the tick depends on.
#pragma once

namespace game {

void RenderFrame();
void DrawFrame();

} // namespace game
