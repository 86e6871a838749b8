// The world's meshes as the renderer holds them: a display list for every scene of the static world,
// compiled again whenever the world was rebuilt, and one for each kind of pickup.
#pragma once

#include "math/point3d.h"
#include "render/scene_draw.h"

namespace game {

// Compiles the static world's scenes unless the lists in hand were compiled from the world as it stands.
// The lists of a world that was rebuilt are deleted first.
void CompileWorldMeshes();
// Deletes the static world's lists, so that the next CompileWorldMeshes compiles them from whichever world
// is bound then: for a program that has drawn another world in between.
void ForgetWorldMeshes();
// Compiles the pickups' meshes (built once, the same in every arena).
void CompilePickupMeshes();
const CompiledMesh& PickupMesh(int kind);

// Every scene of the static world worth drawing from the eye looking along view, in white, leaving out
// those the view volume cannot show (their state kept).
void DrawStaticWorld(const Point3D& eye, const Point3D& view);

} // namespace game
