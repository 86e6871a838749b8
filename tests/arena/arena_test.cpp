// The generated arena: terrain chunks, platforms (draw order, stacking), enclosure, ball and rocks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "arena/arena.h"
#include "arena/terrain.h"
#include "collision/collision.h"
#include "math/random.h"
#include "scene/scene.h"
#include "scene/texture_slots.h"
#include "support/lists.h"
#include "support/points.h"
#include "support/world.h"

namespace game {
namespace {

using testsupport::Elements;
using testsupport::ExpectNear;
using testsupport::StateAfterDraws;

constexpr std::uint32_t kState = 2024;
constexpr int kTerrainDraws = 26 * 26 * 3;
constexpr int kTerrainScenes = 400;

// Builds the terrain and the arena once from a fixed generator state, with recognisable texture names.
class ArenaTest : public ::testing::Test {
protected:
    static std::vector<Mesh*> scenes;
    static std::uint32_t stateAfter;

    static void SetUpTestSuite() {
        for (int i = 0; i < kTextureSlots; ++i)
            WorldScene().textures[i] = 1000 + i;
        SetRandomState(kState);
        BuildTerrain(testsupport::TestWorld().terrain);
        BuildArena();
        stateAfter = RandomState();
        WorldScene().sceneList.walk([](Mesh*& scene) { scenes.push_back(scene); });
    }
    static void TearDownTestSuite() {
        WorldScene().sceneList.deleteAll();
        scenes.clear();
        for (int& t : WorldScene().textures)
            t = 0;
    }

