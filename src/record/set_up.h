// The lines of a test's script that set a scene up (place, probe, ammo, health, energy, collect, alarm),
// acted on the world: no recorded game holds them.
#pragma once

#include <vector>

#include "collision/collision.h"
#include "record/script.h"
#include "world/world.h"

namespace game {

// Where a ground probe of the script met the world.
struct ProbeAnswer {
    double x, z;
    ProbeResult result;
};

// Applies one set-up line to the world; a probe's answer is appended to probes.
void ApplySetUpLine(World& world, const ScriptLine& line, std::vector<ProbeAnswer>& probes);

// The actions behind the lines, on the bound world.
// The player at (x, y, z), at rest, looking along yaw and pitch (radians).
void PlacePlayer(double x, double y, double z, double yaw, double pitch);
// Puts the player on the nearest pickup of the kind, at rest, so that the next tick collects it.
void WalkOntoNearestPickup(int kind);
// Every monster turns on the player and chases, and the alarm goes up, as a sighting would make it.
void AlarmEveryMonster();

} // namespace game
