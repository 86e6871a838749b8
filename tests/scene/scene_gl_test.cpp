// Scenes drawn for real: display lists, placement, orientation, culling and shading read back from pixels.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <utility>

#include "platform/offscreen_gl.h"
#include "render/scene_draw.h"
#include "render/world_meshes.h"
#include "scene/builders.h"
#include "scene/scene.h"
#include "support/points.h"

namespace game {
namespace {

using testsupport::ExpectNear;

// One 128 x 128 framebuffer with a pixel-for-unit projection: x and y in 0..128, z in -50..50.
class SceneGL : public ::testing::Test {
protected:
    // A fatal assertion here makes gtest skip the test body, so no test draws without a working
    // context. The modelview matrix is left current on purpose: the tests call glLoadIdentity and
    // read that matrix without selecting it again.
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 128, 0, 128, -50, 50);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3d(1, 1, 1);
    }

    // Reads the red channel only, so white and pure red both count as lit. A test that must tell
    // them apart reads green instead.
    bool Lit(int x, int y) const { return gl.readPixel(x, y).r > 128; }

    // gtest builds a new fixture for each test, so each gets its own OffscreenGL. Compiled meshes
    // local to a test body are destroyed before this member, while their lists can still be
    // deleted.
    OffscreenGL gl;
};

// A size x size square in the x-y plane from the origin, facing +z.
void AddSquare(Mesh& scene, double size) {
    // The corners run clockwise as seen from +z. The lighting test passes the same order to
    // addSmoothQuad and expects the face normal to point to +z.
    addQuad(scene, Point3D(0, 0, 0), Point3D(0, size, 0), Point3D(size, size, 0), Point3D(size, 0, 0), 0);
}

// At scale 1 the square covers 80..90 by 30..40, so (85, 35) is inside and (95, 45) outside. At
// scale 2 it covers 80..100 by 30..50, which takes in (95, 45) but not (101, 51).
TEST_F(SceneGL, DrawAtPlacesAndScalesTheCompiledMesh) {
    Mesh scene;
    AddSquare(scene, 10);
    const CompiledMesh mesh(scene);
    mesh.drawAt(80, 30, 0, 1.0);
    EXPECT_TRUE(Lit(85, 35));
    EXPECT_FALSE(Lit(95, 45));
    EXPECT_FALSE(Lit(5, 5));

    // Without the clear, pixels left by the first draw could pass for the second.
    gl.clear();
    mesh.drawAt(80, 30, 0, 2.0);
    EXPECT_TRUE(Lit(95, 45));
    EXPECT_FALSE(Lit(101, 51));

    double modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    // GL returns the matrix column by column, so element 12 is the x translation. It would be 80
    // if the placement had leaked out of drawAt.
    EXPECT_EQ(modelview[12], 0) << "drawAt restores the matrix";
}

TEST_F(SceneGL, CompilingAgainReplacesTheList) {
    Mesh scene;
    AddSquare(scene, 10);
    CompiledMesh mesh(scene);
    const GLuint first = mesh.list();
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(mesh.compiled());
    // Hold the next free name so that the recompiled list cannot take the old name back.
    const GLuint held = glGenLists(1);

    scene.translate(Point3D(50, 50, 0));
    // The right side is compiled in full before the assignment can let go of the old list. The
    // earlier translate reaches the screen only through this new list.
    mesh = CompiledMesh(scene);
    EXPECT_NE(mesh.list(), first);
    EXPECT_FALSE(glIsList(first)) << "the old list is deleted";
    EXPECT_TRUE(glIsList(mesh.list()));
    // call() takes no position: the square appears at 50..60 because the translation is already in
    // the compiled corners.
    mesh.call();
    EXPECT_TRUE(Lit(55, 55));
    EXPECT_FALSE(Lit(5, 5));
    // No CompiledMesh owns this name, so it is deleted by hand.
    glDeleteLists(held, 1);
}

