// Display lists of meshes: their commands, what they leave behind, placing, turning and leaving them out.
#include "render/scene_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {

namespace {

void EmitVertex(const Point3D& v, const TexCoord& tc) {
    glTexCoord2d(tc.s, tc.t);
    glVertex3d(v.x, v.y, v.z);
}

void EmitNormal(const Point3D& n) { glNormal3d(n.x, n.y, n.z); }

// Walks the corners in the order EmitTriangles sends them.
ListSummary Summarize(const Mesh& scene) {
    ListSummary out;
    auto corner = [&out](const Point3D& v, const Point3D& n, const TexCoord& tc) {
        if (!out.hasCorner) out.low = out.high = v;
        out.low = Point3D(std::min(out.low.x, v.x), std::min(out.low.y, v.y), std::min(out.low.z, v.z));
        out.high = Point3D(std::max(out.high.x, v.x), std::max(out.high.y, v.y), std::max(out.high.z, v.z));
        // Measured from the mesh's origin, not the box's middle, because placing, scaling and
        // turning all happen about that origin.
        out.reach = std::max(out.reach, Length(v));
        out.hasCorner = true;
        out.lastNormal = n;
        out.lastTexCoord = tc;
    };
    scene.ctriangles.forEach([&](const CTRIANGLE& tri) {
        for (int k = 0; k < 3; ++k) corner(tri.vertex[k], tri.normal[k], tri.texCoord[k]);
    });
    const bool smooth = scene.smoothNormals;
    scene.triangles.forEach([&](const TRIANGLE& tri) {
        out.binds = true;
        out.lastTexture = tri.texture;
        for (int k = 0; k < 3; ++k) {
            corner(tri.vertex[k], smooth ? *tri.vertexNormal[k] : tri.normal, tri.texCoord[k]);
        }
    });
    return out;
}

} // namespace

// Triangles go into the list in one GL_TRIANGLES batch per run of equal textures: the same picture as
// one glBegin/glEnd and one bind per triangle, but a list Mesa can replay many times faster.
void EmitTriangles(const Mesh& scene) {
    if (scene.ctriangles.count != 0) {
        glBegin(GL_TRIANGLES);
        scene.ctriangles.forEach([](const CTRIANGLE& tri) {
            for (int k = 0; k < 3; ++k) {
                EmitNormal(tri.normal[k]);
                EmitVertex(tri.vertex[k], tri.texCoord[k]);
            }
        });
        glEnd();
    }
    const bool smooth = scene.smoothNormals;
    bool batchOpen = false;
    int boundTexture = 0;
    scene.triangles.forEach([&](const TRIANGLE& tri) {
        // A run ends where the texture changes, and glEnd must come before the bind, which GL
        // refuses inside glBegin: textures 5, 5, 7, 5 make three batches. batchOpen is tested too
        // because a first texture of 0 equals boundTexture's starting value.
        if (!batchOpen || tri.texture != boundTexture) {
            if (batchOpen) glEnd();
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(tri.texture));
            boundTexture = tri.texture;
            glBegin(GL_TRIANGLES);
            batchOpen = true;
        }
        // A flat triangle sends its normal once; GL keeps it for the other two corners.
        EmitNormal(smooth ? *tri.vertexNormal[0] : tri.normal);
        EmitVertex(tri.vertex[0], tri.texCoord[0]);
        for (int k = 1; k < 3; ++k) {
            if (smooth) EmitNormal(*tri.vertexNormal[k]);
            EmitVertex(tri.vertex[k], tri.texCoord[k]);
        }
    });
    if (batchOpen) glEnd();
}

// The list holds the values sent and the summary is a copy, so the mesh may change or go away
// afterwards. A GL context must be current.
CompiledMesh::CompiledMesh(const Mesh& scene) : list_(glGenLists(1)), summary_(Summarize(scene)) {
    glNewList(list_, GL_COMPILE);
    EmitTriangles(scene);
    glEndList();
}

CompiledMesh::~CompiledMesh() {
    if (list_ != 0) glDeleteLists(list_, 1);
}

