// Pickups: the shared meshes' extents, touching with a margin, the collection limits, one pickup per tick
// and the wave key.
#include <gtest/gtest.h>

#include "math/random.h"
#include "actors/monsters.h"
#include "player/player.h"
#include "support/world.h"
#include "actors/pickups.h"
#include "actors/weapons.h"
#include "actors/actors_state.h"

namespace game {
namespace {

const Point3D kSpot(50, 20, 60);
const Point3D kUp(0, 1, 0);

// Every test starts with the meshes built once, empty lists, a fresh player and the starting ammunition.
class Pickups : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool built = false;
        if (!built) BuildPickupMeshes();
        built = true;
    }
    void SetUp() override {
        testsupport::ResetWorld();
        const int start[kWeaponCount] = {20, 50, 5, 35};
        for (int w = 0; w < kWeaponCount; ++w)
            WorldActors().ammo[w] = start[w];
    }
    void TearDown() override { testsupport::ResetWorld(); }
    static void Place(int kind, const Point3D& pos) { WorldActors().pickups[kind].add(Pickup{pos, kUp}); }
    // Puts the player where the next collection looks: its position plus its velocity.
    static void StandAt(const Point3D& p) {
        WorldPlayer().position = p;
        WorldPlayer().velocity = Point3D();
    }
};

TEST_F(Pickups, MeshesHaveTheShapesOfTheirKinds) {
    struct Case {
        int kind;
        Point3D min, max;
        int triangles;
    } cases[] = {
        {0, {-0.3, 0, -0.3}, {0.3, 0.3, 0.3}, 12},
        {1, {-0.7, 0, -0.7}, {0.7, 0.4, 0.7}, 12},
        {2, {-1.0, 0, -1.0}, {1.0, 1.5, 1.0}, 22}, // the spire has no bottom face
        {3, {-0.5, 0, -0.5}, {0.5, 1.0, 0.5}, 12},
        {4, {-0.5, 0, -0.25}, {0.5, 1.0, 0.25}, 12},
        {5, {-0.5, 0, -0.5}, {0.5, 0.5, 0.5}, 12},
    };
    for (const Case& c : cases) {
        const Mesh& mesh = WorldActors().pickups[c.kind].mesh;
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(mesh.triangles.count, c.triangles);
        EXPECT_DOUBLE_EQ(mesh.boundsMin.x, c.min.x);
        EXPECT_DOUBLE_EQ(mesh.boundsMin.y, c.min.y);
        EXPECT_DOUBLE_EQ(mesh.boundsMin.z, c.min.z);
        EXPECT_DOUBLE_EQ(mesh.boundsMax.x, c.max.x);
        EXPECT_DOUBLE_EQ(mesh.boundsMax.y, c.max.y);
        EXPECT_DOUBLE_EQ(mesh.boundsMax.z, c.max.z);
    }
}

// Back faces are culled, so every face must look away from the inside of its pickup.
TEST_F(Pickups, MeshFacesLookOutward) {
    for (int kind = 0; kind < kPickupKinds; ++kind) {
        const Mesh& mesh = WorldActors().pickups[kind].mesh;
        const Point3D inside(0, (mesh.boundsMin.y + mesh.boundsMax.y) / 2, 0);
        int index = 0;
        mesh.triangles.forEach([&](const TRIANGLE& tri) {
            Point3D centroid;
            Add(centroid, tri.vertex[0], tri.vertex[1]);
            Add(centroid, centroid, tri.vertex[2]);
            Scale(centroid, centroid, 1.0 / 3);
            Sub(centroid, centroid, inside);
            EXPECT_GT(Dot(tri.normal, centroid), 0) << "kind " << kind << " triangle " << index;
            ++index;
        });
    }
}

TEST_F(Pickups, TouchUsesTheMeshBoxPlacedAtThePickupGrownByTheMargin) {
    Place(4, kSpot); // x within 0.5, z within 0.25, y from 0 to 1 around the spot
    struct Case {
        Point3D offset;
        double margin;
        bool touches;
    } cases[] = {
        {{0, 0, 0}, 0, true},
        {{0.5, 1.0, 0.25}, 0, true},        // the box is closed
        {{0.5001, 0.5, 0}, 0, false},
        {{0, 0, 1.25}, 1.0, true},           // z half-size 0.25 plus the margin
        {{0, 0, 1.2501}, 1.0, false},
        {{1.5, 2.0, 0}, 1.0, true},          // up to 1 above the top
        {{0, -1.0, 0}, 1.0, true},
        {{0, -1.0001, 0}, 1.0, false},
        {{-1.5001, 0.5, 0}, 1.0, false},
    };
    for (const Case& c : cases) {
        Point3D p;
        Add(p, kSpot, c.offset);
        EXPECT_EQ(WorldActors().pickups[4].Touch(p, c.margin, false), c.touches)
            << c.offset.x << " " << c.offset.y << " " << c.offset.z << " margin " << c.margin;
    }
    EXPECT_EQ(WorldActors().pickups[4].count, 1) << "touching without remove keeps the pickup";
}

