// The static world's and the pickups' display lists, and drawing the static world.
#include "render/world_meshes.h"

#include <GL/gl.h>

#include <vector>

#include "scene/scene.h"
#include "actors/pickups.h"
#include "actors/actors_state.h"

namespace game {

namespace {

// Holds one display list per scene and per pickup kind, and draws the scenes the eye can see.
// Drawing pairs the scene list with the compiled lists by position alone, so after a change to the
// scene list the compile must run before the next draw. A scene outside the view volume is not
// drawn, but its closing GL state is still handed on.
struct WorldMeshes {
    std::vector<CompiledMesh> scenes; // one per scene of sceneList, in its order
    bool compiledOnce = false;
    unsigned long sceneListChanges = 0; // the scene list's count of changes when they were compiled
    CompiledMesh pickups[kPickupKinds];
};

WorldMeshes& Meshes() {
    static WorldMeshes meshes;
    return meshes;
}

} // namespace

void CompileWorldMeshes() {
    WorldMeshes& m = Meshes();
    // The flag forces the first compile, when a change count of 0 would match the stored 0.
    if (!m.compiledOnce || m.sceneListChanges != WorldScene().sceneList.changes) {
        m.scenes.clear();
        m.scenes.reserve(static_cast<size_t>(WorldScene().sceneList.count));
        WorldScene().sceneList.forEach([&m](const Mesh* scene) { m.scenes.emplace_back(*scene); });
        m.sceneListChanges = WorldScene().sceneList.changes;
        m.compiledOnce = true;
    }
}

void ForgetWorldMeshes() {
    WorldMeshes& m = Meshes();
    m.scenes.clear();
    // The next compile then rebuilds even if the change count has not moved; the pickups' lists
    // stay.
    m.compiledOnce = false;
}

void CompilePickupMeshes() {
    for (int kind = 0; kind < kPickupKinds; ++kind)
        Meshes().pickups[kind] = CompiledMesh(WorldActors().pickups[kind].mesh);
}

const CompiledMesh& PickupMesh(int kind) { return Meshes().pickups[kind]; }

void DrawStaticWorld(const Point3D& eye, const Point3D& view) {
    if (WorldScene().sceneList.count == 0) return;
    glColor3d(1, 1, 1);
    const ViewVolume volume = ViewVolume::Current();
    const std::vector<CompiledMesh>& lists = Meshes().scenes;
    ListStateKeeper kept;
    size_t index = 0;
    WorldScene().sceneList.forEach([&](const Mesh* scene) {
        // Counted before any return: if scene 0 is not due, scene 1 still gets lists[1].
        const size_t at = index++;
        if (!scene->dueFrom(eye.x, eye.y, eye.z, view.x, view.y, view.z)) return;
        if (at >= lists.size()) return;
        const CompiledMesh& list = lists[at];
        // Without a corner there is no box to test, so such a list is called for its state.
        if (list.compiled() && list.summary().hasCorner &&
            !volume.MayShowBox(list.summary().low, list.summary().high)) {
            kept.leftOut(list);
            return;
        }
        kept.restore();
        list.call();
    });
    kept.restore();
}

} // namespace game
