// The pooled-point hash answers exactly what the pool's own walk answers: first of equal points, signed
// zeros alike, NaN never, and nodes noted after the reset.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "math/random.h"
#include "scene/point_index.h"
#include "scene/scene.h"
#include "scene/spheres.h"

namespace game {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A pool with ties (equal points added twice), a signed-zero twin and a NaN entry.
void FillPool(ForwardList<PooledPoint>& pool) {
    const Point3D points[] = {{1, 2, 3},  {0, 0, 1},  {1, 2, 3}, {-0.0, 0, -1}, {kNaN, 0, 0},
                              {0, -0.0, -1}, {0.5, 0.25, 0.125}, {0, 0, 1}, {1e300, -1e-300, 7}};
    for (const Point3D& p : points) pool.add(PooledPoint{p});
}

ForwardNode<PooledPoint>* NodeAt(ForwardList<PooledPoint>& pool, int position) {
    ForwardNode<PooledPoint>* node = pool.first;
    for (int k = 0; k < position; ++k) node = node->next;
    return node;
}

TEST(PointIndex, FindsWhatTheWalkFinds) {
    ForwardList<PooledPoint> pool;
    FillPool(pool);
    PointIndex index;
    index.Reset(pool);
    const struct {
        const char* name;
        Point3D query;
        int expected; // the pool position of the answer, -1 for none
    } cases[] = {
        {"first of two equal points", {1, 2, 3}, 0},
        {"tie further on", {0, 0, 1}, 1},
        {"-0.0 finds the earlier 0.0-signed twin", {0, 0, -1}, 3},
        {"0.0 finds a -0.0 entry", {0, -0.0, -1}, 3},
        {"both zeros negative", {-0.0, -0.0, 1}, 1},
        {"exact fractions", {0.5, 0.25, 0.125}, 6},
        {"extreme magnitudes", {1e300, -1e-300, 7}, 8},
        {"one bit off is another point", {std::nextafter(0.5, 1.0), 0.25, 0.125}, -1},
        {"absent", {3, 2, 1}, -1},
        {"NaN never matches, not even the NaN entry", {kNaN, 0, 0}, -1},
    };
    for (const auto& c : cases) {
        ForwardNode<PooledPoint>* expected = c.expected < 0 ? nullptr : NodeAt(pool, c.expected);
        EXPECT_EQ(pool.find(c.query), expected) << c.name << " (the walk)";
        EXPECT_EQ(index.Find(c.query), expected) << c.name;
    }
    EXPECT_EQ(index.Count(), 5) << "distinct values, NaN left out";
}

TEST(PointIndex, NotedNodesAnswerOnlyWhenNoEarlierEqualOneExists) {
    ForwardList<PooledPoint> pool;
    PointIndex index;
    index.Reset(pool);
    EXPECT_EQ(index.Find(Point3D()), nullptr) << "an empty pool";
    pool.add(PooledPoint{Point3D(4, 5, 6)});
    index.Note(pool.last);
    pool.add(PooledPoint{Point3D(4, 5, 6)});
    index.Note(pool.last);
    EXPECT_EQ(index.Find(Point3D(4, 5, 6)), pool.first);
    EXPECT_EQ(pool.find(Point3D(4, 5, 6)), pool.first);
}

// Enough points to grow the table several times; the answers stay the walk's, and a reset forgets.
TEST(PointIndex, AgreesWithTheWalkAcrossGrowthAndReset) {
    SetRandomState(99);
    ForwardList<PooledPoint> pool;
    PointIndex index;
    index.Reset(pool);
    std::vector<Point3D> added;
    for (int k = 0; k < 5000; ++k) {
        // Few distinct values, so that many are ties.
        const Point3D p((NextRandom() % 40) * 0.5, (NextRandom() % 40) * -0.25, k % 3 == 0 ? -0.0 : 0.0);
        pool.add(PooledPoint{p});
        index.Note(pool.last);
        added.push_back(p);
    }
    for (const Point3D& p : added) ASSERT_EQ(index.Find(p), pool.find(p));
    EXPECT_EQ(index.Find(Point3D(0.25, 0, 0)), nullptr);

    ForwardList<PooledPoint> other;
    other.add(PooledPoint{Point3D(0.5, -0.25, 0)});
    index.Reset(other);
    EXPECT_EQ(index.Find(Point3D(0.5, -0.25, 0)), other.first);
    EXPECT_EQ(index.Find(Point3D(1, -1, 0)), nullptr);
}

// A sphere built on a pool that already holds its normals points to the first equal entries, and adds none.
TEST(PointIndex, PooledSphereReusesTheFirstEqualEntries) {
    WorldScene().normalPool.clear();
    Mesh first(1);
    addSphere(first, 1.0, 2, 1, Point3D());
    const int distinct = WorldScene().normalPool.count;
    // A copy of every entry behind the originals, with its zeros turned negative: ties for every value.
    std::vector<Point3D> copies;
    WorldScene().normalPool.forEach([&](const PooledPoint& t) { copies.push_back(t.point); });
    for (Point3D p : copies) {
        for (double* v : {&p.x, &p.y, &p.z})
            if (*v == 0) *v = -0.0;
        WorldScene().normalPool.add(PooledPoint{p});
    }
    Mesh second(1);
    addSphere(second, 2.0, 2, 1, Point3D(5, 5, 5));
    EXPECT_EQ(WorldScene().normalPool.count, 2 * distinct);
    second.triangles.walk([&](TRIANGLE& t) {
        for (Point3D* n : t.vertexNormal)
            EXPECT_EQ(n, &WorldScene().normalPool.find(*n)->data.point);
    });
    WorldScene().normalPool.clear();
}

} // namespace
} // namespace game
