// Waves: the recipe's pickups and monster groups, the population cap, spawn points and pickup placement.
#include <utility>
#include <vector>

#include "math/random.h"
#include "monster_fixture.h"
#include "support/shapes.h"
#include "actors/actors_state.h"
#include "player/player.h"

namespace game {
namespace {

using Waves = MonsterWorld;
using testsupport::AddFloorScene;

// A run of consecutive monsters with the same flight and kind.
struct Group {
    int flies;
    int kind;
    int count;
    // Comparing whole vectors of groups with EXPECT_EQ needs this operator.
    bool operator==(const Group& o) const { return flies == o.flies && kind == o.kind && count == o.count; }
};

// It sits in the namespace of Group so that GoogleTest finds it and prints readable groups when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Group& g) {
    return out << "{" << g.flies << ", " << g.kind << ", " << g.count << "}";
}

// These are runs in list order, not totals: the same flight and kind met again after another group
// starts a new entry. Comparing the result therefore checks the spawn order too.
std::vector<Group> Groups() {
    std::vector<Group> groups;
    WorldActors().monsters.forEach([&groups](const BallMonster& m) {
        if (!groups.empty() && groups.back().flies == m.flies && groups.back().kind == m.kind) {
            ++groups.back().count;
        } else {
            groups.push_back({m.flies, m.kind, 1});
        }
    });
    return groups;
}

std::vector<int> PickupCounts() {
    std::vector<int> counts;
    for (const PickupList& list : WorldActors().pickups)
        counts.push_back(list.count);
    return counts;
}

TEST_F(Waves, FirstWave) {
    PopulateWave();
    EXPECT_EQ(WorldActors().wave, 1);
    EXPECT_EQ(PickupCounts(), (std::vector<int>{14, 5, 3, 20, 3, 10}));
    EXPECT_EQ(WorldActors().monsters.count, 32);
    // The groups add up to the count above: 8 + 10 + 10 + 2 + 1 + 1 = 32.
    const std::vector<Group> expected = {{0, -1, 8}, {1, -1, 10}, {0, 1, 10}, {1, 1, 2}, {0, 2, 1}, {0, 3, 1}};
    EXPECT_EQ(Groups(), expected);
    WorldActors().monsters.forEach([](const BallMonster& m) {
        EXPECT_TRUE(Equal(m.pos, m.target));
        EXPECT_EQ(m.pos.y, 99);
        EXPECT_EQ(m.health, 100);
        EXPECT_EQ(m.wait, 1);
        EXPECT_EQ(m.near + m.chasing + m.thinks, 0);
        EXPECT_EQ(LengthSq(m.vel), 0);
    });
}

TEST_F(Waves, FifthWaveGroups) {
    WorldActors().wave = 5;
    PopulateWave();
    const std::vector<Group> expected = {{0, -1, 13}, {1, -1, 5}, {0, 1, 25}, {1, 1, 15},
                                         {0, 2, 1},   {1, 2, 1},  {0, 3, 1},  {1, 3, 1}};
    EXPECT_EQ(Groups(), expected);
    EXPECT_EQ(PickupCounts(), (std::vector<int>{24, 10, 3, 15, 3, 10}));
}

TEST_F(Waves, SixteenthWaveGroupsBeforeItsArmouredExtras) {
    WorldActors().wave = 16;
    // The state is fixed because the check below depends on the draws: two neighbouring extras of
    // equal flight and kind would merge into one run with a count of 2.
    SetRandomState(5);
    PopulateWave();
    std::vector<Group> groups = Groups();
    const std::vector<Group> recipe = {{0, -1, 24}, {1, -1, 39}, {0, 1, 108}, {1, 1, 2},
                                       {0, 2, 1},   {1, 2, 1},   {0, 3, 1},   {1, 3, 1}};
    ASSERT_GE(groups.size(), recipe.size());
    EXPECT_EQ(std::vector<Group>(groups.begin(), groups.begin() + recipe.size()), recipe);
    for (size_t i = recipe.size(); i < groups.size(); ++i) {
        EXPECT_GE(groups[i].kind, kArmouredKind + 1) << "only armoured extras follow";
        EXPECT_EQ(groups[i].count, 1);
    }
}

TEST_F(Waves, TenStartUpWaves) {
    for (int i = 0; i < 10; ++i) PopulateWave();
    EXPECT_EQ(WorldActors().wave, 10);
    EXPECT_EQ(WorldActors().monsters.count, 554);
    EXPECT_EQ(PickupCounts(), (std::vector<int>{230, 95, 30, 165, 30, 100}));
}

TEST_F(Waves, TheCapTurnsRefusalsIntoCredits) {
    // This leaves exactly one free place, so a pair of armoured fliers can only half fit.
    for (int i = 0; i < kMonsterCap - 1; ++i) AddMonster(Point3D(10, 99, 10), 0, -1);
    WorldActors().spawnCredits = 1;
    SpawnMonsters();
    EXPECT_EQ(WorldActors().monsters.count, kMonsterCap);
    // The credit is spent, the first flier takes the last place, and the refused second one adds a
    // credit: 1 - 1 + 1 = 1.
    EXPECT_EQ(WorldActors().spawnCredits, 1) << "the refused second of the pair is owed again";
    EXPECT_EQ(WorldActors().monsters.last->data.kind, 300);
    EXPECT_EQ(WorldActors().monsters.last->data.flies, 1);
    AddMonster(Point3D(10, 99, 10), 0, -1);
    EXPECT_EQ(WorldActors().monsters.count, kMonsterCap);
    EXPECT_EQ(WorldActors().spawnCredits, 2);
    PopulateWave();
    EXPECT_EQ(WorldActors().monsters.count, kMonsterCap);
    // Each of the first wave's 32 monsters is refused and adds one credit. The 2 already owed are
    // not spent by this call.
    EXPECT_EQ(WorldActors().spawnCredits, 2 + 32) << "a whole wave refused";
}

TEST_F(Waves, EachCreditBringsTwoArmouredFliers) {
    WorldActors().spawnCredits = 3;
    SetRandomState(31);
    SpawnMonsters();
    EXPECT_EQ(WorldActors().spawnCredits, 0);
    ASSERT_EQ(WorldActors().monsters.count, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Nth(i).flies, 1);
        // Pairs are added one after the other, so even places hold the fixed kind 300 and odd ones
        // the varying kind.
        if (i % 2 == 0) {
            EXPECT_EQ(Nth(i).kind, 300);
        } else {
            EXPECT_GE(Nth(i).kind, kArmouredKind + 1);
            EXPECT_LE(Nth(i).kind, 356);
        }
    }
}