CompiledMesh::CompiledMesh(CompiledMesh&& other) noexcept
    : list_(std::exchange(other.list_, 0)), summary_(other.summary_) {}

CompiledMesh& CompiledMesh::operator=(CompiledMesh&& other) noexcept {
    if (this != &other) {
        if (list_ != 0) glDeleteLists(list_, 1);
        list_ = std::exchange(other.list_, 0);
        summary_ = other.summary_;
    }
    return *this;
}

void CompiledMesh::call() const { glCallList(list_); }

void CompiledMesh::leaveState() const {
    if (summary_.binds) glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(summary_.lastTexture));
    if (!summary_.hasCorner) return;
    EmitNormal(summary_.lastNormal);
    glTexCoord2d(summary_.lastTexCoord.s, summary_.lastTexCoord.t);
}

bool CompiledMesh::mayShowAt(const ViewVolume& volume, const Point3D& position, double scale) const {
    if (!compiled() || !summary_.hasCorner) return true;
    // fabs keeps the radius positive for a mirroring scale: reach 3 at scale -2 gives 6.
    return volume.MayShowBall(position, summary_.reach * std::fabs(scale));
}

void CompiledMesh::drawAt(double x, double y, double z, double scale) const {
    glPushMatrix();
    // GL applies the last transform to the vertices first, so the mesh is scaled about its own
    // origin and the position is not scaled.
    glTranslated(x, y, z);
    if (scale != 1.0) glScaled(scale, scale, scale);
    call();
    glPopMatrix();
}

void CompiledMesh::drawAt(const Point3D& position, double scale, const ViewVolume& volume) const {
    if (mayShowAt(volume, position, scale))
        drawAt(position.x, position.y, position.z, scale);
    else
        leaveState();
}

// Changes the current matrix and leaves it so: drawOriented pushes before and pops after.
// direction must be of unit length, or the axis is not halfway between it and +y. For (1, 0, 0)
// the axis is (1, 1, 0), and the half turn swaps x and y; for (0, 1, 0) it is +y itself, so the
// mesh spins half round.
void ApplyOrientation(const Point3D& position, const Point3D& direction) {
    glTranslated(position.x, position.y, position.z);
    // A half turn about (direction + up) carries +y onto a unit direction; straight down has no such axis.
    if (direction.y == -1.0)
        glRotated(180.0, 1.0, 0.0, 0.0);
    else
        glRotated(180.0, direction.x, direction.y + 1.0, direction.z);
}

// The turn about the position keeps every corner as far from it as before: the ball about the position holds
// the turned mesh.
void CompiledMesh::drawOriented(const Point3D& position, const Point3D& direction, const Point3D& eye,
                                const Point3D& view, const ViewVolume& volume) const {
    Point3D toObject;
    // A position behind the eye, level with it or equal to it returns with the GL state untouched,
    // whereas one outside the volume leaves the list's state.
    if (!(Dot(Sub(toObject, position, eye), view) > 0)) return;
    if (!mayShowAt(volume, position, 1.0)) {
        leaveState();
        return;
    }
    glPushMatrix();
    ApplyOrientation(position, direction);
    call();
    glPopMatrix();
}

void ListStateKeeper::leftOut(const CompiledMesh& mesh) {
    const ListSummary& summary = mesh.summary();
    // Texture and corner are kept apart, since a mesh may have corners but no bind: after one that
    // binds 4 and one that binds nothing, restore() sets 4 with the second's normal.
    if (summary.binds) {
        texturePending = true;
        texture = summary.lastTexture;
    }
    // A pointer into the mesh, not a copy: the mesh must stay alive and keep its summary until the
    // next restore().
    if (summary.hasCorner) cornerPending = &summary;
}

void ListStateKeeper::restore() {
    if (texturePending) glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    if (cornerPending) {
        EmitNormal(cornerPending->lastNormal);
        glTexCoord2d(cornerPending->lastTexCoord.s, cornerPending->lastTexCoord.t);
    }
    // Cleared so that a second restore() does not set this state again over what later draws have
    // left.
    texturePending = false;
    cornerPending = nullptr;
}

} // namespace game
