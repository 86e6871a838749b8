// Missiles in flight: spent bolts, rockets at a wall, bouncing grenades, the cursor rule, blast damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects/effects.h"
#include "effects/played_slots.h"
#include "math/random.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "scene/scene.h"
#include "sound/sound.h"

namespace game {
namespace {

// Flies missiles through UpdateMissiles one tick at a time, and sets off blasts directly, then
// reads the results from the game's global lists, the player and the sound slots. The fixture
// empties those lists around each test, because missiles, effects, flashes, monsters and scenes
// are shared by the whole program. Most tests add one missile, run a single tick and compare
// position, speed, effect and sound with values worked out by hand. The sound bank is registered
// here during static initialisation, so that googletest sets it up before the first test;
// googletest owns the object and the pointer is not needed again.
[[maybe_unused]] ::testing::Environment* const soundBank =
    ::testing::AddGlobalTestEnvironment(new slottest::SoundBank);

class Missiles : public ::testing::Test {
protected:
    // The lists are emptied before the new state is set. The fixed random state makes the scatter
    // of smoke puffs repeatable, and the slots are rewound because several tests compare the whole
    // list of played sounds.
    void SetUp() override {
        ClearAll();
        player = Player();
        player.position = Point3D(200, 50, 200); // far from everything the tests fire
        player.lookDir = Point3D(1, 0, 0);
        player.contactCooldown = 0;
        SetRandomState(777);
        slottest::RewindAll();
    }
    void TearDown() override { ClearAll(); }

    static void ClearAll() {
        missiles.clear();
        meshEffects.clear();
        flashes.clear();
        shotLines.clear();
        monsters.clear();
        // This list holds pointers to scenes that AddSquare makes with new, unlike the lists of
        // plain records above.
        sceneList.deleteAll();
    }

    // A 20 x 20 square of two triangles centred on c, facing `facing` (one of +y or -x).
    static void AddSquare(const Point3D& c, bool floor) {
        sceneList.add(new CScene);
        CScene& s = *sceneList.last->data;
        const double h = 10;
        Point3D a, b, e, d;
        if (floor) {
            a = Point3D(c.x - h, c.y, c.z - h), b = Point3D(c.x - h, c.y, c.z + h);
            e = Point3D(c.x + h, c.y, c.z - h), d = Point3D(c.x + h, c.y, c.z + h);
        } else {
            a = Point3D(c.x, c.y - h, c.z - h), b = Point3D(c.x, c.y - h, c.z + h);
            e = Point3D(c.x, c.y + h, c.z - h), d = Point3D(c.x, c.y + h, c.z + h);
        }
        // The corner order decides the normal: (b - a) x (e - a) points to +y for the floor and to
        // -x for the wall. The second triangle runs d, e, b to face the same way.
        s.addTriangle(a, b, e, Point3D(), Point3D(), 0);
        s.addTriangle(d, e, b, Point3D(), Point3D(), 0);
        const Point3D facing = floor ? Point3D(0, 1, 0) : Point3D(-1, 0, 0);
        // A failed ASSERT leaves only this helper, not the test that called it, and the helper
        // must return void for it to compile.
        ASSERT_TRUE(Equal(s.triangles.first->data.normal, facing));
        ASSERT_TRUE(Equal(s.triangles.last->data.normal, facing));
        // The bounds have to be computed after both triangles are in, or they would not cover the
        // square.
        s.recomputeBounds();
    }