// Draws consumed by one spawn point, counted by replaying the generator from the same state.
int SpawnPointDraws(std::uint32_t state, Point3D& p) {
    SetRandomState(state);
    p = SpawnPoint();
    const std::uint32_t after = RandomState();
    SetRandomState(state);
    int draws = 0;
    // Stepping from the starting state until the state SpawnPoint left behind gives the number of
    // draws. It also leaves the generator where SpawnPoint did; no draws would give 0.
    while (RandomState() != after) {
        NextRandom();
        ++draws;
    }
    return draws;
}

TEST_F(Waves, SpawnPointKeepsAwayAndRelaxesStepByStep) {
    struct Case {
        Point3D player;
        int minAttempts;
    } const cases[] = {{{0, 99, 0}, 1}, {{395, 50, 200}, 1}, {{200, 99, 200}, 5}};
    for (const Case& c : cases) {
        WorldPlayer().position = c.player;
        for (std::uint32_t state = 1; state < 400; state += 7) {
            Point3D p;
            // Each attempt draws twice, once for x and once for z; the height is fixed at 99.
            const int attempts = SpawnPointDraws(state, p) / 2;
            EXPECT_GE(attempts, c.minAttempts);
            EXPECT_GE(Distance(p, WorldPlayer().position), 300 - 5 * attempts) << "attempt " << attempts;
            EXPECT_EQ(p.y, 99);
            EXPECT_GE(p.x, 5);
            EXPECT_LE(p.x, 394);
            EXPECT_GE(p.z, 5);
            EXPECT_LE(p.z, 394);
        }
    }
}

TEST_F(Waves, PickupsStandWhereTheSlantedProbeMeetsTheWorld) {
    AddFloorScene(-20, 1, -20, 420, 420);
    SetRandomState(2024);
    // The first pair of draws is the probe's lower end at height -1, the second its upper end at
    // 150. Declarators are evaluated in order, so x is drawn before z.
    const double x1 = NextRandom() % 420 - 10, z1 = NextRandom() % 420 - 10;
    const double x2 = NextRandom() % 400, z2 = NextRandom() % 400;
    // Rewinding makes the first pickup use the same four numbers. This holds only while
    // PopulateWave draws nothing before that pickup.
    SetRandomState(2024);
    PopulateWave();
    const Pickup& t = WorldActors().pickups[0].first->data;
    // The drop from 150 to 1 is 149 of the full 151, so the pickup lies close to the lower end, x1
    // and z1.
    const double f = 149.0 / 151.0; // where the segment from height 150 to -1 crosses height 1
    EXPECT_NEAR(t.pos.x, x2 + (x1 - x2) * f, 1e-9);
    EXPECT_NEAR(t.pos.y, 1, 1e-9);
    EXPECT_NEAR(t.pos.z, z2 + (z1 - z2) * f, 1e-9);
    // On a hit the pickup takes its up direction from the floor, which is level here.
    EXPECT_TRUE(Equal(t.up, Point3D(0, 1, 0)));
}

TEST_F(Waves, PickupWithNothingBelowLiesAtTheProbesEnd) {
    AddFloorScene(1000, 1, 1000, 1010, 1010); // a world, but far from every probe
    SetRandomState(2024);
    // Only the lower end matters when nothing is hit, so the upper end's two draws are not
    // replayed.
    const double x1 = NextRandom() % 420 - 10, z1 = NextRandom() % 420 - 10;
    SetRandomState(2024);
    PopulateWave();
    const Pickup& t = WorldActors().pickups[0].first->data;
    EXPECT_TRUE(Equal(t.pos, Point3D(x1, -1, z1)));
    // With no surface met there is no normal to take, and up stays equal to a default Point3D.
    EXPECT_TRUE(Equal(t.up, Point3D()));
}

} // namespace
} // namespace game
