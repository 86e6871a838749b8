// Meshes in display lists: compiling a mesh of the world, calling it, placing and turning it, leaving it
// out of the frame where the view volume cannot show it, and drawing the static world.
#pragma once

#include "math/point3d.h"
#include "math/triangle.h"
#include "render/view_volume.h"
#include "scene/scene.h"

namespace game {

// What a compiled display list draws and the GL state it leaves behind: where its corners lie, and the
// texture, normal and texture coordinates it ends with, so that a list left out of the frame can leave the
// very same state for whatever is drawn after it.
struct ListSummary {
    bool hasCorner = false;
    Point3D low, high;  // the box around every corner
    double reach = 0;   // the farthest corner from the mesh's origin
    Point3D lastNormal;
    TexCoord lastTexCoord;
    bool binds = false;
    int lastTexture = 0; // the texture bound last, when the list binds any
};

// One mesh's display list, owned: deleted with it. Empty until compiled.
class CompiledMesh {
public:
    CompiledMesh() = default;
    // Sends the mesh's triangles into a new display list and sums up what it leaves.
    explicit CompiledMesh(const Mesh& scene);
    ~CompiledMesh();
    CompiledMesh(CompiledMesh&& other) noexcept;
    CompiledMesh& operator=(CompiledMesh&& other) noexcept;
    CompiledMesh(const CompiledMesh&) = delete;
    CompiledMesh& operator=(const CompiledMesh&) = delete;

    bool compiled() const { return list_ != 0; }
    unsigned list() const { return list_; }
    const ListSummary& summary() const { return summary_; }

    void call() const;
    // Draws nothing but leaves the GL state call() leaves: for a list the view leaves out.
    void leaveState() const;
    // True unless the list, placed at position and scaled, lies wholly outside the volume.
    bool mayShowAt(const ViewVolume& volume, const Point3D& position, double scale) const;
    void drawAt(double x, double y, double z, double scale) const;
    // The same, leaving the list out (its state kept) when it lies wholly outside the volume.
    void drawAt(const Point3D& position, double scale, const ViewVolume& volume) const;
    // Draws with the mesh's +y turned onto direction, unless position is not in front of the eye; left out
    // (its state kept) when its ball lies outside the volume.
    void drawOriented(const Point3D& position, const Point3D& direction, const Point3D& eye, const Point3D& view,
                      const ViewVolume& volume = ViewVolume()) const;

private:
    unsigned list_ = 0;
    ListSummary summary_;
};

// The GL commands of a mesh, as its display list holds them.
void EmitTriangles(const Mesh& scene);

// Keeps the GL state that display lists left out of a run of draws would have left, and sets it before the
// next list that is drawn and at the end of the run: every later command sees the state it saw before.
class ListStateKeeper {
public:
    void leftOut(const CompiledMesh& mesh);
    void restore();

private:
    bool texturePending = false;
    int texture = 0;
    const ListSummary* cornerPending = nullptr;
};

// The modelview change drawOriented applies: move to position, then turn +y onto direction.
void ApplyOrientation(const Point3D& position, const Point3D& direction);

} // namespace game
