// The game's reset between arenas: what a new arena after a death clears and what it puts back as a new
// game has it. Tests build their clean world with the same two steps.
#pragma once

namespace game {

// Everything the last arena left: its world (the scenes, their pooled normals and the index over them),
// its actors (the monsters and their counters, the pickups, the missiles, the effects), the builders'
// settings and its sounds.
void ClearArena();

// The player, the weapons, the tick count and the pause as a new game starts with them. The HUD and
// pointer toggles and the keys held down stay: they are the player's own choices and hands.
void ResetPlayer();

} // namespace game
