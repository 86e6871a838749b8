// A world's arenas: the first one built from the start count a program hands it, and a new one after a
// death. The steps are apart so that a program can time each; StartWorld and StartNewArena run them all.
#pragma once

#include "world/world.h"

namespace game {

// The generator from its first state with the count's draws discarded, as every arena's random start has
// it; the count becomes the world's start count.
void RestartArenaRandom(World& world, unsigned startCount);
// The random heightfield.
void BuildWorldTerrain(World& world);
// The walls, platforms and rocks, then the index the scene queries use from then on.
void BuildWorldArena(World& world);
// The pickups' meshes, then the ten waves' monsters and pickups.
void PopulateWorld(World& world);
// A new game's world in full: all of the above, then the starting ammunition.
void StartWorld(World& world, unsigned startCount);

// Everything the last arena left: its scenes, their pooled normals and the index over them, its actors
// (the monsters and their counters, the pickups, the missiles, the effects) and the builders' settings.
void ClearArena(World& world);
// The player, the weapons, the tick count and the pause as a new game starts with them. The HUD and
// pointer toggles and the keys held down stay: they are the player's own choices and hands.
void ResetPlayer(World& world);

// A new arena after a death, in two halves so that a program may give the old world's memory back between
// them: the last arena cleared and the player put back, then the arena of `startCount` built and populated.
// The pickups' meshes draw nothing from the generator and are the same in every arena: they stay.
void ClearForNewArena(World& world);
void BuildNewArena(World& world, unsigned startCount);
void StartNewArena(World& world, unsigned startCount);
// The start count after the world's own, for a new arena that no recording or clock names: a script
// without the count still plays the same game every time.
unsigned FollowingArenaCount(const World& world);

} // namespace game
