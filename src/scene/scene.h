// CScene: one rigid mesh of the world with its bounds and display list; the scene list and the normal pool.
#pragma once

#include "containers/list.h"
#include "math/point3d.h"
#include "math/triangle.h"

namespace game {

class ViewVolume;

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

class CScene {
public:
    st<TRIANGLE> triangles;   // drawn and collided; the only triangles the bounds see
    st<CTRIANGLE> ctriangles; // drawn only
    Point3D boundsMax;
    Point3D boundsMin;
    int displayList = 0;    // 0 until the first compile
    int hasDisplayList = 0; // 1 once a list was generated
    int smoothNormals = 0;  // 1: draw TRIANGLEs with their shared vertex normals
    ListSummary summary;    // of the list as last compiled

    CScene() = default;
    explicit CScene(int smooth) : smoothNormals(smooth) {}
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;
    virtual ~CScene();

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

    // GL commands for the whole mesh; runs inside compile only.
    void emitTriangles();
    // (Re)builds the display list.
    void compile();
    void callList() const;
    // Draws nothing but leaves the GL state callList leaves: for a list the view leaves out.
    void leaveListState() const;
    void drawAt(double x, double y, double z, double scale) const;
    // The same, leaving the list out (its state kept) when it lies wholly outside the volume.
    void drawAt(const Point3D& position, double scale, const ViewVolume& volume) const;
    // Draws with the mesh's +y turned onto direction, unless position is not in front of the eye.
    void drawOriented(const Point3D& position, const Point3D& direction, const Point3D& eye,
                      const Point3D& view) const;
    // The same, leaving the list out (its state kept) when its ball lies outside the volume.
    void drawOriented(const Point3D& position, const Point3D& direction, const Point3D& eye,
                      const Point3D& view, const ViewVolume& volume) const;
    // True unless the compiled list, placed at position and scaled, lies wholly outside the volume.
    bool mayShowAt(const ViewVolume& volume, const Point3D& position, double scale) const;

    // Inclusive box test grown by margin on every side.
    bool containsPoint(double x, double y, double z, double margin) const;
    // True when a corner of the box lies strictly on the side of the plane (p, n) that n points to.
    bool hasCornerInFront(double px, double py, double pz, double nx, double ny, double nz) const;
    // Calls the list when the eye is within 100 units of the box and the box is not wholly behind it.
    void drawIfVisible(double ex, double ey, double ez, double dx, double dy, double dz) const;
    // The test drawIfVisible makes.
    bool dueFrom(double ex, double ey, double ez, double dx, double dy, double dz) const;

private:
    void addRecord(const TRIANGLE& triangle);
    void summarize();
};

// Keeps the GL state that display lists left out of a run of draws would have left, and sets it before the
// next list that is drawn and at the end of the run: every later command sees the state it saw before.
class ListStateKeeper {
public:
    void leftOut(const CScene& scene);
    void restore();

private:
    bool texturePending = false;
    int texture = 0;
    const ListSummary* cornerPending = nullptr;
};

// The modelview change drawOriented applies: move to position, then turn +y onto direction.
void ApplyOrientation(const Point3D& position, const Point3D& direction);

// The static world. Owns its scenes: destroying the list deletes every scene it points to.
class SceneList : public st<CScene*> {
public:
    ~SceneList() override;
    // Deletes every scene it holds and empties the list.
    void deleteAll();
    // Counts the scenes added by addScene and the deleteAll calls, so that whatever was derived from the
    // world can tell that it was rebuilt.
    unsigned long changes = 0;
};

extern SceneList sceneList;
extern st<tka> normalPool; // shared vertex normals of smooth meshes; emptied only with the world

// Appends a new empty scene to sceneList; the builders then fill sceneList.last.
void addScene(int smooth);
void compileAll();
// Deletes every scene of the world (and its display list) and the pooled normals they pointed to.
void ClearStaticWorld();
void drawAll(double ex, double ey, double ez, double dx, double dy, double dz);

} // namespace game
