// The weapon rules in the game's own process: what the button, the selection and each weapon play and create.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/shell.h"
#include "world/arenas.h"
#include "effects/effects.h"
#include "math/random.h"
#include "actors/monsters.h"
#include "player/player.h"
#include "scene/scene.h"
#include "sound/sound.h"
#include "support/shapes.h"
#include "support/world.h"
#include "actors/missiles.h"
#include "weapons/played_slots.h"
#include "actors/weapons.h"
#include "actors/actors_state.h"

namespace game {
namespace {

using testsupport::AddSquareScene;
using testsupport::Facing;

// Sets up the global world by hand, calls the firing functions directly and compares the state and
// the played sound slots with what each case expects. The fixture puts the player at (100, 50,
// 100) looking along +z with a fixed random state, so positions and draws can be worked out
// beforehand. No tick runs in these tests, so missiles, lines and flashes are seen just as the
// shot left them. Loops inside a test rewind the sounds and clear what the next case counts. The
// sound bank is registered while globals are initialized, since GoogleTest needs its environments
// before the tests run, and it owns the object.
[[maybe_unused]] ::testing::Environment* const soundBank =
    ::testing::AddGlobalTestEnvironment(new slottest::SoundBank);

class Weapons : public ::testing::Test {
protected:
    // The reset comes first, so that the position, view and random state set here are the ones the
    // test starts with.
    void SetUp() override {
        testsupport::ResetWorld();
        WorldPlayer().position = Point3D(100, 50, 100);
        WorldPlayer().lookDir = Point3D(0, 0, 1);
        SetRandomState(4242);
        slottest::RewindAll();
    }
    void TearDown() override { testsupport::ResetWorld(); }
};

TEST_F(Weapons, TheButtonFiresOnlyWithAmmunitionAndALivingPlayer) {
    // The rows also fix the order of the checks: with no ammunition and no health the empty sound
    // plays, so ammunition is looked at before health. A refused press leaves fireHeld as it was,
    // which the row held from before shows.
    const struct {
        const char* name;
        int ammo, health;
        bool heldBefore, heldAfter;
        std::vector<int> played;
    } cases[] = {
        {"ready", 5, 100, false, true, {}},
        {"empty", 0, 100, false, false, {kSlotEmpty}},
        {"empty, still held from before", 0, 100, true, true, {kSlotEmpty}},
        {"overdrawn", -1, 100, false, false, {kSlotEmpty}},
        {"dead", 5, 0, false, false, {kSlotDead}},
        {"empty and dead", 0, -20, false, false, {kSlotEmpty}},
    };
    // A press the button takes is kept for the next tick by the rules of version 3 on, and only then.
    for (const RulesVersion rules : {RulesVersion::LibraryMath, RulesVersion::OwnMath, RulesVersion::QuickFire}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(static_cast<int>(rules));
            slottest::RewindAll();
            WorldActors().curWeapon = 2;
            WorldActors().ammo[2] = c.ammo;
            WorldPlayer().health = c.health;
            WorldActors().fireHeld = c.heldBefore;
            // Letting the button go does not clear the latch, so it is cleared by hand: under
            // QuickFire the "ready" row leaves it set, and the "empty" row after it expects false.
            WorldActors().fireLatched = false;
            FireButtonDown(rules);
            EXPECT_EQ(WorldActors().fireHeld, c.heldAfter);
            EXPECT_EQ(slottest::Played(), c.played);
            // A refused press makes a sound and a taken one is silent, so an empty list means the
            // press was taken.
            const bool taken = c.played.empty();
            EXPECT_EQ(WorldActors().fireLatched, taken && rules == RulesVersion::QuickFire);
            FireButtonUp();
            EXPECT_FALSE(WorldActors().fireHeld);
            EXPECT_EQ(WorldActors().fireLatched, taken && rules == RulesVersion::QuickFire)
                << "letting go leaves the press for the tick";
        }
    }
}

TEST_F(Weapons, SelectingChimesAndKeepsTheCounters) {
    WorldActors().cooldown[2] = 7;
    WorldActors().fireHeld = true;
    SelectWeapon(3);
    // SelectWeapon counts weapons from 1 and curWeapon from 0, so 3 selects index 2.
    EXPECT_EQ(WorldActors().curWeapon, 2);
    EXPECT_EQ(WorldActors().cooldown[2], 7);
    EXPECT_TRUE(WorldActors().fireHeld);
    EXPECT_EQ(slottest::Played(), std::vector<int>{kSlotGoods});
}

// Each launcher plays its own slot and sends its missile from the eye along the view.
TEST_F(Weapons, EachLauncherPlaysItsSoundAndLaunchesItsMissile) {
    // The bolt starts one unit ahead of the eye, at z 101, while the rocket and the grenade start
    // at the eye itself.
    const struct {
        int weapon;
        int slot;
        Point3D pos;
        double speed;
        int life, kind;
        Point3D facing;
    } cases[] = {
        {1, kSlotBolt, Point3D(100, 50, 101), 2, 80, kMissileBolt, Point3D(0, 0, 1)},
        {2, kSlotRocket, Point3D(100, 50, 100), 1.3, 250, kMissileRocket, Point3D(0, 1, 0)},
        {3, kSlotPlastic, Point3D(100, 50, 100), 1.3, 250, kMissileGrenade, Point3D(0, 1, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        slottest::RewindAll();
        WorldActors().missiles.clear();
        WorldActors().curWeapon = c.weapon;
        // A nonzero start shows that the shot itself sets the counter to 0, and that FireWeapon
        // launches without waiting for it.
        WorldActors().cooldown[c.weapon] = 9;
        const int before = WorldActors().ammo[c.weapon];
        FireWeapon();
        EXPECT_EQ(WorldActors().ammo[c.weapon], before - 1);
        EXPECT_EQ(WorldActors().cooldown[c.weapon], 0);
        EXPECT_EQ(slottest::Played(), std::vector<int>{c.slot});
        // The check must stop the test here, because the next line reads the first missile of the
        // list.
        ASSERT_EQ(WorldActors().missiles.count, 1);
        const Missile& m = WorldActors().missiles.first->data;
        EXPECT_TRUE(Equal(m.pos, c.pos));
        EXPECT_TRUE(Equal(m.vel, Point3D(0, 0, c.speed)));
        EXPECT_EQ(m.life, c.life) << "a bolt with nothing in range flies its full 160";
        EXPECT_EQ(m.kind, c.kind);
        EXPECT_TRUE(Equal(m.facing, c.facing));
    }
}

TEST_F(Weapons, TheBeamPlaysOneOfTheFiveShotSounds) {
    for (int shot = 0; shot < 8; ++shot) {
        slottest::RewindAll();
        // The draw is made once ahead and the state put back, so the shot draws the same number: a
        // draw of 13 gives 13 % 5 = 3 and the slot kSlotFirstShoot + 3. This holds only while the
        // sound is the first thing FireWeapon draws for.
        const std::uint32_t state = RandomState();
        const int expected = NextRandom() % 5;
        SetRandomState(state);
        FireWeapon();
        EXPECT_EQ(slottest::Played(), std::vector<int>{kSlotFirstShoot + expected});
    }
    EXPECT_EQ(WorldActors().ammo[0], 12);
    // The lists are not cleared between shots, so the eight add up; a shot leaves its line and
    // flash with no wall set up.
    EXPECT_EQ(WorldEffects().shotLines.count, 8);
    EXPECT_EQ(WorldEffects().flashes.count, 8);
}

// The beam stops at the first surface: the line and the flash end there, and the spark flies off reflected.
TEST_F(Weapons, TheBeamStrikesTheNearestSurface) {
    AddSquareScene(Point3D(100, 50, 108), Facing::TowardsMinusZ); // a wall ahead, facing the player
    // A view of length 1: the wall is 8 away in z, reached after 8 / 0.8 = 10, and the beam has
    // then risen 10 * 0.6 = 6, from 50 to 56.
    WorldPlayer().lookDir = Point3D(0, 0.6, 0.8);
    FireWeapon();
    const Point3D hit(100, 56, 108); // 10 along the view
    ASSERT_EQ(WorldEffects().shotLines.count, 1);
    EXPECT_TRUE(Equal(WorldEffects().shotLines.first->data.from, WorldPlayer().position));
    EXPECT_NEAR(Distance(WorldEffects().shotLines.first->data.to, hit), 0, 1e-9);
    ASSERT_EQ(WorldEffects().flashes.count, 1);
    EXPECT_NEAR(Distance(WorldEffects().flashes.first->data.pos, hit), 0, 1e-9);
    EXPECT_EQ(WorldEffects().flashes.first->data.total, 15);
    ASSERT_EQ(WorldEffects().meshEffects.count, 1);
    const MeshEffect& spark = WorldEffects().meshEffects.first->data;
    EXPECT_NEAR(Distance(spark.pos, hit), 0, 1e-9);
    // The wall faces -z, so the reflection turns only the z part round, from 0.8 to -0.8.
    EXPECT_NEAR(Distance(spark.dir, Point3D(0, 0.6, -0.8)), 0, 1e-12);
    EXPECT_EQ(spark.mesh, 0);
    EXPECT_EQ(spark.trail, 9);
}

// The beam from (100, 50, 100) along +z past one or two walkers: it hurts the nearest one on its line
// (the earlier on a tie) unless a wall stands in front of it, and the wall then takes the flash.
TEST_F(Weapons, TheBeamHurtsTheNearestMonsterNotShieldedByAWall) {
    // With no wall the line ends 130 past the eye, at z 230, whether or not a monster is on it.
    // The monsters stand up to 0.6 off the beam's axis and still count as on its line. In the
    // second row the walker at z 120 is 20 away and the other 40, so index 1 is hurt.
    const struct {
        const char* name;
        std::vector<Point3D> monsters;
        double wallZ; // 0 for no wall
        int hurt;     // which monster, -1 for none
        Point3D lineEnd;
    } cases[] = {
        {"alone in the open", {{100.5, 50, 120}}, 0, 0, {100, 50, 230}},
        {"the nearer of two", {{100, 50.5, 140}, {99.5, 50, 120}}, 0, 1, {100, 50, 230}},
        {"a tie goes to the earlier", {{100.6, 50, 120}, {99.4, 50, 120}}, 0, 0, {100, 50, 230}},
        {"in front of a wall", {{100, 50.5, 120}}, 130, 0, {100, 50, 130}},
        {"behind a wall", {{100, 50.5, 120}}, 110, -1, {100, 50, 110}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the walls, monsters and effects of the row before; the counts of exactly one
        // below depend on it.
        ClearArena(GameWorld());
        slottest::RewindAll();
        // The walls sit off-centre, so that the beam does not run along the seam between their triangles.
        if (c.wallZ != 0) AddSquareScene(Point3D(103, 52, c.wallZ), Facing::TowardsMinusZ);
        for (const Point3D& at : c.monsters) {
            BallMonster m;
            m.pos = m.target = at;
            m.kind = -1;
            WorldActors().monsters.add(m);
        }
        const std::uint32_t state = RandomState();
        // One draw picks the sound in either outcome: the same offset is added to the shot slots
        // on a miss and to the monster hit slots on a hit.
        const int pick = NextRandom() % 5;
        SetRandomState(state);
        FireWeapon();

        ASSERT_EQ(WorldEffects().shotLines.count, 1);
        EXPECT_TRUE(Equal(WorldEffects().shotLines.first->data.from, WorldPlayer().position));
        EXPECT_NEAR(Distance(WorldEffects().shotLines.first->data.to, c.lineEnd), 0, 1e-9)
            << "through the monster";
        int i = 0;
        // The index follows the order in which the monsters were added, so it matches the row's
        // list. Every monster is checked, and the spared ones must keep full health and stand
        // still.
        WorldActors().monsters.forEach([&](const BallMonster& m) {
            const bool hurt = i == c.hurt;
            // A hit takes 35 of 100 and pushes the monster along the beam and slightly up.
            EXPECT_EQ(m.health, hurt ? 65 : 100) << i;
            EXPECT_TRUE(Equal(m.vel, hurt ? Point3D(0, 0.12, 0.3) : Point3D())) << i;
            ++i;
        });
        // The shielded case: the wall takes a flash but, unlike the slanted shot at a bare wall,
        // gives off no spark.
        if (c.hurt < 0) {
            ASSERT_EQ(WorldEffects().flashes.count, 1);
            EXPECT_NEAR(Distance(WorldEffects().flashes.first->data.pos, c.lineEnd), 0, 1e-9);
            EXPECT_EQ(WorldEffects().meshEffects.count, 0);
            EXPECT_EQ(slottest::Played(), std::vector<int>{kSlotFirstShoot + pick});
            continue;
        }
        // A hit on a monster leaves no flash, even with a wall standing behind it.
        EXPECT_EQ(WorldEffects().flashes.count, 0);
        ASSERT_EQ(WorldEffects().meshEffects.count, 1);
        const MeshEffect& e = WorldEffects().meshEffects.first->data;
        EXPECT_TRUE(Equal(e.pos, c.monsters[c.hurt]));
        EXPECT_TRUE(Equal(e.dir, Point3D(0, 0, -1))) << "back along the beam";
        // Mesh 12 and trail 12 tell this effect from the wall's spark, which has mesh 0 and trail
        // 9.
        EXPECT_EQ(e.mesh, 12);
        EXPECT_EQ(e.trail, 12);
        EXPECT_EQ(slottest::Played(), std::vector<int>{kSlotFirstMonsterHit + pick});
    }
}

} // namespace
} // namespace game
