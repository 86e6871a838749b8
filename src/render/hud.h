// Everything drawn over the 3D view, 1024 square units high with y up, and the 3D monster pointer.
#pragma once

#include "world/picture.h"

namespace game {

// The overlay's width in its own units: its height is always 1024 units, and a unit is square.
float OverlayWidth();
// The window pixels that the health and ammunition numbers take along the bottom, and the energy bar along
// the top, of a drawable that many pixels high: what the window's own overlays keep clear of.
int HudNumbersBand(int viewHeight);
int HudBarBand(int viewHeight);

// Enter and leave the overlay projection (depth test off while inside).
void Begin2D();
void End2D();
// How a quad's texture covers it: stretched once across, or tiled in squares of its shorter side.
enum class Tiling { Stretch, Squares };
// texture is an OpenGL texture name.
void DrawQuad2D(float x1, float y1, float x2, float y2, int texture, Tiling tiling);
void DrawQuadUV2D(float x1, float y1, float x2, float y2, float s1, float t1, float s2, float t2, int texture);
// value in square digit cells of the given size, left-aligned at x; shown clamped to 0 to 99999.
void DrawNumber(int x, int y, int size, int value);
// Crosshair, energy bar and, on the tick that completed a pause, the pause picture; nothing while the
// HUD is hidden.
void DrawHud(const Overlay& overlay);

// The status overlays, drawn whether the HUD is shown or not, in this order: the red hurt and death tint
// (dead, with the line that R brings a new arena), the blue tint of overdrawn energy, the health number and
// the current weapon's ammunition.
void DrawHurtTint(const Overlay& overlay);
void DrawEnergyTint(const Overlay& overlay);
void DrawHealth(const Overlay& overlay);
void DrawAmmo(const Overlay& overlay);

// In 3D: the arrow from one unit above the eye toward the first monster of the list. Nothing while there
// is no monster.
void DrawMonsterPointer(const TickPicture& picture);

} // namespace game