TEST_F(Pickups, TouchRemovesOnlyTheFirstPickupThatQualifies) {
    const Point3D far(300, 20, 300), second(50.5, 20, 60);
    Place(3, far);
    Place(3, kSpot);
    Place(3, second);
    EXPECT_TRUE(WorldActors().pickups[3].Touch(Point3D(50.3, 20.5, 60), 0, true));
    ASSERT_EQ(WorldActors().pickups[3].count, 2);
    EXPECT_TRUE(Equal(WorldActors().pickups[3].first->data.pos, far));
    EXPECT_TRUE(Equal(WorldActors().pickups[3].last->data.pos, second));
    EXPECT_FALSE(WorldActors().pickups[3].Touch(Point3D(200, 20, 200), 1.0, true));
    EXPECT_EQ(WorldActors().pickups[3].count, 2);
}

// Each kind is taken just below its limit and walked over at it; the limits only gate collection.
TEST_F(Pickups, EachKindIsCollectedOnlyBelowItsLimit) {
    struct Case {
        int kind;
        int* value; // the health or ammunition the kind refills
        int before;
        int after;  // -1: not collected
    } cases[] = {
        {0, &WorldPlayer().health, 99, 119},  {0, &WorldPlayer().health, 100, -1},
        {0, &WorldPlayer().health, 150, -1},  {1, &WorldActors().ammo[0], 199, 219},
        {1, &WorldActors().ammo[0], 200, -1}, {3, &WorldActors().ammo[1], 199, 239},
        {3, &WorldActors().ammo[1], 200, -1}, {4, &WorldActors().ammo[2], 199, 209},
        {4, &WorldActors().ammo[2], 200, -1}, {5, &WorldActors().ammo[3], 199, 212},
        {5, &WorldActors().ammo[3], 250, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.before);
        Place(c.kind, kSpot);
        StandAt(kSpot);
        *c.value = c.before;
        PickupStep();
        if (c.after < 0) {
            EXPECT_EQ(*c.value, c.before);
            EXPECT_EQ(WorldActors().pickups[c.kind].count, 1);
        } else {
            EXPECT_EQ(*c.value, c.after);
            EXPECT_EQ(WorldActors().pickups[c.kind].count, 0);
        }
    }
}

TEST_F(Pickups, CollectionLooksWhereTheVelocityTakesThePlayer) {
    Place(1, kSpot);
    WorldPlayer().position = Point3D(kSpot.x - 4, kSpot.y + 0.5, kSpot.z);
    EXPECT_EQ(CollectPickup(), -1);
    WorldPlayer().velocity = Point3D(2.5, 0, 0); // reaches within the margin of the 0.7 half-size
    EXPECT_EQ(CollectPickup(), 1);
    EXPECT_EQ(WorldActors().pickups[1].count, 0);
}

// Whether a pickup of the kind still stands exactly at the spot.
bool PickupAt(int kind, const Point3D& spot) {
    bool found = false;
    WorldActors().pickups[kind].forEach([&](const Pickup& t) {
        found = found || (t.pos.x == spot.x && t.pos.y == spot.y && t.pos.z == spot.z);
    });
    return found;
}

TEST_F(Pickups, OnePickupPerTickInKindOrder) {
    WorldPlayer().health = 50;
    Place(2, kSpot);
    Place(0, kSpot);
    StandAt(kSpot);

    PickupStep();
    EXPECT_EQ(WorldPlayer().health, 70) << "the health pickup comes first";
    EXPECT_EQ(WorldActors().pickups[0].count, 0);
    EXPECT_EQ(WorldActors().pickups[2].count, 1) << "the wave key waits for the next tick";

    const int waveBefore = WorldActors().wave;
    PickupStep();
    EXPECT_EQ(WorldPlayer().health, 220);
    EXPECT_FALSE(PickupAt(2, kSpot)) << "the key is taken";
    EXPECT_EQ(WorldActors().wave, waveBefore + 1) << "and brings the next wave";
    EXPECT_EQ(WorldActors().spawnCredits, 1);

    EXPECT_EQ(CollectPickup(), -1);
}

// The key's ammunition goes to the weapon of the first draw after it is taken, before the wave draws.
TEST_F(Pickups, WaveKeyRestoresThePlayerAndOwesASpawn) {
    bool seen[kWeaponCount] = {};
    for (std::uint32_t state = 1; state < 64; ++state) {
        SetRandomState(state);
        const int weapon = NextRandom() % kWeaponCount;
        if (seen[weapon]) continue;
        seen[weapon] = true;
        SCOPED_TRACE(testing::Message() << "weapon " << weapon);

        SetUp();
        WorldPlayer().health = 300; // above every limit: the key is always taken
        for (int w = 0; w < kWeaponCount; ++w)
            WorldActors().ammo[w] = 500;
        WorldActors().spawnCredits = 4;
        Place(2, kSpot);
        StandAt(kSpot);
        SetRandomState(state);
        const int waveBefore = WorldActors().wave;
        PickupStep();

        EXPECT_EQ(WorldPlayer().health, 450);
        for (int w = 0; w < kWeaponCount; ++w)
            EXPECT_EQ(WorldActors().ammo[w], w == weapon ? 525 : 500);
        EXPECT_EQ(WorldActors().spawnCredits, 5);
        EXPECT_FALSE(PickupAt(2, kSpot));
        EXPECT_EQ(WorldActors().wave, waveBefore + 1);
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

} // namespace
} // namespace game
