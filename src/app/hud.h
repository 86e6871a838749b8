// Everything drawn over the 3D view, in a 1280 x 1024 projection with y up, and the 3D monster pointer.
#pragma once

namespace game {

// Enter and leave the overlay projection (depth test off while inside).
void Begin2D();
void End2D();
// texture is an OpenGL texture name; tiled in squares of the shorter side while textureMode is non-zero.
void DrawQuad2D(float x1, float y1, float x2, float y2, int texture);
void DrawQuadUV2D(float x1, float y1, float x2, float y2, float s1, float t1, float s2, float t2, int texture);
// value from 0 to 99999 in square digit cells of the given size, left-aligned at x.
void DrawNumber(int x, int y, int size, int value);
// Crosshair, energy bar and pause picture; nothing while the HUD is hidden.
void DrawHud();

// The status overlays, drawn whether the HUD is shown or not, in this order.
void DrawHurtTint();
void DrawEnergyTint();
void DrawHealth();
void DrawAmmo();

// The arrow toward the first monster, one unit above the eye.
void DrawMonsterPointer();

} // namespace game
