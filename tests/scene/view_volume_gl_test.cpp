// Leaving meshes out of the frame on a real offscreen context: only what cannot light a pixel is left out,
// and a list left out leaves the GL state that drawing it leaves.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "platform/offscreen_gl.h"
#include "scene/builders.h"
#include "scene/scene.h"
#include "scene/spheres.h"
#include "scene/triangles_sent.h"
#include "render/scene_draw.h"
#include "render/view_volume.h"
#include "render/world_meshes.h"

namespace game {
namespace {

constexpr double kHalfFov = 22.5 * 3.14159265358979323846 / 180;
constexpr double kAspect = 1.25;

class ViewVolumeGL : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        glClearColor(0, 0, 0, 0);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_DEPTH_TEST);
        glColor3d(1, 1, 1);
    }

    // The game's projection and a camera at (3, 4, 5) turned 35 degrees about y and tilted 20 about x.
    static void TurnedCamera() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, kAspect, 0.2, 70.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(20, 1, 0, 0);
        glRotated(35, 0, 1, 0);
        glTranslated(-3, -4, -5);
    }

    // Eye coordinates back to the world through the modelview in force (a turn and a move).
    static Point3D World(const Point3D& eye) {
        double m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        const double d[3] = {eye.x - m[12], eye.y - m[13], eye.z - m[14]};
        // The inverse of a turn is its transpose: row k of the world point is column k of the matrix.
        return Point3D(m[0] * d[0] + m[1] * d[1] + m[2] * d[2], m[4] * d[0] + m[5] * d[1] + m[6] * d[2],
                       m[8] * d[0] + m[9] * d[1] + m[10] * d[2]);
    }

    bool AnyPixelLit() const {
        std::vector<unsigned char> pixels(static_cast<size_t>(gl.width()) * gl.height() * 4);
        glReadPixels(0, 0, gl.width(), gl.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        for (size_t i = 0; i < pixels.size(); i += 4)
            if (pixels[i] != 0) return true;
        return false;
    }

    OffscreenGL gl{80, 64};
};

// The monsters' ball swept across each side of the view and through the near and far ends: wherever drawing
// it lights a pixel the volume keeps it, and a little way past a side it is left out.
TEST_F(ViewVolumeGL, NothingThatLightsAPixelIsLeftOut) {
    Mesh ball;
    buildSphere(ball, 1.0, 4, 2);
    const CompiledMesh list(ball);
    ASSERT_NEAR(list.summary().reach, 1.0, 1e-9);
    TurnedCamera();
    const ViewVolume volume = ViewVolume::Current();
    ASSERT_FALSE(volume.LetsEverythingThrough());

    struct Sweep {
        const char* name;
        Point3D from, to; // eye coordinates
    };
    std::vector<Sweep> sweeps;
    for (double depth : {3.0, 20.0, 60.0}) {
        const double ex = depth * std::tan(kHalfFov) * kAspect, ey = depth * std::tan(kHalfFov);
        sweeps.push_back({"right", {ex - 2, 0, -depth}, {ex + 2, 0, -depth}});
        sweeps.push_back({"left", {-ex + 2, 0, -depth}, {-ex - 2, 0, -depth}});
        sweeps.push_back({"top", {0, ey - 2, -depth}, {0, ey + 2, -depth}});
        sweeps.push_back({"bottom", {0, -ey + 2, -depth}, {0, -ey - 2, -depth}});
    }
    sweeps.push_back({"behind", {0, 0, -1}, {0, 0, 2}});
    sweeps.push_back({"far", {0, 0, -68}, {0, 0, -72}});

    for (const Sweep& s : sweeps) {
        SCOPED_TRACE(s.name);
        int lit = 0, leftOut = 0;
        const int steps = 200;
        for (int i = 0; i <= steps; ++i) {
            const double f = static_cast<double>(i) / steps;
            const Point3D eye(s.from.x + (s.to.x - s.from.x) * f, s.from.y + (s.to.y - s.from.y) * f,
                              s.from.z + (s.to.z - s.from.z) * f);
            const Point3D at = World(eye);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            list.drawAt(at.x, at.y, at.z, 1.0);
            const bool shows = AnyPixelLit();
            const bool kept = list.mayShowAt(volume, at, 1.0);
            EXPECT_TRUE(kept || !shows) << "left out at eye " << eye.x << ", " << eye.y << ", " << eye.z;
            lit += shows;
            leftOut += !kept;
        }
        EXPECT_GT(lit, 0) << "the sweep starts where the ball shows";
        EXPECT_GT(leftOut, 0) << "the sweep ends where the ball is left out";
    }
    glLoadIdentity();
}

