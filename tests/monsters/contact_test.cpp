// The contact step (deaths and touching the player) and the spawn step (near samples, swarm pressure, alarm).
#include <climits>

#include "effects/effects.h"
#include "math/random.h"
#include "monster_fixture.h"
#include "actors/actors_state.h"
#include "player/player.h"

namespace game {
namespace {

using MonsterContact = MonsterWorld;
using MonsterSpawnStep = MonsterWorld;

// The player stands far from the monsters so that no contact muddies the count. A health of
// exactly 0 counts as dead, like -5, and the living keep their order: 50, 0, 20, -5 becomes 50,
// 20. Neither dead monster is first in the list, so one step removes both.
TEST_F(MonsterContact, DeadMonstersLeaveTheListAndTheLivingStay) {
    WorldPlayer().position = Point3D(300, 50, 300);
    const int healths[] = {50, 0, 20, -5};
    for (int h : healths) {
        BallMonster m = Monster(Point3D(10, 10, 10), 0, -1);
        m.health = h;
        WorldActors().monsters.add(m);
    }
    WorldActors().monsters.ContactStep();
    ASSERT_EQ(WorldActors().monsters.count, 2);
    EXPECT_EQ(Nth(0).health, 50);
    EXPECT_EQ(Nth(1).health, 20);
}

// With healths 0, 0, 100 the first step removes only the head of the list and passes over the
// second dead monster, leaving 2. The second step finds that one at the head and leaves the living
// one. A corpse behind a dead first monster therefore lasts one step longer, and code that counts
// monsters after a single step must allow for it.
TEST_F(MonsterContact, DeadFirstMonsterHidesItsFollowerUntilTheNextStep) {
    WorldPlayer().position = Point3D(300, 50, 300);
    for (int i = 0; i < 3; ++i) {
        BallMonster m = Monster(Point3D(10, 10, 10), 0, -1);
        m.health = i < 2 ? 0 : 100;
        WorldActors().monsters.add(m);
    }
    WorldActors().monsters.ContactStep();
    EXPECT_EQ(WorldActors().monsters.count, 2)
        << "the list's walk skips the monster after a removed first one";
    WorldActors().monsters.ContactStep();
    EXPECT_EQ(WorldActors().monsters.count, 1);
    EXPECT_EQ(Nth(0).health, 100);
}

class MonsterDeath : public MonsterWorld {
protected:
    // The bursts go into the world's effect list, so they are emptied here before the base fixture
    // takes down the rest.
    void TearDown() override {
        WorldEffects().meshEffects.clear();
        MonsterWorld::TearDown();
    }
};

// Killed by a hit, a monster stays until the contact step, which bursts it into the mesh of its kind,
// turned along its velocity. A hit flier has already dropped, so it bursts as a walker would.
TEST_F(MonsterDeath, AKilledMonsterBurstsIntoTheMeshOfItsKind) {
    WorldPlayer().position = Point3D(300, 50, 300);
    // Each starting health is at most the 35 that the hit deals. Kind 3 starts at exactly 35, the
    // boundary case. The last row is the one whose mesh and trail differ, 97 and 17.
    const struct {
        int kind, flies, health;
        int mesh, trail;
    } cases[] = {
        {-1, 0, 30, 14, 14}, {-1, 1, 30, 14, 14}, {3, 0, 35, 18, 18}, {338, 1, 5, 97, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " flies " << c.flies);
        // All cases share one world, so both lists are emptied for the counts of 0 and 1 below to
        // belong to this case alone.
        WorldActors().monsters.clear();
        WorldEffects().meshEffects.clear();
        BallMonster m = Monster(Point3D(50, 20, 50), c.flies, c.kind);
        m.health = c.health;
        WorldActors().monsters.add(m);
        WorldActors().monsters.first->data.Hit(Point3D(0.3, 0, 0.2), 35);
        // A copy, not a reference: the contact step removes the monster from the list, and its
        // velocity is still needed afterwards to check the burst's direction.
        const BallMonster dead = WorldActors().monsters.first->data;
        ASSERT_LE(dead.health, 0);
        EXPECT_EQ(WorldEffects().meshEffects.count, 0) << "nothing bursts before the contact step";
        WorldActors().monsters.ContactStep();
        EXPECT_EQ(WorldActors().monsters.count, 0);
        ASSERT_EQ(WorldEffects().meshEffects.count, 1);
        const MeshEffect& e = WorldEffects().meshEffects.first->data;
        EXPECT_TRUE(Equal(e.pos, Point3D(50, 20, 50)));
        EXPECT_TRUE(Equal(e.dir, SafeDirection(dead.vel)));
        // SafeDirection answers (0, 1, 0) when a component is zero. Ruling out y = 1 shows that
        // the comparison above was made with a real direction and not with that fallback.
        EXPECT_NE(e.dir.y, 1) << "a velocity with no zero component";
        EXPECT_EQ(e.age, 0);
        EXPECT_EQ(e.mesh, c.mesh);
        EXPECT_EQ(e.trail, c.trail);
    }
}

TEST_F(MonsterContact, EveryTouchingMonsterHurtsThePlayerAndBouncesOff) {
    WorldPlayer().position = Point3D(100, 50, 100);
    WorldActors().monsters.add(Monster(Point3D(101.5, 50, 100), 0, -1));    // touching, plain
    WorldActors().monsters.add(Monster(Point3D(100, 51.9, 100.5), 1, 300)); // touching, armoured
    WorldActors().monsters.add(Monster(Point3D(102.5, 50, 100), 0, -1));    // too far
    // The waits start at 0 so that the 3 found on the plain monster can only come from the contact
    // step.
    for (int i = 0; i < 3; ++i) Nth(i).wait = 0;
    // A fixed state makes the sideways bounces repeatable, which the check that the two x
    // velocities differ relies on.
    SetRandomState(99);
    WorldActors().monsters.ContactStep();
    EXPECT_EQ(WorldPlayer().health, 92);
    EXPECT_EQ(Nth(0).wait, 3);
    EXPECT_EQ(Nth(1).wait, 0) << "armour takes no pause";
    EXPECT_EQ(Nth(2).wait, 0);
    for (int i = 0; i < 2; ++i) {
        const BallMonster& m = Nth(i);
        EXPECT_EQ(m.vel.y, 0.5);
        EXPECT_GE(m.vel.x, -0.5);
        EXPECT_LT(m.vel.x, 0.5);
        EXPECT_GE(m.vel.z, -0.5);
        EXPECT_LT(m.vel.z, 0.5);
    }
    EXPECT_NE(Nth(0).vel.x, Nth(1).vel.x);
    EXPECT_EQ(Nth(2).vel.y, 0);
    // The first monster is on the player's +x side, at 101.5 against 100, so away from it is
    // negative x. The second shares the player's x and adds no sideways push of its own along that
    // axis.
    EXPECT_LT(WorldPlayer().velocity.x, 0) << "pushed away from the first monster";
}

// Thirty monsters around the player: the random third that is sampled each step thinks and counts.
TEST_F(MonsterSpawnStep, NearSamplesDrivePressureAndTheAlarmCoolsDown) {
    WorldPlayer().position = Point3D(200, 50, 200);
    for (int i = 0; i < 30; ++i)
        WorldActors().monsters.add(Monster(Point3D(150 + 3 * i, 50, 260), 1, -1));
    WorldActors().monsterQuota = 5;
    WorldActors().alarm = 2;
    SetRandomState(4242);
    int expectedPressure = 0;
    for (int step = 0; step < 6; ++step) {
        WorldActors().monsters.SpawnStep();
        // The expected pressure is rebuilt from each step's own sample count. At or above the
        // quota of 5 it grows by a fifth of the count, rounded down, plus 1, so 12 near monsters
        // add 3. Below the quota it drains by 1 and stops at 0.
        if (WorldActors().nearCount >= WorldActors().monsterQuota) {
            expectedPressure += WorldActors().nearCount / 5 + 1;
        } else if (expectedPressure != 0) {
            expectedPressure -= 1;
        }
        EXPECT_EQ(WorldActors().swarmPressure, expectedPressure) << "step " << step;
        EXPECT_GT(WorldActors().nearCount, 0);
        EXPECT_LE(WorldActors().nearCount, 30);
    }
    EXPECT_EQ(WorldActors().alarm, 0) << "2 - 6 steps, never below 0";
    int sampled = 0, waited = 0;
    WorldActors().monsters.forEach([&](const BallMonster& m) {
        // The near flags add up to the number of sampled monsters. The two totals agree only if
        // monsters that were not sampled still hold a wait other than 0.
        sampled += m.near;
        waited += m.wait == 0;
    });
    EXPECT_GT(sampled, 10);
    EXPECT_EQ(sampled, waited) << "a sampled near monster thinks (its first thought ends its wait)";
}

// A swarm that stays near for days holds its pressure at the largest int instead of wrapping.
TEST_F(MonsterSpawnStep, PressureStopsAtTheLargestInt) {
    WorldPlayer().position = Point3D(200, 50, 200);
    for (int i = 0; i < 30; ++i)
        WorldActors().monsters.add(Monster(Point3D(150 + 3 * i, 50, 260), 1, -1));
    WorldActors().monsterQuota = 1;
    // One below the limit, the smallest possible rise of 1 just reaches INT_MAX, and a larger one
    // would overflow without the cap.
    WorldActors().swarmPressure = INT_MAX - 1;
    SetRandomState(4242);
    WorldActors().monsters.SpawnStep();
    ASSERT_GE(WorldActors().nearCount, WorldActors().monsterQuota);
    EXPECT_EQ(WorldActors().swarmPressure, INT_MAX);
    // The second step must sample at least one monster too, since a count of 0 is under the quota
    // and would drain the pressure by 1. The fixed random state keeps that outcome the same on
    // each run.
    WorldActors().monsters.SpawnStep();
    EXPECT_EQ(WorldActors().swarmPressure, INT_MAX);
}

TEST_F(MonsterSpawnStep, FarMonstersStayUnsampledAndPressureDrains) {
    WorldPlayer().position = Point3D(10, 50, 10);
    for (int i = 0; i < 10; ++i)
        WorldActors().monsters.add(Monster(Point3D(300, 50, 300 - i), 1, -1));
    WorldActors().swarmPressure = 3;
    WorldActors().monsterQuota = 5;
    // No monster is sampled, so the count of 0 is under the quota of 5 and the pressure goes from
    // 3 to 2.
    WorldActors().monsters.SpawnStep();
    EXPECT_EQ(WorldActors().nearCount, 0);
    EXPECT_EQ(WorldActors().swarmPressure, 2);
}

TEST_F(MonsterSpawnStep, EmptyArenaOnlySpendsCredits) {
    WorldActors().alarm = 4;
    WorldActors().swarmPressure = 7;
    WorldActors().nearCount = 3;
    // With no monsters and no credits the step leaves everything as it was, even the near count of
    // 3 from before.
    WorldActors().monsters.SpawnStep();
    EXPECT_EQ(WorldActors().monsters.count, 0);
    EXPECT_EQ(WorldActors().alarm, 4);
    EXPECT_EQ(WorldActors().swarmPressure, 7);
    EXPECT_EQ(WorldActors().nearCount, 3);
    WorldActors().spawnCredits = 2;
    // Two credits become four monsters within one step. The alarm falls from 4 to 3 in that same
    // step, so the arena no longer counts as empty once the spawning is done.
    WorldActors().monsters.SpawnStep();
    EXPECT_EQ(WorldActors().monsters.count, 4);
    EXPECT_EQ(WorldActors().spawnCredits, 0);
    EXPECT_EQ(WorldActors().alarm, 3);
}

TEST_F(MonsterSpawnStep, CreditsWaitWhileTwentyMonstersLive) {
    for (int i = 0; i < 20; ++i)
        WorldActors().monsters.add(Monster(Point3D(300, 50, 300), 1, -1));
    WorldActors().spawnCredits = 1;
    // The credit is kept, not lost, while the arena holds twenty monsters.
    WorldActors().monsters.SpawnStep();
    EXPECT_EQ(WorldActors().monsters.count, 20);
    EXPECT_EQ(WorldActors().spawnCredits, 1);
}

} // namespace
} // namespace game