    static Point3D Mean4(const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& d) {
        return Point3D((a.x + b.x + c.x + d.x) / 4, (a.y + b.y + c.y + d.y) / 4, (a.z + b.z + c.z + d.z) / 4);
    }
};

std::vector<Mesh*> ArenaTest::scenes;
std::uint32_t ArenaTest::stateAfter;

TEST_F(ArenaTest, ScenesComeInTheirOrder) {
    ASSERT_EQ(scenes.size(), 400u + 100 + 6 + 1 + 16);
    for (int i = 0; i < kTerrainScenes; ++i) {
        ASSERT_EQ(scenes[i]->smoothNormals, 1) << i;
        ASSERT_EQ(scenes[i]->triangles.count, 200) << i;
        ASSERT_EQ(scenes[i]->triangles.first->data.texture, WorldScene().textures[kSlotGround]) << i;
    }
    for (int k = 0; k < kPlatformCount; ++k) {
        Mesh* p = scenes[kTerrainScenes + k];
        ASSERT_EQ(p->smoothNormals, 0) << k;
        ASSERT_EQ(p->triangles.count, 24) << k;
        const int slot = k % 3 == 0 ? kSlotWalls : (k % 3 == 1 ? kSlotEnergy : kSlotPlates);
        ASSERT_EQ(p->triangles.last->data.texture, WorldScene().textures[slot]) << k;
    }
    // Floor, walls x = 0, x = 400, z = 0, z = 400, ceiling: each faces into the arena.
    const Point3D facing[6] = {{0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}};
    for (int f = 0; f < 6; ++f) {
        Mesh* s = scenes[500 + f];
        ASSERT_EQ(s->triangles.count, 2);
        EXPECT_EQ(s->smoothNormals, 0);
        EXPECT_EQ(s->triangles.first->data.texture, WorldScene().textures[kSlotWalls]);
        ExpectNear(s->triangles.first->data.normal, facing[f], 1e-12, "enclosure face");
        ExpectNear(s->triangles.last->data.normal, facing[f], 1e-12, "enclosure face");
    }
    Mesh* ball = scenes[506];
    EXPECT_EQ(ball->smoothNormals, 1);
    EXPECT_EQ(ball->triangles.count, 256);
    EXPECT_EQ(ball->triangles.first->data.texture, WorldScene().textures[kSlotGround]);
    // A level-3 sphere's corners come close to, but not exactly onto, the radius along each axis.
    ExpectNear(ball->boundsMin, Point3D(75, 25, 75), 2, "ball box");
    ExpectNear(ball->boundsMax, Point3D(125, 75, 125), 2, "ball box");
    for (int r = 0; r < 16; ++r) {
        Mesh* rock = scenes[507 + r];
        EXPECT_EQ(rock->smoothNormals, 1);
        EXPECT_EQ(rock->triangles.count, 256);
        const double cx = (rock->boundsMin.x + rock->boundsMax.x) / 2;
        const double cz = (rock->boundsMin.z + rock->boundsMax.z) / 2;
        EXPECT_NEAR(cx, 160 + 40 * (r / 4), 15) << r;
        EXPECT_NEAR(cz, 160 + 40 * (r % 4), 15) << r;
    }
}

TEST_F(ArenaTest, TerrainChunksPointIntoTheSharedNormals) {
    // Chunk (0, 0), quad (0, 0): corners V(0, 1), V(0, 0), V(1, 0), V(1, 1) give the triangle
    // (V(0, 1), V(1, 1), V(0, 0)) with the matching normals of terrainNormals.
    const TRIANGLE& t = scenes[0]->triangles.first->data;
    EXPECT_EQ(t.vertexNormal[0], &testsupport::TestWorld().terrain.normals.at(0, 1));
    EXPECT_EQ(t.vertexNormal[1], &testsupport::TestWorld().terrain.normals.at(1, 1));
    EXPECT_EQ(t.vertexNormal[2], &testsupport::TestWorld().terrain.normals.at(0, 0));
    EXPECT_EQ(t.vertex[2].x, 0);
    EXPECT_EQ(t.vertex[2].z, 0);
    EXPECT_EQ(t.vertex[0].x, 0);
    EXPECT_EQ(t.vertex[0].z, 2);
    // One repeat per quad whatever its size: corner V(1, 1) is (0, 1), corner V(0, 0) is (1, 0).
    EXPECT_EQ(t.texCoord[1].t, 1);
    EXPECT_EQ(t.texCoord[2].s, 1);
    // Chunk 399 ends with quad (199, 199); its last triangle (V(200, 199), V(199, 199), V(200, 200))
    // reaches the far corner, on the untouched border.
    const TRIANGLE& far = scenes[399]->triangles.last->data;
    EXPECT_EQ(far.vertex[2].x, 400);
    EXPECT_EQ(far.vertex[2].z, 400);
    EXPECT_EQ(far.vertexNormal[2], &testsupport::TestWorld().terrain.normals.at(200, 200));
    EXPECT_EQ(far.vertexNormal[0], &testsupport::TestWorld().terrain.normals.at(200, 199));
}

TEST_F(ArenaTest, DrawsTheExpectedNumberOfRandomValues) {
    // Terrain: three per coarse cell. Platforms: x, z, width, height and three tilts. Rocks: the height,
    // then ten attractors of three draws each.
    EXPECT_EQ(stateAfter, StateAfterDraws(kState, kTerrainDraws + 100 * 7 + 16 * (1 + 30)));
}

TEST_F(ArenaTest, EachPlatformIsBuiltFromItsOwnSevenDrawsAndStandsOnWhatWasBelow) {
    SetRandomState(StateAfterDraws(kState, kTerrainDraws));
    int onAnotherPlatform = 0;
    for (int k = 0; k < kPlatformCount; ++k) {
        const double x = NextRandom() % 390 + 5 + 0.1;
        const double z = NextRandom() % 390 + 5 + 0.1;
        const double w = (NextRandom() % 1000) / 70.0 + 1;
        const double hs = (NextRandom() % 1000) / 70.0 + 1;
        double angles[3];
        for (double& a : angles) a = (NextRandom() % 1600 - 800) * 0.001;
        const std::uint32_t resume = RandomState();

        const std::vector<TRIANGLE> t = Elements(scenes[kTerrainScenes + k]->triangles);
        // Stalk: its bottom face is the last two triangles (P4, P7, P5), (P6, P5, P7); its top face
        // triangles 12 and 13 (P3, P0, P2), (P1, P2, P0).
        const Point3D foot = Mean4(t[22].vertex[0], t[22].vertex[2], t[23].vertex[0], t[22].vertex[1]);
        const Point3D top = Mean4(t[12].vertex[1], t[13].vertex[0], t[12].vertex[2], t[12].vertex[0]);
        EXPECT_NEAR(Distance(t[22].vertex[0], t[22].vertex[2]), w / 10, 1e-9) << k;
        EXPECT_NEAR(Distance(foot, top), 2 * hs, 1e-9) << k;

        // The foot stands where the probe met the scenes built before this platform.
        ForwardList<Mesh*> terrain, platforms, earlier;
        for (int i = 0; i < kTerrainScenes + k; ++i) {
            earlier.add(scenes[i]);
            (i < kTerrainScenes ? terrain : platforms).add(scenes[i]);
        }
        const Point3D from(x, 100, z), to(x + 0.1, -1, z + 0.1);
        Point3D ground, onTerrain, onPlatform, normal;
        SegmentQuery(earlier, from, to, ground, normal, true, false);
        ExpectNear(foot, ground, 1e-9, "foot on the probed ground");
        SegmentQuery(terrain, from, to, onTerrain, normal, true, false);
        if (SegmentQuery(platforms, from, to, onPlatform, normal, true, false) &&
            DistanceSq(from, onPlatform) < DistanceSq(from, onTerrain))
            ++onAnotherPlatform;

        // The slab's top turns from straight up by the three tilts: y-z, then z-x, then x-y.
        Point3D up(0, 1, 0);
        for (int q = 1; q <= 3; ++q) {
            double* c[3] = {&up.x, &up.y, &up.z};
            const double a = *c[q % 3], b = *c[(q + 1) % 3];
            *c[q % 3] = a * std::cos(angles[q - 1]) - b * std::sin(angles[q - 1]);
            *c[(q + 1) % 3] = a * std::sin(angles[q - 1]) + b * std::cos(angles[q - 1]);
        }
        ExpectNear(t[0].normal, up, 1e-9, "slab top");
        SetRandomState(resume);
    }
    EXPECT_GT(onAnotherPlatform, 0) << "with this arena some platform stands on an earlier one";
}

TEST(AddPlatform, SmallestWidthGivesAThinStalk) {
    SetRandomState(1);
    AddPlatform(1.0, 3.0, Point3D(0, 0, 0));
    const std::vector<TRIANGLE> t = Elements(WorldScene().sceneList.last->data->triangles);
    EXPECT_NEAR(Distance(t[22].vertex[0], t[22].vertex[2]), 0.1, 1e-12);
    EXPECT_NEAR(Distance(t[12].vertex[0], t[12].vertex[1]), 0.2, 1e-12);
    WorldScene().sceneList.deleteAll();
}

} // namespace
} // namespace game