struct ListState {
    double normal[4], texCoord[4];
    int texture;
};

ListState ReadListState() {
    ListState s{};
    glGetDoublev(GL_CURRENT_NORMAL, s.normal);
    glGetDoublev(GL_CURRENT_TEXTURE_COORDS, s.texCoord);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
    return s;
}

void ExpectSameState(const ListState& a, const ListState& b) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(a.normal[k], b.normal[k]) << "normal " << k;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(a.texCoord[k], b.texCoord[k]) << "texture coordinate " << k;
    EXPECT_EQ(a.texture, b.texture);
}

void StartState() {
    glBindTexture(GL_TEXTURE_2D, 0);
    glNormal3d(0.25, 0.5, 0.75);
    glTexCoord2d(9, 8);
}

TEST_F(ViewVolumeGL, AListLeftOutLeavesTheStateDrawingItLeaves) {
    GLuint names[2];
    glGenTextures(2, names);
    static Point3D shared(0.6, 0.8, 0);
    Mesh flat(0), smooth(1), ball;
    addQuad(flat, Point3D(0, 0, 0), Point3D(0, 3, 0), Point3D(3, 3, 0), Point3D(3, 0, 0), static_cast<int>(names[0]));
    addQuad(flat, Point3D(0, 0, 1), Point3D(0, 2, 1), Point3D(2, 2, 1), Point3D(2, 0, 1), static_cast<int>(names[1]));
    addSmoothQuad(smooth, Point3D(0, 0, 0), Point3D(0, 1, 0), Point3D(1, 1, 0), Point3D(1, 0, 0), &shared, &shared,
                  &shared, &shared, static_cast<int>(names[1]));
    buildSphere(ball, 0.2, 3, 1);
    const struct {
        const char* name;
        Mesh* scene;
    } cases[] = {{"flat", &flat}, {"smooth", &smooth}, {"ball", &ball}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CompiledMesh list(*c.scene);
        StartState();
        list.call();
        const ListState drawn = ReadListState();
        StartState();
        list.leaveState();
        ExpectSameState(ReadListState(), drawn);
    }
    glDeleteTextures(2, names);
}

// The world list: a square in view, then one in front of the eye but far off to the side, in its own texture.
// The second is left out, and what comes after sees its texture bound as if it had been drawn.
TEST_F(ViewVolumeGL, TheStaticWorldLeavesOutScenesOutsideTheViewAndKeepsTheirState) {
    GLuint names[2];
    glGenTextures(2, names);
    ASSERT_EQ(WorldScene().sceneList.count, 0);
    addScene(false);
    addQuad(*WorldScene().sceneList.last->data, Point3D(-1, -1, -5), Point3D(-1, 1, -5), Point3D(1, 1, -5),
            Point3D(1, -1, -5), static_cast<int>(names[0]));
    addScene(false);
    addQuad(*WorldScene().sceneList.last->data, Point3D(30, -1, -5), Point3D(30, 1, -5), Point3D(32, 1, -5),
            Point3D(32, -1, -5), static_cast<int>(names[1]));
    CompileWorldMeshes();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, kAspect, 0.2, 70.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);

    // Both are within reach and in front of the eye; only the volume tells them apart.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const long sent = TrianglesSent([] { DrawStaticWorld(Point3D(0, 0, 0), Point3D(0, 0, -1)); });
    EXPECT_TRUE(AnyPixelLit());
    if (sent >= 0) {
        EXPECT_EQ(sent, 2) << "only the square in view is sent";
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(names[1])) << "the texture the left-out square binds";

    WorldScene().sceneList.deleteAll();
    glDeleteTextures(2, names);
}

} // namespace
} // namespace game
