// Everything drawn over the 3D view, 1024 square units high with y up, and the 3D monster pointer.
#pragma once

namespace game {

// The overlay's width in its own units: its height is always 1024 units, and a unit is square.
float OverlayWidth();

// Enter and leave the overlay projection (depth test off while inside).
void Begin2D();
void End2D();
// texture is an OpenGL texture name; tiled in squares of the shorter side while textureMode is non-zero.
void DrawQuad2D(float x1, float y1, float x2, float y2, int texture);
void DrawQuadUV2D(float x1, float y1, float x2, float y2, float s1, float t1, float s2, float t2, int texture);
// value in square digit cells of the given size, left-aligned at x; shown clamped to 0 to 99999.
void DrawNumber(int x, int y, int size, int value);
// Crosshair, energy bar and pause picture; nothing while the HUD is hidden. Drawing the pause picture
// completes a requested pause (pauseState 1 becomes 2).
void DrawHud();

// The status overlays, drawn whether the HUD is shown or not, in this order: the red hurt and death tint
// (dead, with the line that R brings a new arena), the blue tint of overdrawn energy, the health number and
// the current weapon's ammunition.
void DrawHurtTint();
void DrawEnergyTint();
void DrawHealth();
void DrawAmmo();

// In 3D: the arrow from one unit above the eye toward the monster at the list's cursor (the first one,
// right after the monsters were drawn). Nothing while there is no monster.
void DrawMonsterPointer();

} // namespace game