TEST_F(SceneGL, AListIsDeletedWithTheMeshThatOwnsItOnly) {
    Mesh square;
    AddSquare(square, 1);
    // Declared outside the block so that the name can still be queried after both owners are gone.
    GLuint name;
    {
        CompiledMesh compiled(square);
        name = compiled.list();
        ASSERT_TRUE(glIsList(name));
        // Both objects die at the end of the block, but only one may own the list. The move must
        // therefore leave the source without it, or the list would be deleted twice.
        const CompiledMesh moved(std::move(compiled));
        EXPECT_FALSE(compiled.compiled()) << "moved from: it owns nothing";
        EXPECT_EQ(moved.list(), name);
        EXPECT_TRUE(glIsList(name));
    }
    EXPECT_FALSE(glIsList(name));
    const CompiledMesh empty;
    EXPECT_FALSE(empty.compiled());
}

TEST_F(SceneGL, SmoothScenesShadeWithTheSharedNormals) {
    // A fourth component of 0 makes the light directional, shining from +z on every point alike.
    const GLfloat towardViewer[] = {0, 0, 1, 0};
    const GLfloat white[] = {1, 1, 1, 1};
    const GLfloat none[] = {0, 0, 0, 1};
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_POSITION, towardViewer);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    // With no ambient light, a face turned away from the light stays black and falls below the
    // threshold in Lit.
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);

    Point3D away(0, 0, -1);
    // Both meshes get the same corners and the same shared normals. Only the constructor's flag
    // differs, so any difference in shading comes from the choice between face and corner normals.
    Mesh flat(0), smooth(1);
    for (Mesh* scene : {&flat, &smooth})
        addSmoothQuad(*scene, Point3D(0, 0, 0), Point3D(0, 20, 0), Point3D(20, 20, 0), Point3D(20, 0, 0), &away,
                      &away, &away, &away, 0);
    CompiledMesh(flat).drawAt(10, 10, 0, 1.0);
    CompiledMesh(smooth).drawAt(60, 10, 0, 1.0);
    glDisable(GL_LIGHTING);
    EXPECT_TRUE(Lit(20, 20)) << "flat: lit by the face normal facing the light";
    EXPECT_FALSE(Lit(70, 20)) << "smooth: dark, its shared normals face away";
}

// Column k of the current modelview matrix: where the mesh's axis k goes.
Point3D ModelviewColumn(int k) {
    // The matrix is stored by columns, so column k starts at element 4k: 0 to 2 are the turned
    // axes and 3 is the translation.
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    return Point3D(m[4 * k], m[4 * k + 1], m[4 * k + 2]);
}

// GL keeps its matrices in single precision.
constexpr double kGlTolerance = 1e-6;

