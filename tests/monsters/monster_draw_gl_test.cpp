// Drawing monsters on a real offscreen context: their colour shows their health, and far ones are skipped.
#include <GL/gl.h>

#include "monster_fixture.h"
#include "platform/offscreen_gl.h"
#include "render/actors.h"
#include "render/effect_meshes.h"
#include "render/gl_state.h"
#include "scene/scene.h"
#include "scene/spheres.h"
#include "scene/triangles_sent.h"
#include "world/tick.h"
#include "actors/actors_state.h"
#include "player/player.h"

namespace game {
namespace {

class MonsterDrawing : public MonsterWorld {
protected:
    void SetUp() override {
        MonsterWorld::SetUp();
        ASSERT_TRUE(gl.ok()) << gl.error();
        ResizeView(64, 64);
        glLoadIdentity(); // the eye at the origin, looking along -z
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_FOG);
        BuildSharedSpheres();
        BuildExplosionFrames();
        WorldPlayer().position = Point3D(0, 0, 0);
    }

    // The monsters a tick would show now, drawn.
    static void DrawMonstersInSight() {
        TickPicture picture;
        TakeSight(picture);
        DrawMonsters(picture);
    }
    // The triangles of one monster's ball.
    static int BallTriangles() {
        Mesh ball;
        buildSphere(ball, 1.0, 4, 2);
        return ball.ctriangles.count;
    }

    OffscreenGL::Pixel DrawAndReadCentre() {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawMonstersInSight();
        glFinish();
        return gl.readPixel(32, 32);
    }

    OffscreenGL gl{64, 64};
};

TEST_F(MonsterDrawing, ColourFadesFromWhiteToDarkRedWithHealth) {
    WorldActors().monsters.add(Monster(Point3D(0, 0, -5), 0, -1));
    const OffscreenGL::Pixel healthy = DrawAndReadCentre();
    EXPECT_GE(healthy.r, 250);
    EXPECT_GE(healthy.g, 250);
    EXPECT_GE(healthy.b, 250);
    WorldActors().monsters.first->data.health = 10; // colour (0.55, 0.1, 0.1)
    const OffscreenGL::Pixel wounded = DrawAndReadCentre();
    EXPECT_NEAR(wounded.r, 140, 2);
    EXPECT_NEAR(wounded.g, 26, 2);
    EXPECT_NEAR(wounded.b, 26, 2);
}

TEST_F(MonsterDrawing, MonstersOutsideTheDrawingCubeAroundThePlayerAreSkipped) {
    WorldActors().monsters.add(Monster(Point3D(0, 0, -5), 1, 1));
    WorldPlayer().position = Point3D(0, 0, 66); // 71 units from the monster along z: the cubes still touch
    EXPECT_GT(DrawAndReadCentre().r, 0);
    WorldPlayer().position = Point3D(0, 0, 66.01);
    EXPECT_EQ(DrawAndReadCentre().r, 0);
    WorldPlayer().position = Point3D(-71.01, 0, 0);
    EXPECT_EQ(DrawAndReadCentre().r, 0);
}

// A monster behind the eye is in the drawing cube but outside the view: it sends no triangles, and what is
// drawn after the monsters sees the colour it would have set.
TEST_F(MonsterDrawing, MonstersOutsideTheViewAreLeftOutWithTheirColourKept) {
    WorldActors().monsters.add(Monster(Point3D(0, 0, -5), 0, -1));
    WorldActors().monsters.add(Monster(Point3D(0, 0, 5), 0, -1));
    WorldActors().monsters.last->data.health = 10; // colour (0.55, 0.1, 0.1)
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const long sent = TrianglesSent(DrawMonstersInSight);
    if (sent >= 0) {
        EXPECT_EQ(sent, BallTriangles()) << "one ball sent";
    }
    EXPECT_GE(gl.readPixel(32, 32).g, 250) << "the healthy monster in view is drawn";
    double colour[4];
    glGetDoublev(GL_CURRENT_COLOR, colour);
    EXPECT_NEAR(colour[0], 0.55, 1e-6);
    EXPECT_NEAR(colour[1], 0.1, 1e-6);
    EXPECT_NEAR(colour[2], 0.1, 1e-6);
}

} // namespace
} // namespace game
