// The pickup lists, their meshes, collection and drawing.
#include "weapons/pickups.h"

#include "scene/texture_slots.h"

namespace game {

CStaticObjects pickups[kPickupKinds];

bool CStaticObjects::Touch(const Point3D&, double, int) { return false; }
void CStaticObjects::Draw(double, double, double, double, double, double) {}

void BuildPickupMeshes() {}
int CollectPickup() { return -1; }
void PickupStep() {}
void DrawPickups(const Point3D&, const Point3D&) {}

} // namespace game
