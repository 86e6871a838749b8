// Scene queries: sliding a sphere along the world, finding where a segment enters it, probing the ground.
#pragma once

#include <vector>

#include "collision/face_grid.h"
#include "containers/list.h"
#include "math/point3d.h"

namespace game {

class Mesh;

// Where a probe first meets the world and that surface's unit normal; the probe's end and (0, 0, 0) on a miss.
struct ProbeResult {
    Point3D point;
    Point3D normal;
};

// Rewrites disp so that a sphere of radius r at pos slides along what it would touch. True when it touched
// something (disp rewritten) or is wedged (disp zeroed); false when nothing was touched (disp unchanged).
bool SphereSlide(ForwardList<Mesh*>& scenes, Point3D pos, Point3D& disp, double r);

// Where the segment from-to first enters a surface from its front. True when it entered one; false when
// nothing was entered (hit = to, normal = 0 when wanted). nearest picks the closest hit, otherwise the first
// in list order (and normal is then not written).
bool SegmentQuery(ForwardList<Mesh*>& scenes, Point3D from, Point3D to, Point3D& hit, Point3D& normal, bool nearest,
                 bool wantNormal);

// Builds the grid over sceneList that the queries above use from then on, so that each looks only at the
// scenes near it; every answer stays exactly what walking the whole list gives. Built once the world is
// complete: the world must not change afterwards (drop it, or build it again over a new world).
void BuildSceneIndex();
// Back to walking the whole list.
void DropSceneIndex();

// The nearest surface on the segment in the scene list, for standing things on the ground.
ProbeResult GroundProbe(const Point3D& from, const Point3D& to);

// Each scene's box test for a segment query over the grid, made once a query: the walk of the list makes
// it on arriving at the scene.
struct SceneVerdicts {
    std::vector<unsigned> mark;
    std::vector<char> near;
    unsigned query = 0;

    // A new query over g.
    void Begin(const FaceGrid& g);
    bool Near(const FaceGrid& g, int scene, const Point3D& from, const Point3D& to);
};

// A world's index over its scenes, and the scratch of the queries over it.
struct CollisionState {
    FaceGrid grid;
    SceneVerdicts verdicts;
};

// The index of the world this thread runs, and binding another (returning the one bound before).
CollisionState& WorldCollision();
CollisionState* BindCollision(CollisionState* collision);

} // namespace game
