// CScene: adding triangles, bounds, transforms, display lists and culling; the scene list and normal pool.
#include "scene/scene.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "scene/view_volume.h"

namespace game {

SceneList sceneList;
st<tka> normalPool;

namespace {

constexpr double kBoundsSentinel = 32000.0;
constexpr double kVisibleMargin = 100.0;

double& Coordinate(Point3D& p, int k) { return k == 0 ? p.x : (k == 1 ? p.y : p.z); }
double CoordinateOf(const Point3D& p, int k) { return k == 0 ? p.x : (k == 1 ? p.y : p.z); }

void TurnInPlane(Point3D& p, double sinA, double cosA, int i, int j) {
    const double a = Coordinate(p, i);
    const double b = Coordinate(p, j);
    Coordinate(p, i) = a * cosA - b * sinA;
    Coordinate(p, j) = a * sinA + b * cosA;
}

// The record addTriangle and addSmoothTriangle share: corners, texture, unit face normal and radius.
TRIANGLE MakeTriangle(const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& s,
                      const Point3D& t, int texture) {
    TRIANGLE tri;
    tri.vertex[0] = p0;
    tri.vertex[1] = p1;
    tri.vertex[2] = p2;
    tri.texCoord[0] = {s.x, t.x};
    tri.texCoord[1] = {s.y, t.y};
    tri.texCoord[2] = {s.z, t.z};
    tri.texture = texture;
    Point3D n;
    FaceNormal(n, p0, p1, p2);
    const double length = Length(n); // unguarded: a degenerate triangle gets a non-finite normal
    tri.normal = Point3D(n.x / length, n.y / length, n.z / length);
    const Point3D c(((p0.x + p1.x) + p2.x) / 3, ((p0.y + p1.y) + p2.y) / 3, ((p0.z + p1.z) + p2.z) / 3);
    tri.radius = std::max({Distance(c, p2), Distance(c, p1), Distance(p0, c)});
    return tri;
}

void EmitVertex(const Point3D& v, const TexCoord& tc) {
    glTexCoord2d(tc.s, tc.t);
    glVertex3d(v.x, v.y, v.z);
}

void EmitNormal(const Point3D& n) { glNormal3d(n.x, n.y, n.z); }

} // namespace

CScene::~CScene() {
    if (hasDisplayList) glDeleteLists(displayList, 1);
    ctriangles.clear();
    triangles.clear();
}

void CScene::addRecord(const TRIANGLE& triangle) {
    triangles.add(triangle);
    extendBounds(triangle);
}

void CScene::addTriangle(const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& s,
                         const Point3D& t, int texture) {
    addRecord(MakeTriangle(p0, p1, p2, s, t, texture));
}

void CScene::addSmoothTriangle(const Point3D& p0, const Point3D& p1, const Point3D& p2, Point3D* m0,
                               Point3D* m1, Point3D* m2, const Point3D& s, const Point3D& t, int texture) {
    TRIANGLE tri = MakeTriangle(p0, p1, p2, s, t, texture);
    tri.vertexNormal[0] = m0;
    tri.vertexNormal[1] = m1;
    tri.vertexNormal[2] = m2;
    addRecord(tri);
}

void CScene::extendBounds(const TRIANGLE& triangle) {
    const bool firstTriangle = triangles.count == 1;
    for (int k = 0; k < 3; ++k) {
        const double a = CoordinateOf(triangle.vertex[0], k);
        const double b = CoordinateOf(triangle.vertex[1], k);
        const double c = CoordinateOf(triangle.vertex[2], k);
        const double lo = std::min({a, b, c});
        const double hi = std::max({a, b, c});
        double& low = Coordinate(boundsMin, k);
        double& high = Coordinate(boundsMax, k);
        low = firstTriangle ? lo : std::min(low, lo);
        high = firstTriangle ? hi : std::max(high, hi);
    }
}

void CScene::recomputeBounds() {
    boundsMin = Point3D(kBoundsSentinel, kBoundsSentinel, kBoundsSentinel);
    boundsMax = Point3D(-kBoundsSentinel, -kBoundsSentinel, -kBoundsSentinel);
    triangles.walk([this](TRIANGLE& tri) { extendBounds(tri); });
}

void CScene::translate(const Point3D& offset) {
    if (triangles.count == 0) return;
    triangles.walk([&offset](TRIANGLE& tri) {
        for (Point3D& v : tri.vertex) Add(v, v, offset);
    });
    recomputeBounds();
}

void CScene::rotate(double sinA, double cosA, int i, int j) {
    if (triangles.count == 0) return;
    triangles.walk([=](TRIANGLE& tri) {
        for (Point3D& v : tri.vertex) TurnInPlane(v, sinA, cosA, i, j);
        TurnInPlane(tri.normal, sinA, cosA, i, j);
    });
    recomputeBounds();
}

// Triangles go into the list in one GL_TRIANGLES batch per run of equal textures: the same picture as
// one glBegin/glEnd and one bind per triangle, but a list Mesa can replay many times faster.
void CScene::emitTriangles() {
    if (ctriangles.count != 0) {
        glBegin(GL_TRIANGLES);
        ctriangles.walk([](CTRIANGLE& tri) {
            for (int k = 0; k < 3; ++k) {
                EmitNormal(tri.normal[k]);
                EmitVertex(tri.vertex[k], tri.texCoord[k]);
            }
        });
        glEnd();
    }
    const bool smooth = smoothNormals != 0;
    bool batchOpen = false;
    int boundTexture = 0;
    triangles.walk([&](TRIANGLE& tri) {
        if (!batchOpen || tri.texture != boundTexture) {
            if (batchOpen) glEnd();
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(tri.texture));
            boundTexture = tri.texture;
            glBegin(GL_TRIANGLES);
            batchOpen = true;
        }
        EmitNormal(smooth ? *tri.vertexNormal[0] : tri.normal);
        EmitVertex(tri.vertex[0], tri.texCoord[0]);
        for (int k = 1; k < 3; ++k) {
            if (smooth) EmitNormal(*tri.vertexNormal[k]);
            EmitVertex(tri.vertex[k], tri.texCoord[k]);
        }
    });
    if (batchOpen) glEnd();
}

