// Missiles in flight: spent bolts, rockets at a wall, bouncing grenades, the cursor rule, blast damage.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "support/lists.h"
#include "support/shapes.h"
#include "support/world.h"
#include "actors/missiles.h"
#include "weapons/played_slots.h"
#include "actors/actors_state.h"

namespace game {
namespace {

using testsupport::AddSquareScene;
using testsupport::Elements;
using testsupport::Facing;
using testsupport::StateAfterDraws;

// One tick of flight; what it shows is not looked at here.
void FlyMissilesOnce() { FlyMissiles(nullptr); }

void AgeShotLinesOnce() { AgeShotLines(nullptr); }

// The initialiser runs before main, so GoogleTest knows of the bank when it starts and opens it
// ahead of the first test. GoogleTest owns and deletes the environment; the variable is there just
// to make the call, hence maybe_unused.
[[maybe_unused]] ::testing::Environment* const soundBank =
    ::testing::AddGlobalTestEnvironment(new slottest::SoundBank);

// The whole program shares one world, so the fixture resets it on both sides of a test: what a
// test leaves behind when an ASSERT stops it half way does not reach the next.
class Missiles : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetWorld();
        WorldPlayer().position = Point3D(200, 50, 200); // far from everything the tests fire
        WorldPlayer().lookDir = Point3D(1, 0, 0);
        WorldPlayer().contactCooldown = 0;
        // A fixed state makes random draws the same on every run, whatever order the tests run in.
        SetRandomState(777);
        // Played reports every source that has left its initial state, so cues and sounds of an
        // earlier test must go before this one starts.
        slottest::RewindAll();
    }
    void TearDown() override { testsupport::ResetWorld(); }
};

// The velocity would carry the bolt to x = 22, so an effect at x = 20 shows that a last tick ends
// it before it moves. The facing is set across the flight to tell which of the two the effect
// takes as its direction.
TEST_F(Missiles, ABoltWithOneTickLeftIsSpentWhereItIs) {
    const Point3D at(20, 30, 40), aim(0, 0, 1);
    AddMissile(at, Point3D(2, 0, 0), 1, kMissileBolt, aim);
    FlyMissilesOnce();
    EXPECT_EQ(WorldActors().missiles.count, 0);
    ASSERT_EQ(WorldEffects().meshEffects.count, 1);
    const MeshEffect& e = WorldEffects().meshEffects.first->data;
    EXPECT_TRUE(Equal(e.pos, at)) << "not moved";
    EXPECT_TRUE(Equal(e.dir, aim));
    EXPECT_EQ(e.mesh, 9);
    EXPECT_EQ(e.trail, 0);
    EXPECT_EQ(slottest::Played(), std::vector<int>{kSlotMissileEnd});
}

// One step from x = 9 to 11 crosses the wall at x = 10. FireMonsterMissile fits a bolt's life to
// the wall ahead when it fires; this bolt gets a longer life by hand and so passes through.
TEST_F(Missiles, ABoltFliesStraightWithoutLookingAtTheWorld) {
    AddSquareScene(Point3D(10, 5, 0), Facing::TowardsMinusX);
    AddMissile(Point3D(9, 5, 0), Point3D(2, 0, 0), 5, kMissileBolt, Point3D());
    FlyMissilesOnce();
    ASSERT_EQ(WorldActors().missiles.count, 1);
    EXPECT_TRUE(Equal(WorldActors().missiles.first->data.pos, Point3D(11, 5, 0))) << "through the wall";
    EXPECT_EQ(WorldActors().missiles.first->data.life, 4);
}

