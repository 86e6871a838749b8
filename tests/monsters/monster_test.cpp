// One monster's steps and the update pass: separation, steering, thinking, hits and the beam's choice.
#include <climits>
#include <cmath>

#include "math/random.h"
#include "monster_fixture.h"
#include "support/points.h"
#include "actors/actors_state.h"
#include "player/player.h"
#include "scene/scene.h"

namespace game {
namespace {

using MonsterUpdate = MonsterWorld;
using MonsterSteer = MonsterWorld;
using MonsterThink = MonsterWorld;
using MonsterHit = MonsterWorld;
using MonsterBeam = MonsterWorld;
using testsupport::ExpectNear;

// Three near fliers in a row overlap pairwise; a fourth overlaps them but is not near. Each pair's push
// replaces what an earlier pair gave, then the move keeps nine tenths of it.
TEST_F(MonsterUpdate, SeparationReplacesVelocitiesPairByPairInListOrder) {
    // The gaps are at most 1.5, so cubes of half size 1 overlap in every pair. The fourth stands
    // between the first two, so only its cleared near flag spares it, not its place.
    const double xs[4] = {0, 1, 1.5, 0.5};
    for (int i = 0; i < 4; ++i) {
        BallMonster m = Monster(Point3D(xs[i], 50, 0), 1, -1);
        m.wait = 100; // only counts down: no steering
        m.near = i < 3;
        m.vel = Point3D(0, 0, 0.3); // replaced by the separation
        WorldActors().monsters.add(m);
    }
    WorldActors().monsters.Update();
    ExpectNear(Nth(0).vel, 0.9 * -0.15, 0, 0);        // A-B gave -0.1, A-C overwrote it
    ExpectNear(Nth(1).vel, 0.9 * -0.05, 0, 0);        // A-B gave +0.1, B-C overwrote it
    ExpectNear(Nth(2).vel, 0.9 * 0.05, 0, 0);         // A-C gave +0.15, B-C overwrote it
    ExpectNear(Nth(3).vel, 0, 0, 0.3);                // not near: neither pushed nor moved
    // This monster started at x = 0, so after one update its position equals its damped velocity,
    // 0.9 * -0.15 = -0.135.
    ExpectNear(Nth(0).pos, 0.9 * -0.15, 50, 0);
    ExpectNear(Nth(3).pos, 0.5, 50, 0);
    EXPECT_EQ(WorldActors().monsters.cursor, WorldActors().monsters.first) << "the update walks to the end";
}

// Steering of a chaser with its target on the player, in a group that is too small or big enough.
struct ChaseCase {
    int flies;
    int kind;
    int pressure;
    double expectedStep; // signed speed gained towards the player
};

TEST_F(MonsterSteer, ChasersBackOffUntilTheSwarmPressureReachesTheQuota) {
    // A quota of 5 puts the pressures 4 and 5 on either side of the switch: at 4 a chaser backs
    // off, at 5 it already closes in.
    WorldActors().monsterQuota = 5;
    const ChaseCase cases[] = {
        {0, -1, 0, -0.02}, {0, -1, 4, -0.02}, {0, -1, 5, 0.02}, {0, -1, 9, 0.02},
        {1, -1, 0, -0.018}, {1, -1, 5, 0.018}, {1, 1, 0, -0.018}, {0, 1, 6, 0.02},
        {1, 300, 0, 0.1}, // armour always closes in, with its constant push
    };
    // The target lies (6, 0, 8) from the monster, a length of 10, so this is the unit vector
    // towards it.
    const Point3D toPlayer(0.6, 0, 0.8);
    for (const ChaseCase& c : cases) {
        WorldActors().swarmPressure = c.pressure;
        BallMonster m = Monster(Point3D(100, 50, 100), c.flies, c.kind);
        m.target = Point3D(106, 50, 108);
        m.chasing = 1;
        m.Steer();
        // The projection keeps the sign of the step: -0.02 is a step away from the player, 0.02 a
        // step towards them.
        const double along = Dot(m.vel, toPlayer);
        EXPECT_NEAR(along, c.expectedStep, 1e-12) << "flies " << c.flies << " kind " << c.kind
                                                 << " pressure " << c.pressure;
    }
}

TEST_F(MonsterSteer, WandererAcceleratesTowardsItsTarget) {
    BallMonster m = Monster(Point3D(0, 10, 0), 0, -1);
    m.target = Point3D(0, 10, 5);
    m.Steer();
    ExpectNear(m.vel, 0, 0, 0.004);
}

TEST_F(MonsterSteer, ShootersOverTheirSpeedLimitDoNotSteer) {
    // Both limits are inclusive, 0.1 while wandering and 0.3 while chasing: a shooter at exactly
    // that speed still steers, one 0.01 faster does not.
    struct Case {
        int chasing;
        double speed;
        bool steers;
    } const cases[] = {{0, 0.1, true}, {0, 0.11, false}, {1, 0.3, true}, {1, 0.31, false}};
    for (const Case& c : cases) {
        BallMonster m = Monster(Point3D(0, 10, 0), 1, 1);
        m.target = Point3D(10, 10, 0);
        m.chasing = c.chasing;
        WorldActors().swarmPressure = WorldActors().monsterQuota; // chasers close in
        // The speed runs along z while the target lies along x, so a nonzero x afterwards can come
        // only from steering.
        m.vel = Point3D(0, 0, c.speed);
        m.Steer();
        EXPECT_EQ(m.vel.x != 0, c.steers) << "chasing " << c.chasing << " speed " << c.speed;
    }
    BallMonster plain = Monster(Point3D(0, 10, 0), 1, -1);
    plain.target = Point3D(10, 10, 0);
    plain.vel = Point3D(0, 0, 5);
    plain.Steer();
    EXPECT_GT(plain.vel.x, 0) << "plain monsters have no speed check";
}

TEST_F(MonsterSteer, WalkersKeepTheirVerticalSpeedFliersDoNot) {
    const int kinds[] = {-1, 2, 300};
    for (int kind : kinds) {
        for (int flies = 0; flies < 2; ++flies) {
            BallMonster m = Monster(Point3D(0, 10, 0), flies, kind);
            // The target is 30 up and only 0.5 to the side, so nearly the whole push would go into
            // y if a walker's steering touched that axis.
            m.target = Point3D(0, 40, 0.5); // almost straight up
            m.vel = Point3D(0, -0.05, 0);
            m.Steer();
            if (flies) {
                EXPECT_GT(m.vel.y, -0.05) << "kind " << kind;
            } else {
                // The comparison is exact because steering must leave a walker's vertical speed
                // untouched; its gravity is applied in Move.
                EXPECT_EQ(m.vel.y, -0.05) << "kind " << kind;
                EXPECT_GT(m.vel.z, 0) << "kind " << kind << " still steers sideways";
            }
        }
    }
}

TEST_F(MonsterSteer, MoveLimitsSpeedByTheSquaredLength) {
    BallMonster m = Monster(Point3D(0, 50, 0), 1, -1);
    // The monster stands on its own target, so Move lets it think. The wait turns that into a
    // countdown and keeps steering from adding to the speed.
    m.wait = 10;
    m.vel = Point3D(2, 0, 0); // 1.8 after damping, then divided by 3.24
    m.Move(WorldScene().sceneList);
    // Dividing by the squared length leaves 1 / 1.8, about 0.556, not a unit vector. Of two
    // monsters over the limit, the faster one therefore ends up slower.
    EXPECT_NEAR(m.vel.x, 1.8 / 3.24, 1e-12);
    // The position advances by the limited velocity, so the limit has to be applied before the
    // move.
    EXPECT_NEAR(m.pos.x, 1.8 / 3.24, 1e-12);
}

// Thinking, with the player 200 units away (out of sight) unless a case moves it.
class ThinkFixture : public MonsterThink {
protected:
    void SetUp() override {
        MonsterThink::SetUp();
        WorldPlayer().position = Point3D(300, 50, 100);
        // A known generator state lets the tests prove that a path draws nothing: the state must
        // still be 12345 afterwards.
        SetRandomState(12345);
    }
    BallMonster m = Monster(Point3D(100, 50, 100), 1, -1);
};

TEST_F(ThinkFixture, WaitingOnlyCountsDown) {
    m.wait = 2;
    // A raised alarm would send a thinking monster after the player, so the unchanged target shows
    // that the wait is checked first.
    WorldActors().alarm = 3;
    m.Think();
    EXPECT_EQ(m.wait, 1);
    EXPECT_EQ(m.thinks, 0);
    ExpectNear(m.target, 100, 50, 100);
    EXPECT_EQ(RandomState(), 12345u) << "no draw while waiting";
}

TEST_F(ThinkFixture, AlarmTargetsThePlayerAndAFullSwarmKeepsIt) {
    m.wait = 0;
    WorldActors().alarm = 1;
    // With the pressure at the quota the player stays the target. Below it, the same alarm still
    // sets chasing but the target becomes a wander point, as the next test shows.
    WorldActors().swarmPressure = WorldActors().monsterQuota;
    m.Think();
    EXPECT_EQ(m.thinks, 1);
    EXPECT_EQ(m.chasing, 1);
    ExpectNear(m.target, 300, 50, 100);
    EXPECT_EQ(WorldActors().alarm, 1) << "only a sighting raises the alarm";
    EXPECT_EQ(RandomState(), 12345u);
}

TEST_F(ThinkFixture, AlarmedChaserOfASmallSwarmWandersOnButKeepsChasing) {
    m.wait = 0;
    WorldActors().alarm = 1;
    m.Think();
    EXPECT_EQ(m.chasing, 1);
    // Each axis moves by -50 to 49, so a wander target is at most sqrt(3) * 50, about 86.6, away,
    // while the player is 200 away.
    EXPECT_LT(Distance(m.target, m.pos), 87) << "a wander target, not the player";
}

TEST_F(ThinkFixture, SightingTargetsThePlayerAndRaisesTheAlarm) {
    m.wait = 0;
    WorldPlayer().position = Point3D(150, 60, 120); // about 54.8 away, nothing in between
    m.Think();
    EXPECT_EQ(m.chasing, 1);
    ExpectNear(m.target, 150, 60, 120);
    EXPECT_EQ(WorldActors().alarm, 1);
    EXPECT_EQ(RandomState(), 12345u);
    WorldPlayer().position = Point3D(160, 50, 100); // exactly 60 away: out of sight
    m.Think();
    // The 1 is left from the first sighting. The limit of 60 is strict, so this second look adds
    // nothing.
    EXPECT_EQ(WorldActors().alarm, 1);
}

// After days of sightings the alarm stays at the largest int instead of wrapping to a negative count.
TEST_F(ThinkFixture, TheAlarmStopsAtTheLargestInt) {
    m.wait = 0;
    WorldPlayer().position = Point3D(150, 60, 120);
    // The first value checks the last ordinary increment, the second that nothing is added at the
    // limit, where a signed overflow would be undefined behaviour.
    for (const int before : {INT_MAX - 1, INT_MAX}) {
        WorldActors().alarm = before;
        m.Think();
        EXPECT_EQ(WorldActors().alarm, INT_MAX) << "from " << before;
    }
}

// A chase ends less than 1 unit from the target: 0.5 off on x ends it, exactly 1 does not. A
// height 5 units off keeps a flier chasing but not a walker. An armoured monster keeps its distant
// target even with no swarm pressure.
TEST_F(ThinkFixture, ChaseEndsAtTheTargetHeightCountingOnlyForFliers) {
    WorldActors().swarmPressure = WorldActors().monsterQuota;
    struct Case {
        int flies;
        int kind;
        int pressure;
        Point3D target;
        int chasingAfter;
    } const cases[] = {
        {1, -1, 40, {100.5, 50.5, 99.5}, 0}, {1, -1, 40, {100.5, 55, 99.5}, 1}, {0, -1, 40, {100.5, 55, 99.5}, 0},
        {1, -1, 40, {101, 50, 100}, 1},      {1, 300, 0, {100.5, 50, 100}, 0},  {1, 300, 0, {130, 50, 100}, 1},
    };
    for (const Case& c : cases) {
        BallMonster t = Monster(Point3D(100, 50, 100), c.flies, c.kind);
        t.wait = 0;
        t.chasing = 1;
        t.target = c.target;
        WorldActors().swarmPressure = c.pressure;
        SetRandomState(777);
        t.Think();
        EXPECT_EQ(t.chasing, c.chasingAfter) << c.flies << " " << c.kind << " " << c.target.y;
        // The think that ends a chase leaves the old target in place; no new wander target is
        // picked in the same call.
        ExpectNear(t.target, c.target.x, c.target.y, c.target.z);
        EXPECT_EQ(RandomState(), 777u) << "the end of a chase draws nothing";
    }
}

TEST_F(ThinkFixture, WanderDrawsXThenYThenZ) {
    m.wait = 0;
    // Declarators in one statement are evaluated from left to right, so these three draws come in
    // the order x, y, z. Rewinding the state then makes Think consume the same three numbers.
    const int dx = NextRandom() % 100 - 50, dy = NextRandom() % 100 - 50, dz = NextRandom() % 100 - 50;
    SetRandomState(12345);
    m.Think();
    ExpectNear(m.target, 100 + dx, 50 + dy, 100 + dz);
    EXPECT_EQ(m.chasing, 0);
}

TEST_F(MonsterThink, MonsterAtItsTargetThinksWhileMoving) {
    BallMonster m = Monster(Point3D(0, 50, 0), 1, -1);
    m.wait = 3;
    // Move calls Think only when the monster is at its target, so the countdown from 3 to 2 shows
    // that it did.
    m.Move(WorldScene().sceneList);
    EXPECT_EQ(m.wait, 2);
    m.target = Point3D(0, 60, 0);
    m.Move(WorldScene().sceneList);
    EXPECT_EQ(m.wait, 2) << "away from its target it does not think";
}

// Plain monsters lose the whole damage. Armoured ones lose damage / 10 + 2 in integer arithmetic:
// 35 costs 5 and 9 costs 2. A plain monster is left with a wait of 5, an armoured one with 1.
TEST_F(MonsterHit, BeamDamageOnPlainAndArmouredMonsters) {
    struct Case {
        int kind;
        int flies;
        int damage;
        int health;
        int wait;
        double vy;
    } const cases[] = {
        {-1, 0, 35, 65, 5, 0.12}, {1, 1, 35, 65, 5, -0.12}, {300, 1, 35, 95, 1, -0.12},
        {257, 0, 9, 98, 1, 0.12}, {300, 0, -20, 100, 1, 0.12}, // a blast's rim: -20 / 10 + 2
    };
    for (const Case& c : cases) {
        BallMonster m = Monster(Point3D(5, 5, 5), c.flies, c.kind);
        m.vel = Point3D(0.1, 0.5, 0);
        m.Hit(Point3D(0.3, 0, 0.2), c.damage);
        EXPECT_EQ(m.health, c.health) << "kind " << c.kind;
        EXPECT_EQ(m.wait, c.wait) << "kind " << c.kind;
        // The push adds to x and z, 0.1 + 0.3 = 0.4 on x. The vertical speed of 0.5 is replaced
        // instead, by 0.12 for a walker and -0.12 for a flier.
        ExpectNear(m.vel, 0.4, c.vy, 0.2);
    }
}

TEST_F(MonsterHit, WoundedFlierDropsAndFalls) {
    BallMonster m = Monster(Point3D(5, 50, 5), 1, -1);
    m.Hit(Point3D(), 20);
    EXPECT_EQ(m.flies, 1) << "80 health still flies";
    m.Hit(Point3D(), 1);
    // At 79 health the flier becomes a walker for good as far as Move is concerned, which then
    // applies gravity to it.
    EXPECT_EQ(m.flies, 0);
    EXPECT_EQ(m.vel.y, -0.12) << "the hit still pushes it as the flier it was";
    m.wait = 10;
    m.Move(WorldScene().sceneList);
    // Damping comes before gravity: 0.9 * -0.12 - 0.04 = -0.148. The other order would damp the
    // 0.04 as well.
    EXPECT_NEAR(m.vel.y, 0.9 * -0.12 - 0.04, 1e-12);
    m.Move(WorldScene().sceneList);
    EXPECT_NEAR(m.vel.y, 0.9 * (0.9 * -0.12 - 0.04) - 0.04, 1e-12) << "gravity from now on";
}

TEST_F(MonsterHit, DeathMeshFollowsKindAndFlight) {
    struct Case {
        int kind, flies, mesh, trail;
    } const cases[] = {
        {-1, 0, 14, 14}, {-1, 1, 17, 17}, {1, 0, 16, 16}, {3, 1, 21, 21},
        {300, 1, 62, 18}, {257, 1, 19, 19}, {338, 0, 97, 17}, {356, 1, 118, 18},
    };
    // The plain rows fit 15 + 3 * flies + kind, so kind 3 flying gives 21. The armoured meshes fit
    // the same sum with kind - 256: 300 flying gives 18 + 44 = 62. Their trails use only that
    // difference modulo 4, so 338 walking, with 82, gives 15 + 2 = 17.
    for (const Case& c : cases) {
        const DeathMesh d = DeathMeshOf(c.kind, c.flies);
        EXPECT_EQ(d.mesh, c.mesh) << c.kind << " " << c.flies;
        EXPECT_EQ(d.trail, c.trail) << c.kind << " " << c.flies;
    }
}

TEST_F(MonsterBeam, NearestAlongTheSegmentEarlierOnATie) {
    // An empty list gives a null result.
    EXPECT_EQ(WorldActors().monsters.BeamHit(Point3D(), Point3D(20, 0, 0)), nullptr);
    WorldActors().monsters.add(Monster(Point3D(10, 0, 0), 0, -1));
    WorldActors().monsters.add(Monster(Point3D(3, 1.01, 0), 0, -1)); // just too far from the segment
    WorldActors().monsters.add(Monster(Point3D(5, 1.0, 0), 0, -1));  // exactly 1.0 away: hit
    WorldActors().monsters.add(Monster(Point3D(5, -1.0, 0), 0, -1)); // the same distance from the start
    LinkedNode<BallMonster>* hit = WorldActors().monsters.BeamHit(Point3D(), Point3D(20, 0, 0));
    ASSERT_NE(hit, nullptr);
    // The second monster is closer to the start but 1.01 off the segment, so it does not count.
    // The third and fourth tie at a squared distance of 26, and the one added earlier wins.
    EXPECT_EQ(hit, WorldActors().monsters.first->next->next);
    // The nearest centre to this beam is at y = 1, 4 units below it.
    EXPECT_EQ(WorldActors().monsters.BeamHit(Point3D(0, 5, 0), Point3D(20, 5, 0)), nullptr);
    // Seen from x = 30 the first monster is 20 away and the pair at x = 5 about 25, so reversing
    // the beam changes the choice.
    EXPECT_EQ(WorldActors().monsters.BeamHit(Point3D(30, 0, 0), Point3D(0, 0, 0)),
              WorldActors().monsters.first)
        << "nearest to the start";
}

} // namespace
} // namespace game
