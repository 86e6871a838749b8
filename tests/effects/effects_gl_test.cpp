// Effects drawn for real: the built frames, flash fading, smoke growth and which meshes an effect shows.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>

#include "effects/effects.h"
#include "platform/offscreen_gl.h"
#include "render/actors.h"
#include "render/effect_meshes.h"
#include "render/render_test.h"
#include "support/world.h"
#include "world/picture.h"

namespace game {
namespace {

constexpr int kSize = 256;

// One context for the program: the frames and spheres are compiled into it once, as at start-up.
class EffectsGL : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gl = std::make_unique<OffscreenGL>(kSize, kSize);
        if (!gl->ok()) return;
        BuildSharedSpheres();
        BuildExplosionFrames();
    }
    static void TearDownTestSuite() { gl.reset(); }

    void SetUp() override {
        ASSERT_TRUE(gl->ok()) << gl->error();
        testsupport::ResetWorld();
        eye = Point3D(0, 0, -5);
        view = Point3D(0, 0, 1);
        View(2);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        gl->clear();
    }

    // The camera the mesh effects turn to.
    Point3D eye, view;

    // One tick of the flashes, then its frame's flashes.
    static void AgeAndDrawFlashes() {
        TickPicture picture;
        AgeFlashes(&picture.flashes);
        DrawFlashes(picture);
    }
    // One tick of the mesh effects, then its frame's mesh effects seen from eye along view.
    void AgeAndDrawMeshEffects() const {
        TickPicture picture;
        picture.eye = eye;
        picture.view = view;
        AgeMeshEffects(&picture.meshEffects);
        DrawMeshEffects(picture);
    }

    // Looking down -z at the square -half..half, one pixel = 2 * half / kSize units.
    static void View(double half) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-half, half, -half, half, -20, 20);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // The pixel column whose centre is nearest to x, on a view of the given half width.
    static int Column(double x, double half) { return static_cast<int>((x + half) / (2 * half) * kSize); }
    static int RedAt(int x, int y) { return gl->readPixel(x, y).r; }
    static int LitPixels() {
        int lit = 0;
        for (int y = 0; y < kSize; y += 2)
            for (int x = 0; x < kSize; x += 2) lit += gl->readPixel(x, y).r > 0 ? 1 : 0;
        return lit;
    }

    static std::unique_ptr<OffscreenGL> gl;
};

std::unique_ptr<OffscreenGL> EffectsGL::gl;

TEST_F(EffectsGL, StartUpCompilesEveryFrameAndFreesTheBuildTriangles) {
    const struct {
        const CompiledMesh& (*frame)(int);
        int count;
    } animations[] = {{ShatterFrame, kShatterFrameCount}, {BurstFrame, kBurstFrameCount},
                      {SmallShatterFrame, kSmallShatterFrameCount}};
    for (const auto& animation : animations) {
        for (int k = 0; k < animation.count; ++k) {
            EXPECT_TRUE(animation.frame(k).compiled()) << k;
            EXPECT_TRUE(animation.frame(k).summary().hasCorner) << k;
        }
    }
    EXPECT_EQ(SharedSphereTriangles(), 0);
    EXPECT_TRUE(BigSphere().compiled());
    EXPECT_TRUE(SmallSphere().compiled());
}

// Unblended, the framebuffer keeps the alpha each frame is drawn with.
TEST_F(EffectsGL, AFlashFadesOverFifteenFrames) {
    AddFlash(Point3D(), 0, -1);
    for (int frame = 0; frame < 15; ++frame) {
        gl->clear();
        AgeAndDrawFlashes();
        const OffscreenGL::Pixel p = gl->readPixel(kSize / 2, kSize / 2);
        EXPECT_NEAR(p.a, 255.0 * (15 - frame) / 15, 1) << frame;
        EXPECT_EQ(p.r, 255);
        EXPECT_NEAR(p.b, 128, 1);
    }
    EXPECT_EQ(WorldEffects().flashes.count, 0);
}

// A 60-tick puff is drawn first at radius 0.3 and last at nearly 1.8.
TEST_F(EffectsGL, ASmokePuffGrowsAsItFades) {
    AddFlash(Point3D(), 1, 60);
    const int mid = kSize / 2;
    for (int frame = 1; frame <= 60; ++frame) {
        gl->clear();
        AgeAndDrawFlashes();
        if (frame == 1) {
            EXPECT_GT(RedAt(Column(0.27, 2), mid), 200);
            EXPECT_EQ(RedAt(Column(0.33, 2), mid), 0);
        }
        if (frame == 60) {
            EXPECT_GT(RedAt(Column(1.72, 2), mid), 0) << "faint but there";
            EXPECT_EQ(RedAt(Column(1.82, 2), mid), 0);
        }
    }
    EXPECT_EQ(WorldEffects().flashes.count, 0);
}

TEST_F(EffectsGL, MeshesAboveTwentyDrawNothing) {
    const struct {
        int mesh;
        bool drawn;
    } cases[] = {{0, true}, {9, true}, {13, true}, {14, true}, {19, true}, {20, true}, {21, false}, {118, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mesh);
        WorldEffects().meshEffects.clear();
        gl->clear();
        StartMeshEffect(Point3D(), Point3D(0, 1, 0), c.mesh, 0);
        AgeAndDrawMeshEffects();
        EXPECT_EQ(LitPixels() > 0, c.drawn);
    }
}

TEST_F(EffectsGL, AnEffectBehindTheEyeIsNotDrawn) {
    view = Point3D(0, 0, -1);
    StartMeshEffect(Point3D(), Point3D(0, 1, 0), 20, 0);
    AgeAndDrawMeshEffects();
    EXPECT_EQ(LitPixels(), 0);
}

// The small shatter plays its fifteen frames over the effect's thirty ticks: something is shown every tick.
TEST_F(EffectsGL, TheSmallShatterShowsAFrameAtEveryAge) {
    View(8);
    StartMeshEffect(Point3D(), Point3D(0, 1, 0), 9, 0);
    for (int age = 0; age < 30; ++age) {
        gl->clear();
        AgeAndDrawMeshEffects();
        EXPECT_GT(LitPixels(), 0) << age;
    }
    EXPECT_EQ(WorldEffects().meshEffects.count, 0);
}

} // namespace
} // namespace game