void CScene::compile() {
    if (hasDisplayList)
        glDeleteLists(displayList, 1);
    else
        hasDisplayList = 1;
    displayList = static_cast<int>(glGenLists(1));
    glNewList(displayList, GL_COMPILE);
    emitTriangles();
    glEndList();
    summarize();
}

// Walks the corners in the order emitTriangles sends them.
void CScene::summarize() {
    ListSummary out;
    auto corner = [&out](const Point3D& v, const Point3D& n, const TexCoord& tc) {
        if (!out.hasCorner) out.low = out.high = v;
        out.low = Point3D(std::min(out.low.x, v.x), std::min(out.low.y, v.y), std::min(out.low.z, v.z));
        out.high = Point3D(std::max(out.high.x, v.x), std::max(out.high.y, v.y), std::max(out.high.z, v.z));
        out.reach = std::max(out.reach, Length(v));
        out.hasCorner = true;
        out.lastNormal = n;
        out.lastTexCoord = tc;
    };
    ctriangles.walk([&](CTRIANGLE& tri) {
        for (int k = 0; k < 3; ++k) corner(tri.vertex[k], tri.normal[k], tri.texCoord[k]);
    });
    const bool smooth = smoothNormals != 0;
    triangles.walk([&](TRIANGLE& tri) {
        out.binds = true;
        out.lastTexture = tri.texture;
        for (int k = 0; k < 3; ++k) {
            corner(tri.vertex[k], smooth ? *tri.vertexNormal[k] : tri.normal, tri.texCoord[k]);
        }
    });
    summary = out;
}

void CScene::callList() const { glCallList(displayList); }

void CScene::leaveListState() const {
    if (summary.binds) glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(summary.lastTexture));
    if (!summary.hasCorner) return;
    EmitNormal(summary.lastNormal);
    glTexCoord2d(summary.lastTexCoord.s, summary.lastTexCoord.t);
}

bool CScene::mayShowAt(const ViewVolume& volume, const Point3D& position, double scale) const {
    if (!hasDisplayList || !summary.hasCorner) return true;
    return volume.MayShowBall(position, summary.reach * std::fabs(scale));
}

void CScene::drawAt(double x, double y, double z, double scale) const {
    glPushMatrix();
    glTranslated(x, y, z);
    if (scale != 1.0) glScaled(scale, scale, scale);
    callList();
    glPopMatrix();
}

