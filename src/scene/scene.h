// Mesh: one rigid mesh of the world with its bounds; the scene list and the normal pool.
#pragma once

#include "containers/list.h"
#include "math/point3d.h"
#include "math/triangle.h"
#include "scene/point_index.h"
#include "scene/texture_slots.h"

namespace game {

class Mesh {
public:
    ForwardList<TRIANGLE> triangles;   // drawn and collided; the only triangles the bounds see
    ForwardList<CTRIANGLE> ctriangles; // drawn only
    Point3D boundsMax;
    Point3D boundsMin;
    bool smoothNormals = false; // draw TRIANGLEs with their shared vertex normals

    Mesh() = default;
    explicit Mesh(bool smooth) : smoothNormals(smooth) {}
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    virtual ~Mesh();

    // s and t carry the texture coordinates of corners 0, 1, 2 in their x, y, z.
    void addTriangle(const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& s,
                     const Point3D& t, int texture);
    void addSmoothTriangle(const Point3D& p0, const Point3D& p1, const Point3D& p2, Point3D* m0, Point3D* m1,
                           Point3D* m2, const Point3D& s, const Point3D& t, int texture);
    // Grows the box by the triangle; the first triangle of the scene sets it outright.
    void extendBounds(const TRIANGLE& triangle);
    // Rebuilds the box from the triangles; without any it stays inverted (contains nothing).
    void recomputeBounds();

    void translate(const Point3D& offset);
    // Turns corners and face normals in the plane of coordinates i and j (0 x, 1 y, 2 z).
    void rotate(double sinA, double cosA, int i, int j);

    // Inclusive box test grown by margin on every side.
    bool containsPoint(double x, double y, double z, double margin) const;
    // True when a corner of the box lies strictly on the side of the plane (p, n) that n points to.
    bool hasCornerInFront(double px, double py, double pz, double nx, double ny, double nz) const;
    // Worth drawing from the eye (e) looking along d: the eye is within 100 units of the box and the box
    // is not wholly behind it.
    bool dueFrom(double ex, double ey, double ez, double dx, double dy, double dz) const;

private:
    void addRecord(const TRIANGLE& triangle);
};

// The static world. Owns its scenes: destroying the list deletes every scene it points to.
class SceneList : public ForwardList<Mesh*> {
public:
    ~SceneList() override;
    // Deletes every scene it holds and empties the list.
    void deleteAll();
    // Counts the scenes added by addScene and the deleteAll calls, so that whatever was derived from the
    // world can tell that it was rebuilt.
    unsigned long changes = 0;
};

// A world's static geometry and what its builders read while they make it.
struct SceneState {
    SceneList sceneList;
    ForwardList<PooledPoint>
        normalPool;           // shared vertex normals of smooth meshes; emptied only with the world
    PointIndex pooledNormals; // the pool's points, found by value
    // The texture names of the bank's slots, handed over by the program that draws (all 0 when nothing
    // does) before the world is built: the builders stamp them on every face.
    int textures[kBankSlots] = {};
    // Settings read by every builder at the moment of the call; callers change them between groups of faces.
    int currentTexture = 0;      // texture name of every face built, except box faces in per-face mode
    double textureScale = 1.0;   // modes 0 and 2: world length of one repeat; mode 1: repeats per face
    int textureMode = 0;         // 0 stretch by edge length, 1 fixed repeat, 2 whole repeats
    int boxFaceTextures[6] = {}; // addBox's per-face textures
};

// The scene of the world this thread runs, and binding another (returning the one bound before).
SceneState& WorldScene();
SceneState* BindScene(SceneState* scene);

// Appends a new empty scene to sceneList; the builders then fill sceneList.last.
void addScene(bool smooth);
// Deletes every scene of the world and the pooled normals they pointed to.
void ClearStaticWorld();

} // namespace game
