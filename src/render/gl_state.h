// The fixed OpenGL state set once at start, and the projection set on every size message.
#pragma once

#include <string>

namespace game {

// The game's own screen: the display mode it asks for, and the overlays' proportions.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;


// Sets the fixed state and loads the texture bank; the texture fault that ends the start-up, or empty.
std::string InitGLState();
void ResizeView(int width, int height);
// The drawable's size as the last ResizeView set it, in pixels.
int ViewWidth();
int ViewHeight();

} // namespace game