void CScene::drawAt(const Point3D& position, double scale, const ViewVolume& volume) const {
    if (mayShowAt(volume, position, scale))
        drawAt(position.x, position.y, position.z, scale);
    else
        leaveListState();
}

void ApplyOrientation(const Point3D& position, const Point3D& direction) {
    glTranslated(position.x, position.y, position.z);
    // A half turn about (direction + up) carries +y onto a unit direction; straight down has no such axis.
    if (direction.y == -1.0)
        glRotated(180.0, 1.0, 0.0, 0.0);
    else
        glRotated(180.0, direction.x, direction.y + 1.0, direction.z);
}

void CScene::drawOriented(const Point3D& position, const Point3D& direction, const Point3D& eye,
                          const Point3D& view) const {
    drawOriented(position, direction, eye, view, ViewVolume());
}

// The turn about the position keeps every corner as far from it as before: the ball about the position holds
// the turned mesh.
void CScene::drawOriented(const Point3D& position, const Point3D& direction, const Point3D& eye,
                          const Point3D& view, const ViewVolume& volume) const {
    Point3D toObject;
    if (!(Dot(Sub(toObject, position, eye), view) > 0)) return;
    if (!mayShowAt(volume, position, 1.0)) {
        leaveListState();
        return;
    }
    glPushMatrix();
    ApplyOrientation(position, direction);
    callList();
    glPopMatrix();
}

bool CScene::containsPoint(double x, double y, double z, double margin) const {
    return boundsMin.x - margin <= x && x <= boundsMax.x + margin && boundsMin.y - margin <= y &&
           y <= boundsMax.y + margin && boundsMin.z - margin <= z && z <= boundsMax.z + margin;
}

bool CScene::hasCornerInFront(double px, double py, double pz, double nx, double ny, double nz) const {
    for (int corner = 0; corner < 8; ++corner) {
        const double cx = (corner & 1) ? boundsMax.x : boundsMin.x;
        const double cy = (corner & 2) ? boundsMax.y : boundsMin.y;
        const double cz = (corner & 4) ? boundsMax.z : boundsMin.z;
        if ((cx - px) * nx + (cy - py) * ny + (cz - pz) * nz > 0) return true;
    }
    return false;
}

bool CScene::dueFrom(double ex, double ey, double ez, double dx, double dy, double dz) const {
    return containsPoint(ex, ey, ez, kVisibleMargin) && hasCornerInFront(ex, ey, ez, dx, dy, dz);
}

void CScene::drawIfVisible(double ex, double ey, double ez, double dx, double dy, double dz) const {
    if (dueFrom(ex, ey, ez, dx, dy, dz)) callList();
}

void ListStateKeeper::leftOut(const CScene& scene) {
    if (scene.summary.binds) {
        texturePending = true;
        texture = scene.summary.lastTexture;
    }
    if (scene.summary.hasCorner) cornerPending = &scene.summary;
}

void ListStateKeeper::restore() {
    if (texturePending) glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    if (cornerPending) {
        EmitNormal(cornerPending->lastNormal);
        glTexCoord2d(cornerPending->lastTexCoord.s, cornerPending->lastTexCoord.t);
    }
    texturePending = false;
    cornerPending = nullptr;
}

SceneList::~SceneList() { deleteAll(); }

void SceneList::deleteAll() {
    walk([](CScene*& scene) { delete scene; });
    clear();
    ++changes;
}

void ClearStaticWorld() {
    sceneList.deleteAll();
    normalPool.clear();
}

void addScene(int smooth) {
    sceneList.add(new CScene(smooth));
    ++sceneList.changes;
}

void compileAll() {
    sceneList.walk([](CScene*& scene) { scene->compile(); });
}

void drawAll(double ex, double ey, double ez, double dx, double dy, double dz) {
    if (sceneList.count == 0) return;
    glColor3d(1, 1, 1);
    const ViewVolume volume = ViewVolume::Current();
    ListStateKeeper kept;
    sceneList.walk([&](CScene*& scene) {
        if (!scene->dueFrom(ex, ey, ez, dx, dy, dz)) return;
        if (scene->hasDisplayList && scene->summary.hasCorner &&
            !volume.MayShowBox(scene->summary.low, scene->summary.high)) {
            kept.leftOut(*scene);
            return;
        }
        kept.restore();
        scene->callList();
    });
    kept.restore();
}

} // namespace game