// A full step would end at x = 10.3, behind the wall at x = 10. The rocket ends at x = 9, where
// the step began, and the wall's normal replaces the facing given at launch.
TEST_F(Missiles, ARocketExplodesAtAWallWithTheWallsNormal) {
    AddSquareScene(Point3D(10, 5, 0), Facing::TowardsMinusX);
    const Point3D at(9, 5, 0);
    AddMissile(at, Point3D(1.3, 0, 0), 250, kMissileRocket, Point3D(0, 1, 0));
    FlyMissilesOnce();
    EXPECT_EQ(WorldActors().missiles.count, 0);
    ASSERT_EQ(WorldEffects().meshEffects.count, 1);
    const MeshEffect& e = WorldEffects().meshEffects.first->data;
    EXPECT_TRUE(Equal(e.pos, at));
    EXPECT_TRUE(Equal(e.dir, Point3D(-1, 0, 0)));
    EXPECT_EQ(e.mesh, 20);
    EXPECT_EQ(e.trail, 0);
    ASSERT_EQ(WorldEffects().flashes.count, 1) << "the smoke puff of its last tick";
    EXPECT_EQ(WorldEffects().flashes.first->data.kind, 1);
    EXPECT_EQ(WorldEffects().flashes.first->data.total, 60);
    EXPECT_EQ(slottest::Played(), std::vector<int>{kSlotBigBlast});
}

TEST_F(Missiles, ARocketFallsAndSmokesOneStepBehind) {
    AddSquareScene(Point3D(100, 0, 100), Facing::Up); // a floor far below
    const Point3D at(100, 50, 100);
    AddMissile(at, Point3D(1.3, 0, 0), 250, kMissileRocket, Point3D(0, 1, 0));
    FlyMissilesOnce();
    ASSERT_EQ(WorldActors().missiles.count, 1);
    const Missile& m = WorldActors().missiles.first->data;
    // One tick of a rocket's gravity, starting from no vertical speed.
    EXPECT_NEAR(m.vel.y, -0.01, 1e-15);
    // The facing given at launch is overwritten even when the step meets nothing; it is then zero.
    EXPECT_TRUE(Equal(m.facing, Point3D())) << "no surface met";
    EXPECT_NEAR(m.pos.x, 101.3, 1e-12);
    const Flash& puff = WorldEffects().flashes.first->data;
    // The puff is scattered around the point one step behind the start, x = 98.7. The bounds are
    // not symmetrical: the offset may reach -0.5 but no more than 0.45.
    EXPECT_GE(puff.pos.x - (at.x - 1.3), -0.5);
    EXPECT_LE(puff.pos.x - (at.x - 1.3), 0.45);
    EXPECT_GE(puff.pos.y - at.y, -0.5);
    EXPECT_LE(puff.pos.y - at.y, 0.45);
}

TEST_F(Missiles, AGrenadeBouncesOffTheFloorDampedAndClicks) {
    AddSquareScene(Point3D(0, 0, 0), Facing::Up);
    const Point3D at(0, 0.5, 0);
    AddMissile(at, Point3D(0, -0.98, 0), 150, kMissileGrenade, Point3D(0, 1, 0));
    FlyMissilesOnce(); // gravity first: it meets the floor at speed 1
    ASSERT_EQ(WorldActors().missiles.count, 1);
    const Missile& g = WorldActors().missiles.first->data;
    EXPECT_TRUE(Equal(g.pos, at)) << "stays in place for the bounce";
    EXPECT_NEAR(g.vel.y, 1 / 1.125, 1e-12);
    EXPECT_EQ(g.vel.x, 0);
    EXPECT_EQ(g.vel.z, 0);
    EXPECT_TRUE(Equal(g.facing, Point3D(0, 1, 0)));
    EXPECT_EQ(slottest::Played(), std::vector<int>{kSlotPlastic});
    EXPECT_EQ(WorldEffects().meshEffects.count, 0);
}

// The facing is +x at launch, so an upward effect shows that a grenade out of time ignores it.
TEST_F(Missiles, AGrenadeWhoseLifeRunsOutBlastsUpward) {
    AddMissile(Point3D(50, 40, 50), Point3D(1, 0, 0), 1, kMissileGrenade, Point3D(1, 0, 0));
    FlyMissilesOnce();
    EXPECT_EQ(WorldActors().missiles.count, 0);
    ASSERT_EQ(WorldEffects().meshEffects.count, 1);
    EXPECT_TRUE(Equal(WorldEffects().meshEffects.first->data.dir, Point3D(0, 1, 0)));
    EXPECT_EQ(WorldEffects().meshEffects.first->data.mesh, 14);
    EXPECT_EQ(WorldEffects().meshEffects.first->data.trail, 14);
    // Played lists slots in slot order, so this says which sounds played, not which came first.
    // The outer parentheses keep the macro from splitting its arguments at the comma in the
    // braces.
    EXPECT_EQ(slottest::Played(), (std::vector<int>{kSlotBlast, kSlotMissileEnd}));
}

