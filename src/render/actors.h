// Drawing what moves, as one tick showed it: the pickups, the monsters, the missiles, the exploding meshes,
// the tracer lines and the flashes.
#pragma once

#include "world/picture.h"

namespace game {

// The pickups within 100 units of the eye and not wholly behind it, each turned onto its surface.
void DrawPickups(const TickPicture& picture);
// Every monster drawn sets the colour, the texture and the ball's normal and coordinates afresh, so what is
// drawn after the monsters sees the state of the last one shown; when the volume left that one out, its
// state is set without drawing.
void DrawMonsters(const TickPicture& picture);
// Every exploding mesh turned to the camera, fading over its life.
void DrawMeshEffects(const TickPicture& picture);
// Bolts as streaks with a glowing tip, rockets as glowing tips, grenades as small spinning balls.
void DrawMissiles(const TickPicture& picture);
// The beam's tracers: white at the far end fading to a clear yellow at the muzzle, and over their life.
void DrawShotLines(const TickPicture& picture);
// Glows and smoke puffs, fading over their life.
void DrawFlashes(const TickPicture& picture);

} // namespace game
