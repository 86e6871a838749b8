// Tracer lines, missiles, blasts, flashes and exploding-mesh effects: the actor lists and their steps.
#include "effects/effects.h"

#include "scene/spheres.h"
#include "scene/texture_slots.h"

namespace game {

sts<ShotLine> shotLines;
sts<LineMissile> missiles;

void LineMissile::Draw() {}
bool LineMissile::Advance() { return false; }

void AddShotLine(const Point3D&, const Point3D&) {}
void AddMissile(const Point3D&, const Point3D&, int, int, const Point3D&) {}
void DrawShotLines() {}
void UpdateMissiles() {}
void Blast(const Point3D&, const Point3D&, int) {}
void FireMonsterMissile(BallMonster&) {}



} // namespace game
