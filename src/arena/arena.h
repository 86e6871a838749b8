// The arena around the terrain: platforms on stalks, the enclosing box, the big ball and the rocks.
#pragma once

#include "math/point3d.h"

namespace game {

constexpr int kPlatformCount = 100;

// Adds, after the terrain: 100 platforms, floor, four walls, ceiling, the ball and 16 rocks, one scene
// each, in that order. The random draws and ground probes depend on that order.
void BuildArena();

// One platform scene: a slab of half-width w with its top at hs on a stalk twice as tall, given three
// random tilts about the stalk's foot, which is then put on ground.
void AddPlatform(double w, double hs, const Point3D& ground);

} // namespace game