// The bolt steps to x = 58 and its next step would reach the player at x = 60. The hit costs 4 of
// 100 health and passes on 0.16 of the bolt's speed of 2, which is 0.32.
TEST_F(Missiles, AMissileThatReachesThePlayerHurtsIt) {
    WorldPlayer().position = Point3D(60, 40, 50);
    AddMissile(Point3D(56, 40, 50), Point3D(2, 0, 0), 50, kMissileBolt, Point3D());
    FlyMissilesOnce();
    EXPECT_EQ(WorldActors().missiles.count, 0);
    EXPECT_EQ(WorldPlayer().health, 96);
    EXPECT_NEAR(WorldPlayer().velocity.x, 0.4 * 0.4 * 2, 1e-12);
    ASSERT_EQ(WorldEffects().meshEffects.count, 1);
    EXPECT_EQ(WorldEffects().meshEffects.first->data.mesh, 0) << "the bolt's hit effect";
    EXPECT_TRUE(Equal(WorldEffects().meshEffects.first->data.dir, Point3D(0, 1, 0)))
        << "safe direction of an axis vector";
}

// The step goes on with the missile the cursor holds after a removal: the one before the ended missile is
// drawn and flown a second time; after the first ends, nothing is done twice.
TEST_F(Missiles, AnEndedMissileMakesTheOneBeforeItFlyTwice) {
    // advances[i] counts the flights of missile i within one call. With ends = 1, missile 0 flies,
    // missile 1 is removed and the cursor falls back to missile 0, which flies again before
    // missile 2: {2, 0, 1}. The ended missile's 0 is not read.
    const struct {
        int ends;
        int advances[3];
    } cases[] = {{0, {0, 1, 1}}, {1, {2, 0, 1}}, {2, {1, 2, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ends);
        WorldActors().missiles.clear();
        // A bolt keeps its height, so the 10 units between them in y tell afterwards which missile
        // is which.
        for (int i = 0; i < 3; ++i)
            AddMissile(Point3D(100, 50 + 10 * i, 100), Point3D(1, 0, 0), i == c.ends ? 1 : 50, kMissileBolt, Point3D());
        FlyMissilesOnce();
        const std::vector<Missile> left = Elements(WorldActors().missiles);
        ASSERT_EQ(left.size(), 2u);
        // k runs over the survivors and i over the missiles as they were added, so k stays put
        // when i passes the ended one.
        int k = 0;
        for (int i = 0; i < 3; ++i) {
            if (i == c.ends) continue;
            EXPECT_EQ(left[k].pos.y, 50 + 10 * i) << "order kept";
            // A flight costs one life and, at speed 1, adds one to x: two flights leave life 48 at
            // x = 102.
            EXPECT_EQ(left[k].life, 50 - c.advances[i]);
            EXPECT_EQ(left[k].pos.x, 100 + c.advances[i]);
            ++k;
        }
    }
}

// With no distance there is no direction to push in, so x and z stay at 0. The full 90 of a radius
// 13 blast is taken from 100.
TEST_F(Missiles, BlastAtTheCentreHurtsFullyWithoutPush) {
    WorldPlayer().position = Point3D(50, 20, 50);
    Blast(WorldPlayer().position, Point3D(0, 1, 0), 13);
    EXPECT_EQ(WorldPlayer().health, 10);
    EXPECT_EQ(WorldPlayer().velocity.x, 0);
    EXPECT_EQ(WorldPlayer().velocity.z, 0);
    EXPECT_EQ(WorldEffects().meshEffects.first->data.mesh, 20);
    const std::vector<int> played = slottest::Played();
    // The slot is searched for rather than compared with the whole list, so other sounds may play
    // along with the blast.
    EXPECT_NE(std::find(played.begin(), played.end(), kSlotBigBlast), played.end());
}

// Just beyond its radius a blast still throws the player, but never heals it.
TEST_F(Missiles, BlastAtTheRimPushesButNeverHeals) {
    // The expected health fits a loss of (1 - d / radius) * 90 for radius 13 and * 150 for radius
    // 6: at 6.5 of 13 that is 45, leaving 55. Beyond the radius the amount turns negative and
    // counts as nothing.
    const struct {
        int radius;
        double d;
        int health;
    } cases[] = {{13, 6.5, 55}, {13, 13.5, 100}, {13, 14.0, 100}, {6, 3.0, 25}, {6, 6.9, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius << " at " << c.d);
        // Health and velocity would otherwise carry over from one case to the next.
        WorldPlayer() = Player();
        WorldPlayer().position = Point3D(50 + c.d, 20, 50);
        Blast(Point3D(50, 20, 50), Point3D(0, 1, 0), c.radius);
        EXPECT_EQ(WorldPlayer().health, c.health);
        // The push grows with distance: 0.4 * 6.5 / 7.6 is about 0.34, while at d = 14 the divisor
        // is down to 0.1 and the push is 56.
        EXPECT_NEAR(WorldPlayer().velocity.x, 0.4 * c.d / (c.radius + 1.1 - c.d), 1e-9)
            << "pushed away from the centre";
        EXPECT_NEAR(WorldPlayer().velocity.y, 0.4, 1e-12);
    }
}

// At 14.01 the push formula would still give a large value, so zero velocity shows that the reach
// itself has ended; the rim test finds d = 14 still inside it.
TEST_F(Missiles, BlastOutOfReachLeavesThePlayerAlone) {
    WorldPlayer().position = Point3D(50 + 14.01, 20, 50);
    Blast(Point3D(50, 20, 50), Point3D(0, 1, 0), 13);
    EXPECT_EQ(WorldPlayer().health, 100);
    EXPECT_TRUE(Equal(WorldPlayer().velocity, Point3D()));
}

// A walker that stands where it is put.
BallMonster MonsterAt(const Point3D& pos, int kind = -1) {
    BallMonster m;
    // With its target at its own position the monster has nowhere to go.
    m.pos = m.target = pos;
    m.kind = kind;
    return m;
}

// Each kind flies one step from (100, 50, 100) at 2 units a tick along +x; its next path passes 0.58 from
// the monster's centre. The monster takes the hit, then a rocket's or grenade's blast right next to it.
TEST_F(Missiles, AMissileThatMeetsAMonsterHitsItAndEnds) {
    // After one step the missile is at x = 102, about 0.84 from this point, and its next step
    // would take it past.
    const Point3D monsterAt(102.6, 50.3, 100.5);
    const struct {
        int kind;
        // For the grenade, gravity has lowered it by 0.02, so d is 0.844 and (1.4 - 0.844 / 6) *
        // 150 = 188.9. Truncated to 188 and taken from 80, that leaves -108; health is not held at
        // 0.
        int health; // 100 - 20, less (1.4 - d / R) * S at d = 0.84 for a blast
        int mesh, trail;
        bool facesMonster; // the effect turned towards the monster, or upward
        // In slot order, as Played returns them. A grenade that meets a monster does not play
        // kSlotMissileEnd, unlike one whose life runs out.
        std::vector<int> played;
    } cases[] = {
        {kMissileBolt, 80, 0, 0, true, {}},
        {kMissileRocket, -40, 20, 0, true, {kSlotBigBlast, kSlotMonsterDeath}},
        {kMissileGrenade, -108, 14, 14, false, {kSlotMonsterDeath, kSlotBlast}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The counts of 1 below hold only if the monster and effect of the previous case are gone.
        ClearArena(GameWorld());
        slottest::RewindAll();
        WorldActors().monsters.add(MonsterAt(monsterAt));
        AddMissile(Point3D(100, 50, 100), Point3D(2, 0, 0), 50, c.kind, Point3D(0, 1, 0));
        FlyMissilesOnce();
        EXPECT_EQ(WorldActors().missiles.count, 0);
        ASSERT_EQ(WorldActors().monsters.count, 1) << "the dead stay until the contact step";
        const BallMonster& m = WorldActors().monsters.first->data;
        EXPECT_EQ(m.health, c.health);
        ASSERT_EQ(WorldEffects().meshEffects.count, 1);
        const MeshEffect& e = WorldEffects().meshEffects.first->data;
        EXPECT_EQ(e.pos.x, 102) << "ended after its first step";
        EXPECT_EQ(e.mesh, c.mesh);
        EXPECT_EQ(e.trail, c.trail);
        // Sub writes to its first argument and also yields the result, so toMonster is just room
        // for it.
        Point3D toMonster;
        const Point3D dir = c.facesMonster ? SafeDirection(Sub(toMonster, monsterAt, e.pos)) : Point3D(0, 1, 0);
        EXPECT_NEAR(Distance(e.dir, dir), 0, 1e-12);
        EXPECT_EQ(slottest::Played(), c.played);
        EXPECT_EQ(WorldPlayer().health, 100);
    }
}

// After its first step the bolt is at x = 102 with the player 0.5 ahead on its line, yet the
// monster further on takes the hit and the player keeps health and velocity. The monster's 0.12 in
// y is a lift, as the bolt has no vertical speed.
TEST_F(Missiles, AMissileMeetingAMonsterAndThePlayerOnlyHurtsTheMonster) {
    WorldPlayer().position = Point3D(102.5, 50, 100); // nearer to the bolt than the monster
    WorldActors().monsters.add(MonsterAt(Point3D(103.5, 50.4, 100.3)));
    AddMissile(Point3D(100, 50, 100), Point3D(2, 0, 0), 50, kMissileBolt, Point3D());
    FlyMissilesOnce();
    EXPECT_EQ(WorldActors().missiles.count, 0);
    EXPECT_EQ(WorldActors().monsters.first->data.health, 80);
    EXPECT_TRUE(Equal(WorldActors().monsters.first->data.vel, Point3D(0.6, 0.12, 0)))
        << "pushed by 0.3 of the bolt's speed";
    EXPECT_EQ(WorldPlayer().health, 100);
    EXPECT_TRUE(Equal(WorldPlayer().velocity, Point3D()));
    ASSERT_EQ(WorldEffects().meshEffects.count, 1);
    Point3D toMonster;
    EXPECT_NEAR(Distance(WorldEffects().meshEffects.first->data.dir,
                         SafeDirection(Sub(toMonster, Point3D(103.5, 50.4, 100.3), Point3D(102, 50, 100)))),
                0, 1e-12);
}

// Every monster whose cube meets the blast's is pushed by (M - C) / (R + 1.1 - d) and takes
// (1.4 - d / R) * S truncated; at a corner of the cube the amount would be negative and is taken as 0.
TEST_F(Missiles, BlastPushesAndHurtsTheMonstersInItsCube) {
    const Point3D centre(100, 50, 100);
    // The trailing figures are the amounts before truncation: at offset (0, -9, 4), d is 9.85 and
    // (1.4 - 9.85 / 13) * 90 = 57.8, so 57 is taken and 43 left.
    const struct {
        int radius;
        Point3D offset;
        int kind;
        int health;
        // Whether the cubes meet, which is not the same as being within the radius: a corner at d
        // = 23.4 is reached, while 14.5 straight along x is not.
        bool reached;
    } cases[] = {
        {13, {3.25, 0, 0}, -1, -3, true},      // 103.49
        {13, {0, -9, 4}, -1, 43, true},        // 57.8
        {13, {13.5, 13.5, 13.5}, -1, 100, true}, // -35.9 at d = 23.4: pushed back towards the centre
        {13, {13.5, 13.5, 13.5}, 300, 98, true}, // armour still loses its 2
        {13, {14.5, 0, 0}, -1, 100, false},    // its cube just clear of the blast's
        {6, {4.5, 0, 0}, -1, 3, true},         // 97.5
        {6, {6.5, -6.5, 6.5}, -1, 100, true},  // -71.5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius << " at " << c.offset.x << " " << c.offset.y << " "
                                        << c.offset.z << " kind " << c.kind);
        ClearArena(GameWorld());
        slottest::RewindAll();
        Point3D at;
        WorldActors().monsters.add(MonsterAt(Add(at, centre, c.offset), c.kind));
        Blast(centre, Point3D(0, 1, 0), c.radius);
        const BallMonster& m = WorldActors().monsters.first->data;
        EXPECT_EQ(m.health, c.health);
        const double d = Length(c.offset);
        // Negative at the corner of the cube: 14.1 - 23.38 = -9.28, which turns a push of 13.5
        // into about -1.45, towards the centre.
        const double k = c.radius + 1.1 - d;
        // The vertical part is a fixed 0.12, even for the monster 9 below the centre.
        const Point3D pushed = c.reached ? Point3D(c.offset.x / k, 0.12, c.offset.z / k) : Point3D();
        EXPECT_NEAR(Distance(m.vel, pushed), 0, 1e-12);
        const std::vector<int> played = slottest::Played();
        // Of these cases only the first, at -3, kills.
        EXPECT_EQ(std::count(played.begin(), played.end(), kSlotMonsterDeath), c.health <= 0 ? 1 : 0);
    }
}

// A monster at (100, 50, 100) aims at (120, 50, 100). The aim error scales with the player's distance: none
// with the player on the monster (its three draws are still made), up to a unit each way from 15 away.
TEST_F(Missiles, AMonsterFiresTheMissileOfItsKind) {
    const Point3D at(100, 50, 100);
    // Kind 257 fires as 1 does and 256 as 0, so the extra 256 does not change the missile. A
    // bolt's life is the distance to the wall over its speed of 2: 5 / 2 = 2.5 gives 2, 7 / 2 =
    // 3.5 gives 4, and 160 / 2 = 80 is the limit.
    const struct {
        int kind;
        double wall;       // distance of a wall across the aim; 0 for none
        double playerAway; // along z
        int missile;       // the kind appended; -1 for none
        int life;
        int slot;
        // Three draws go to the aim even when nothing is fired; a rocket or grenade makes a fourth
        // for its lift.
        int draws;
    } cases[] = {
        {1, 5, 0, kMissileBolt, 2, kSlotBolt, 3},   // 2.5 ticks, halves to even
        {257, 7, 0, kMissileBolt, 4, kSlotBolt, 3}, // 3.5 ticks, halves to even
        {1, 0, 0, kMissileBolt, 80, kSlotBolt, 3},  // nothing within 160
        {2, 0, 15, kMissileRocket, 250, kSlotRocket, 4},
        {3, 0, 15, kMissileGrenade, 150, kSlotPlastic, 4},
        {0, 0, 15, -1, 0, 0, 3},
        {256, 0, 15, -1, 0, 0, 3},
        {-1, 0, 15, -1, 0, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ClearArena(GameWorld());
        slottest::RewindAll();
        // The wall's centre is off the aim, so that the shot does not run along the seam of its triangles.
        if (c.wall != 0) AddSquareScene(Point3D(at.x + c.wall, at.y + 3, at.z + 2), Facing::TowardsMinusX);
        WorldPlayer().position = Point3D(at.x, at.y, at.z + c.playerAway);
        BallMonster m = MonsterAt(at, c.kind);
        m.target = Point3D(120, 50, 100);
        // Any value but 0 would do: the check below sees it cleared, also for the kinds that do
        // not fire.
        m.thinks = 7;

        const std::uint32_t state = 31337;
        SetRandomState(state);
        int r[4];
        // The draws are read ahead from the same state the shot will start from, so the test can
        // work out the aim error itself.
        for (int& v : r) v = NextRandom();
        const std::uint32_t expectedState = StateAfterDraws(state, c.draws);

        // Reading ahead moved the generator on, so it goes back before the shot.
        SetRandomState(state);
        FireMonsterMissile(m);
        EXPECT_EQ(m.thinks, 0);
        EXPECT_EQ(RandomState(), expectedState);
        if (c.missile < 0) {
            EXPECT_EQ(WorldActors().missiles.count, 0);
            EXPECT_TRUE(slottest::Played().empty());
            continue;
        }
        EXPECT_EQ(slottest::Played(), std::vector<int>{c.slot});
        ASSERT_EQ(WorldActors().missiles.count, 1);
        const Missile& shot = WorldActors().missiles.first->data;
        // At 15 away this is 1, and a draw ending in 00 gives an error of -1, one ending in 99
        // gives 0.98.
        const double a = c.playerAway * 4 / 60;
        // The 20 is the way from the monster to its target along x; the draws shift x, y and z in
        // that order.
        const Point3D w(20 + ((r[0] % 100) / 50.0 - 1) * a, ((r[1] % 100) / 50.0 - 1) * a,
                        ((r[2] % 100) / 50.0 - 1) * a);
        Point3D aim, pos;
        Divide(aim, w, Length(w));
        EXPECT_EQ(shot.kind, c.missile);
        EXPECT_EQ(shot.life, c.life);
        // The shot starts one unit out from the monster's centre along the aim.
        EXPECT_NEAR(Distance(shot.pos, Add(pos, at, aim)), 0, 1e-12);
        if (c.missile == kMissileBolt) {
            // In the bolt cases the player stands on the monster, so there is no aim error and the
            // shot runs exactly along x.
            EXPECT_NEAR(Distance(shot.vel, Point3D(2, 0, 0)), 0, 1e-12);
            EXPECT_TRUE(Equal(shot.facing, Point3D(c.wall != 0 ? -1 : 1, 0, 0))) << "the aim turned back off the wall";
        } else {
            // The fourth draw adds 0 to 0.33 to the upward speed.
            const Point3D vel(1.3 * aim.x, 1.3 * aim.y + (r[3] % 100) / 300.0, 1.3 * aim.z);
            EXPECT_NEAR(Distance(shot.vel, vel), 0, 1e-12) << "lifted by the fourth draw";
            EXPECT_TRUE(Equal(shot.facing, Point3D(0, 1, 0)));
        }
    }
}

TEST_F(Missiles, AShotLineFadesOverTwoHundredFrames) {
    AddShotLine(Point3D(1, 2, 3), Point3D(4, 5, 6));
    ASSERT_EQ(WorldEffects().shotLines.count, 1);
    EXPECT_EQ(WorldEffects().shotLines.first->data.life, kShotLineTicks);
    // Starting at 1 makes this one step fewer than the line's life, so the next step is the one
    // that removes it.
    for (int frame = 1; frame < kShotLineTicks; ++frame) AgeShotLinesOnce();
    EXPECT_EQ(WorldEffects().shotLines.count, 1);
    AgeShotLinesOnce();
    EXPECT_EQ(WorldEffects().shotLines.count, 0);
}

// The tick's frame shows each missile where it was before it flew, a grenade already turned by its spin.
TEST_F(Missiles, AMissileIsShownBeforeItFliesAndAGrenadeAfterItSpins) {
    const Point3D from(100, 50, 100), vel(2, 0, 0);
    AddMissile(from, vel, 50, kMissileBolt, Point3D(0, 1, 0));
    AddMissile(from, Point3D(0, 0.5, 0), 150, kMissileGrenade, Point3D(0, 1, 0));
    std::vector<Missile> shown;
    // The vector receives the missiles in list order: the bolt, then the grenade.
    FlyMissiles(&shown);
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_EQ(WorldActors().missiles.count, 2);
    EXPECT_TRUE(Equal(shown[0].pos, from));
    EXPECT_TRUE(Equal(WorldActors().missiles.first->data.pos, Point3D(102, 50, 100)));
    // The list's bolt has already moved on to x = 102, but the shown copy keeps the life it had
    // before the flight.
    EXPECT_EQ(shown[0].life, 50);
    EXPECT_FALSE(Equal(shown[1].facing, Point3D(0, 1, 0))) << "turned by its spin";
}

} // namespace
} // namespace game