// Where +y and the direction are not opposite, the expected axes are those of a half turn about
// the line midway between them. For (1, 0, 0) that line is (1, 1, 0), which sends y to x and z to
// -z. Straight down has no such line, so x serves as the axis.
TEST_F(SceneGL, OrientationTurnsTheMeshUpAxisOntoTheDirection) {
    struct Case {
        Point3D direction;
        Point3D yAxis, zAxis;
    } cases[] = {
        {{0, -1, 0}, {0, -1, 0}, {0, 0, -1}}, // straight down: half turn about x
        {{0, 1, 0}, {0, 1, 0}, {0, 0, -1}},   // straight up: half turn about +y keeps +y
        {{1, 0, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {0, 0, 1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction.x << ", " << c.direction.y << ", "
                                        << c.direction.z);
        // Starts from the identity so that the columns show this call alone, whatever the case
        // before left behind.
        glLoadIdentity();
        ApplyOrientation(Point3D(3, 4, 5), c.direction);
        ExpectNear(ModelviewColumn(1), c.yAxis, kGlTolerance);
        ExpectNear(ModelviewColumn(2), c.zAxis, kGlTolerance);
        ExpectNear(ModelviewColumn(3), 3, 4, 5, kGlTolerance);
    }
    glLoadIdentity();
}

// The eye looks along +x at an object at x 64. From 40 the object lies 24 ahead and is drawn; from
// 64 it lies 0 ahead and from 90 it is behind, and both are skipped.
TEST_F(SceneGL, DrawOrientedSkipsObjectsNotInFrontOfTheEye) {
    Mesh scene;
    AddSquare(scene, 10);
    const CompiledMesh mesh(scene);
    const Point3D up(0, 1, 0), view(1, 0, 0);
    const struct {
        double eyeX;
        bool drawn;
    } cases[] = {{40, true}, {64, false}, {90, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "eye x " << c.eyeX);
        gl.clear();
        mesh.drawOriented(Point3D(64, 64, 0), up, Point3D(c.eyeX, 64, 0), view);
        // Pointing up, the square is turned half about +y: it spans x 54..64.
        EXPECT_EQ(Lit(59, 69), c.drawn);
    }
}

// The square's box starts at x 0, so an eye at x -100 is exactly 100 away and still draws it,
// while -100.5 does not. The last case is near enough but looks along -x, with every corner behind
// it.
TEST_F(SceneGL, TheStaticWorldIsCulledByDistanceAndFacing) {
    addScene(false);
    AddSquare(*WorldScene().sceneList.last->data, 10);
    // Compiling comes after the scene is filled, because DrawStaticWorld draws what was compiled.
    CompileWorldMeshes();
    const struct {
        const char* name;
        Point3D eye, view;
        bool drawn;
    } cases[] = {
        {"NearAndFacing", {-50, 5, 5}, {1, 0, 0}, true},
        {"AtTheMarginFacing", {-100, 5, 5}, {1, 0, 0}, true},
        {"BeyondTheMargin", {-100.5, 5, 5}, {1, 0, 0}, false},
        {"NearButFacingAway", {-50, 5, 5}, {-1, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gl.clear();
        DrawStaticWorld(c.eye, c.view);
        EXPECT_EQ(Lit(5, 5), c.drawn);
    }
    // The scene list is global, so a square left here would show up in later tests.
    WorldScene().sceneList.deleteAll();
}

TEST_F(SceneGL, DrawAllDrawsTheCompiledWorldInWhite) {
    // A scene left by another test would be compiled too and could light the pixels checked below.
    ASSERT_EQ(WorldScene().sceneList.count, 0);
    addScene(false);
    AddSquare(*WorldScene().sceneList.last->data, 10);
    addScene(false);
    AddSquare(*WorldScene().sceneList.last->data, 10);
    WorldScene().sceneList.last->data->translate(Point3D(50, 0, 0));
    CompileWorldMeshes();
    glColor3d(1, 0, 0);
    DrawStaticWorld(Point3D(5, 5, 20), Point3D(0, 0, -1));
    EXPECT_EQ(gl.readPixel(5, 5).g, 255) << "white, not the red set before";
    EXPECT_EQ(gl.readPixel(55, 5).g, 255);
    // x 30 lies in the gap between the squares at 0..10 and 50..60.
    EXPECT_EQ(gl.readPixel(30, 5).g, 0);

    // A world built anew is compiled anew.
    WorldScene().sceneList.deleteAll();
    addScene(false);
    AddSquare(*WorldScene().sceneList.last->data, 10);
    WorldScene().sceneList.last->data->translate(Point3D(20, 0, 0));
    CompileWorldMeshes();
    gl.clear();
    DrawStaticWorld(Point3D(5, 5, 20), Point3D(0, 0, -1));
    EXPECT_EQ(gl.readPixel(5, 5).g, 0) << "the old world's square is gone";
    EXPECT_EQ(gl.readPixel(25, 5).g, 255);

    WorldScene().sceneList.deleteAll();
}

} // namespace
} // namespace game
