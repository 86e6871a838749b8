// The fixed OpenGL state set once at start, and the projection set on every size message.
#pragma once

namespace game {

void InitGLState();
void ResizeView(int width, int height);
// The drawable's size as the last ResizeView set it, in pixels.
int ViewWidth();
int ViewHeight();

} // namespace game
