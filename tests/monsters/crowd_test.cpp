// Crowds: the separation pass and beam hits against the plain passes over every pair and every monster.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "math/intersect.h"
#include "monster_fixture.h"
#include "actors/separation.h"
#include "actors/actors_state.h"

namespace game {
namespace {

// The reference: for each near monster in list order, every later near one, velocities replaced.
void ReferenceSeparation(std::vector<BallMonster>& ms) {
    for (size_t i = 0; i < ms.size(); ++i) {
        if (!ms[i].near) continue;
        for (size_t j = i + 1; j < ms.size(); ++j) {
            if (!ms[j].near || !CubesOverlap(ms[j].pos, 1, ms[i].pos, 1)) continue;
            Sub(ms[i].vel, ms[i].pos, ms[j].pos);
            Divide(ms[i].vel, ms[i].vel, 10);
            Scale(ms[j].vel, ms[i].vel, -1);
        }
    }
}

// The reference: the nearest to start among those within 1.0, the earlier on a tie; -1 for none.
int ReferenceBeamHit(const std::vector<BallMonster>& ms, const Point3D& start, const Point3D& end) {
    int nearest = -1;
    double best = 0;
    for (size_t i = 0; i < ms.size(); ++i) {
        if (PointSegmentDistance(ms[i].pos, start, end) > 1.0) continue;
        const double d = DistanceSq(ms[i].pos, start);
        if (nearest >= 0 && d >= best) continue;
        nearest = static_cast<int>(i);
        best = d;
    }
    return nearest;
}

bool SameBits(const Point3D& a, const Point3D& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class Crowd : public MonsterWorld {
protected:
    // A crowd packed so that many overlap: quarter units on a small patch, some on cell lines, some far.
    std::vector<BallMonster> MakeCrowd(unsigned seed, int n) {
        std::mt19937 random(seed);
        auto quarter = [&](int span) { return (static_cast<int>(random() % (span * 4)) - span * 2) / 4.0; };
        std::vector<BallMonster> ms;
        for (int i = 0; i < n; ++i) {
            BallMonster m = Monster(Point3D(200 + quarter(12), 20 + quarter(3), 200 + quarter(12)), 0, -1);
            if (i % 7 == 0) m.pos.x = 4.0 * (random() % 100); // exactly on a cell line
            m.vel = Point3D(0.125 * (i % 5), 0, -0.25);
            m.near = random() % 4 != 0;
            ms.push_back(m);
        }
        return ms;
    }

    void ExpectSameSeparation(std::vector<BallMonster> ms) {
        for (const BallMonster& m : ms)
            WorldActors().monsters.add(m);
        SeparateNearMonsters(WorldActors().monsters, WorldActors().separation);
        ReferenceSeparation(ms);
        int i = 0, pushed = 0;
        WorldActors().monsters.walk([&](BallMonster& m) {
            EXPECT_TRUE(SameBits(m.vel, ms[i].vel)) << "monster " << i;
            if (m.vel.z != -0.25) ++pushed;
            ++i;
        });
        EXPECT_EQ(WorldActors().monsters.cursor, WorldActors().monsters.first)
            << "the pass walked the list to its end";
        EXPECT_GT(pushed, 0) << "the crowd overlaps";
        WorldActors().monsters.clear();
    }
};

TEST_F(Crowd, SeparationMatchesThePassOverEveryPair) {
    for (unsigned seed = 1; seed <= 20; ++seed) ExpectSameSeparation(MakeCrowd(seed, 40 + 20 * seed));
}

TEST_F(Crowd, SeparationWithAPositionThatIsNotANumberMatchesToo) {
    std::vector<BallMonster> ms = MakeCrowd(3, 60);
    ms[10].pos.x = std::numeric_limits<double>::quiet_NaN(); // overlaps every box it is tested against
    ms[10].near = 1;
    ExpectSameSeparation(ms);
}

TEST_F(Crowd, BeamHitMatchesThePassOverEveryMonster) {
    std::mt19937 random(9);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    std::vector<BallMonster> ms = MakeCrowd(5, 300);
    for (const BallMonster& m : ms)
        WorldActors().monsters.add(m);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        if (i == 2000) { // from here on one centre is not a number: it is measured, and taken, like any other
            ms[40].pos.y = std::numeric_limits<double>::quiet_NaN();
            Nth(40).pos.y = ms[40].pos.y;
        }
        // Beams through the crowd, some passing a centre at exactly 1.0, some from a point that is not finite.
        Point3D start(uniform(180, 220), uniform(15, 25), uniform(180, 220));
        Point3D end(uniform(180, 220), uniform(15, 25), uniform(180, 220));
        if (i % 3 == 0) {
            const Point3D& c = ms[random() % ms.size()].pos;
            start = Point3D(c.x - 5, c.y + 1.0, c.z);
            end = Point3D(c.x + 5, c.y + 1.0, c.z);
        }
        if (i % 50 == 1) start.z = std::numeric_limits<double>::infinity();
        LinkedNode<BallMonster>* got = WorldActors().monsters.BeamHit(start, end);
        const int want = ReferenceBeamHit(ms, start, end);
        int index = -1, k = 0;
        WorldActors().monsters.forEach([&](const BallMonster& m) {
            if (got && &m == &got->data) index = k;
            ++k;
        });
        EXPECT_EQ(index, want) << "beam " << i;
        if (i < 2000 && want >= 0) ++hits;
    }
    EXPECT_GT(hits, 500) << "the beams meet the crowd often";
}

} // namespace
} // namespace game