    // Returns copies in list order, so the result stays valid when the list changes. The first
    // pointer is read only when the count is not zero.
    static std::vector<LineMissile> All() {
        std::vector<LineMissile> out;
        for (el2<LineMissile>* n = missiles.count ? missiles.first : nullptr; n; n = n->next) out.push_back(n->data);
        return out;
    }
};

TEST_F(Missiles, ABoltWithOneTickLeftIsSpentWhereItIs) {
    const Point3D at(20, 30, 40), aim(0, 0, 1);
    // With a life of 1 the bolt ends in this tick before its step of 2 is taken, and the effect
    // takes its direction from the missile's facing, not from its velocity.
    AddMissile(at, Point3D(2, 0, 0), 1, kMissileBolt, aim);
    UpdateMissiles();
    EXPECT_EQ(missiles.count, 0);
    ASSERT_EQ(meshEffects.count, 1);
    const MyExpl& e = meshEffects.first->data;
    EXPECT_TRUE(Equal(e.pos, at)) << "not moved";
    EXPECT_TRUE(Equal(e.dir, aim));
    EXPECT_EQ(e.mesh, 9);
    EXPECT_EQ(e.trail, 0);
    EXPECT_EQ(slottest::Played(), std::vector<int>{kSlotMissileEnd});
}

TEST_F(Missiles, ABoltFliesStraightWithoutLookingAtTheWorld) {
    AddSquare(Point3D(10, 5, 0), false);
    // One step goes from x = 9 to x = 11, across the wall at x = 10.
    AddMissile(Point3D(9, 5, 0), Point3D(2, 0, 0), 5, kMissileBolt, Point3D());
    UpdateMissiles();
    ASSERT_EQ(missiles.count, 1);
    EXPECT_TRUE(Equal(missiles.first->data.pos, Point3D(11, 5, 0))) << "through the wall";
    EXPECT_EQ(missiles.first->data.life, 4);
}

TEST_F(Missiles, ARocketExplodesAtAWallWithTheWallsNormal) {
    AddSquare(Point3D(10, 5, 0), false);
    const Point3D at(9, 5, 0);
    // The step would end at x = 10.3, behind the wall at x = 10. The rocket explodes where it
    // stands, at x = 9, and its own facing differs from the wall's normal so that the two can be
    // told apart.
    AddMissile(at, Point3D(1.3, 0, 0), 250, kMissileRocket, Point3D(0, 1, 0));
    UpdateMissiles();
    EXPECT_EQ(missiles.count, 0);
    ASSERT_EQ(meshEffects.count, 1);
    const MyExpl& e = meshEffects.first->data;
    EXPECT_TRUE(Equal(e.pos, at));
    EXPECT_TRUE(Equal(e.dir, Point3D(-1, 0, 0)));
    EXPECT_EQ(e.mesh, 20);
    EXPECT_EQ(e.trail, 0);
    ASSERT_EQ(flashes.count, 1) << "the smoke puff of its last tick";
    EXPECT_EQ(flashes.first->data.kind, 1);
    EXPECT_EQ(flashes.first->data.total, 60);
    EXPECT_EQ(slottest::Played(), std::vector<int>{kSlotBigBlast});
}

TEST_F(Missiles, ARocketFallsAndSmokesOneStepBehind) {
    AddSquare(Point3D(100, 0, 100), true); // a floor far below
    const Point3D at(100, 50, 100);
    AddMissile(at, Point3D(1.3, 0, 0), 250, kMissileRocket, Point3D(0, 1, 0));
    UpdateMissiles();
    ASSERT_EQ(missiles.count, 1);
    const LineMissile& m = missiles.first->data;
    // One tick of gravity takes 0.01 from a rocket's vertical speed.
    EXPECT_NEAR(m.vel.y, -0.01, 1e-15);
    EXPECT_TRUE(Equal(m.facing, Point3D())) << "no surface met";
    EXPECT_NEAR(m.pos.x, 101.3, 1e-12);
    const Expl& puff = flashes.first->data;
    // The puff is scattered around the point one step back, x = 98.7, so it may lie between 98.2
    // and 99.15.
    EXPECT_GE(puff.pos.x - (at.x - 1.3), -0.5);
    EXPECT_LE(puff.pos.x - (at.x - 1.3), 0.45);
    EXPECT_GE(puff.pos.y - at.y, -0.5);
    EXPECT_LE(puff.pos.y - at.y, 0.45);
}

TEST_F(Missiles, AGrenadeBouncesOffTheFloorDampedAndClicks) {
    AddSquare(Point3D(0, 0, 0), true);
    const Point3D at(0, 0.5, 0);
    // Gravity adds 0.02 to the fall, giving -1, and the step from y = 0.5 would end below the
    // floor. The bounce turns the speed round and divides it by 1.125, giving about 0.889.
    AddMissile(at, Point3D(0, -0.98, 0), 150, kMissileGrenade, Point3D(0, 1, 0));
    UpdateMissiles(); // gravity first: it meets the floor at speed 1
    ASSERT_EQ(missiles.count, 1);
    const LineMissile& g = missiles.first->data;
    EXPECT_TRUE(Equal(g.pos, at)) << "stays in place for the bounce";
    EXPECT_NEAR(g.vel.y, 1 / 1.125, 1e-12);
    EXPECT_EQ(g.vel.x, 0);
    EXPECT_EQ(g.vel.z, 0);
    EXPECT_TRUE(Equal(g.facing, Point3D(0, 1, 0)));
    EXPECT_EQ(slottest::Played(), std::vector<int>{kSlotPlastic});
    EXPECT_EQ(meshEffects.count, 0);
}

TEST_F(Missiles, AGrenadeWhoseLifeRunsOutBlastsUpward) {
    // Velocity and facing both point along x, so the upward effect can come from neither of them.
    AddMissile(Point3D(50, 40, 50), Point3D(1, 0, 0), 1, kMissileGrenade, Point3D(1, 0, 0));
    UpdateMissiles();
    EXPECT_EQ(missiles.count, 0);
    ASSERT_EQ(meshEffects.count, 1);
    EXPECT_TRUE(Equal(meshEffects.first->data.dir, Point3D(0, 1, 0)));
    EXPECT_EQ(meshEffects.first->data.mesh, 14);
    EXPECT_EQ(meshEffects.first->data.trail, 14);
    EXPECT_EQ(slottest::Played(), (std::vector<int>{kSlotBlast, kSlotMissileEnd}));
}

TEST_F(Missiles, AMissileThatReachesThePlayerHurtsIt) {
    player.position = Point3D(60, 40, 50);
    AddMissile(Point3D(56, 40, 50), Point3D(2, 0, 0), 50, kMissileBolt, Point3D());
    UpdateMissiles();
    EXPECT_EQ(missiles.count, 0);
    // The hit costs 4 of 100 health, and the push follows the bolt's flight: 0.16 times its speed
    // of 2 is 0.32.
    EXPECT_EQ(player.health, 96);
    EXPECT_NEAR(player.velocity.x, 0.4 * 0.4 * 2, 1e-12);
    ASSERT_EQ(meshEffects.count, 1);
    EXPECT_EQ(meshEffects.first->data.mesh, 0) << "the bolt's hit effect";
    EXPECT_TRUE(Equal(meshEffects.first->data.dir, Point3D(0, 1, 0))) << "safe direction of an axis vector";
}

// The step goes on with the missile the cursor holds after a removal: the one before the ended missile is
// drawn and flown a second time; after the first ends, nothing is done twice.
TEST_F(Missiles, AnEndedMissileMakesTheOneBeforeItFlyTwice) {
    // Each row gives the number of steps per missile. When missile 1 ends, the cursor falls back
    // to missile 0, which flies again and finishes with life 48 at x = 102, before missile 2 takes
    // its single step.
    const struct {
        int ends;
        int advances[3];
    } cases[] = {{0, {0, 1, 1}}, {1, {2, 0, 1}}, {2, {1, 2, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ends);
        missiles.clear();
        for (int i = 0; i < 3; ++i)
            AddMissile(Point3D(100, 50 + 10 * i, 100), Point3D(1, 0, 0), i == c.ends ? 1 : 50, kMissileBolt, Point3D());
        UpdateMissiles();
        const std::vector<LineMissile> left = All();
        ASSERT_EQ(left.size(), 2u);
        int k = 0;
        for (int i = 0; i < 3; ++i) {
            // Here i counts the missiles as added and k the survivors, so k must not advance for
            // the ended one.
            if (i == c.ends) continue;
            EXPECT_EQ(left[k].pos.y, 50 + 10 * i) << "order kept";
            EXPECT_EQ(left[k].life, 50 - c.advances[i]);
            EXPECT_EQ(left[k].pos.x, 100 + c.advances[i]);
            ++k;
        }
    }
}

TEST_F(Missiles, BlastAtTheCentreHurtsFullyWithoutPush) {
    player.position = Point3D(50, 20, 50);
    Blast(player.position, Point3D(0, 1, 0), 13);
    // The full damage for radius 13 is 90. The distance is zero, so there is no sideways push.
    EXPECT_EQ(player.health, 10);
    EXPECT_EQ(player.velocity.x, 0);
    EXPECT_EQ(player.velocity.z, 0);
    EXPECT_EQ(meshEffects.first->data.mesh, 20);
    const std::vector<int> played = slottest::Played();
    EXPECT_NE(std::find(played.begin(), played.end(), kSlotBigBlast), played.end());
}

// Just beyond its radius a blast still throws the player, but never heals it.
TEST_F(Missiles, BlastAtTheRimPushesButNeverHeals) {
    // Damage falls linearly to zero at the radius: 6.5 of 13 halves 90 to 45 and leaves 55. At
    // 13.5 the same line would go negative and heal, so the damage stops at zero.
    const struct {
        int radius;
        double d;
        int health;
    } cases[] = {{13, 6.5, 55}, {13, 13.5, 100}, {13, 14.0, 100}, {6, 3.0, 25}, {6, 6.9, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius << " at " << c.d);
        // Health and velocity carry over from one blast to the next, so each case needs a new
        // player.
        player = Player();
        player.position = Point3D(50 + c.d, 20, 50);
        Blast(Point3D(50, 20, 50), Point3D(0, 1, 0), c.radius);
        EXPECT_EQ(player.health, c.health);
        // The push grows with distance: 0.34 at 6.5, but 0.4 * 14 / 0.1 = 56 at 14.0. The divisor
        // stays at 0.1 or more because the reach ends 1 beyond the radius.
        EXPECT_NEAR(player.velocity.x, 0.4 * c.d / (c.radius + 1.1 - c.d), 1e-9) << "pushed away from the centre";
        EXPECT_NEAR(player.velocity.y, 0.4, 1e-12);
    }
}

TEST_F(Missiles, BlastOutOfReachLeavesThePlayerAlone) {
    // The distance 14.0 in the test above is still pushed, so the limit for radius 13 lies between
    // the two.
    player.position = Point3D(50 + 14.01, 20, 50);
    Blast(Point3D(50, 20, 50), Point3D(0, 1, 0), 13);
    EXPECT_EQ(player.health, 100);
    EXPECT_TRUE(Equal(player.velocity, Point3D()));
}

TEST_F(Missiles, AShotLineFadesOverTwoHundredFrames) {
    AddShotLine(Point3D(1, 2, 3), Point3D(4, 5, 6));
    ASSERT_EQ(shotLines.count, 1);
    EXPECT_EQ(shotLines.first->data.life, 200);
    // Drawing is what ages a line. This loop draws 199 times, and the draw after it uses up the
    // last of the 200.
    for (int frame = 1; frame < 200; ++frame) DrawShotLines();
    EXPECT_EQ(shotLines.count, 1);
    DrawShotLines();
    EXPECT_EQ(shotLines.count, 0);
}

} // namespace
} // namespace game
