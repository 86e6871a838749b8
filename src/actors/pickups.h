// Pickups: health, ammunition and the wave key, six lists each sharing one mesh.
// The weapons and the monsters are peers: taking the wave key calls PopulateWave, and each wave places its
// pickups here, a plain call each way between the two folders.
#pragma once

#include "containers/list.h"
#include "math/point3d.h"
#include "scene/scene.h"

namespace game {

// One pickup standing on a surface.
struct Pickup {
    Point3D pos; // the surface point it stands on
    Point3D up;  // unit surface normal there (zero when the placement probe met nothing)
};

// All pickups of one kind and the mesh they share.
class PickupList : public LinkedList<Pickup> {
public:
    Mesh mesh;

    // The first pickup whose mesh box, placed at it and grown by margin, holds point; removed when
    // remove is set. False when there is none.
    bool Touch(const Point3D& point, double margin, bool remove);
};

constexpr int kPickupKinds = 6;
constexpr int kPickupHealth = 0;
constexpr int kPickupWaveKey = 2; // restores the player and brings the next wave

void BuildPickupMeshes();
// Every pickup gone; the meshes stay, as they are the same in every arena.
void ClearPickups();
// The kind of the pickup the player collects this tick, or -1.
int CollectPickup();
// Once per tick: collect and apply at most one pickup.
void PickupStep();

} // namespace game
