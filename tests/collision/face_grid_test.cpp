// The face grid never leaves out a face that a query's own tests would take: on real arenas, every face a
// sphere's target could reach is in the target's cell, and every face a segment enters is given by a stretch
// that starts no farther along than the hit.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "arena/arena.h"
#include "arena/terrain.h"
#include "collision/face_grid.h"
#include "math/intersect.h"
#include "math/random.h"
#include "scene/scene.h"
#include "support/world.h"

namespace game {
namespace {

class FaceGridOnArena : public testing::TestWithParam<unsigned> {
protected:
  static void TearDownTestSuite() { WorldScene().sceneList.deleteAll(); }

  void SetUp() override {
      testsupport::BuildArenaOfStart(GetParam());
      grid_.Build(WorldScene().sceneList, WorldScene().sceneList.changes);
      ASSERT_TRUE(grid_.Covers(WorldScene().sceneList, WorldScene().sceneList.changes));
    }

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }

    // Anywhere in and around the arena, or just off a face of the world.
    Point3D SomePoint() {
        if (random_() % 2) return Point3D(Uniform(-30, 430), Uniform(-5, 105), Uniform(-30, 430));
        const Face& f = grid_.FaceAt(static_cast<int>(random_() % grid_.FaceCount()));
        const double reach = f.radius + 1.0;
        return Point3D(f.centroid.x + Uniform(-reach, reach), f.centroid.y + Uniform(-reach, reach),
                       f.centroid.z + Uniform(-reach, reach));
    }

    FaceGrid grid_;
    std::mt19937 random_{GetParam() + 5};
};

TEST_P(FaceGridOnArena, EveryFaceATargetCouldReachIsInItsCell) {
    int reached = 0;
    for (int i = 0; i < 800; ++i) {
        const Point3D tg = SomePoint();
        const double r = FaceGrid::kMaxRadius * (i % 3 == 0 ? 1.0 : Uniform(0.1, 1.0));
        const SlideEntry *begin = nullptr, *end = nullptr;
        ASSERT_TRUE(grid_.SlideCandidates(tg, &begin, &end));
        std::vector<char> listed(grid_.FaceCount(), 0);
        for (int n : grid_.BigSlideFaces()) listed[n] = 1;
        for (const SlideEntry* e = begin; e != end; ++e) {
            if (e > begin) {
                ASSERT_LT(e[-1].number, e->number) << "a cell lists its faces in walk order";
            }
            if (e->MayReach(tg)) listed[e->number] = 1;
        }
        for (int n = 0; n < grid_.FaceCount(); ++n) {
            const Face& f = grid_.FaceAt(n);
            // The contact test's first check: what it lets through, the cell must offer.
            if (DistanceSq(Centroid(*f.triangle), tg) > Sqr(f.triangle->radius + r)) continue;
            ++reached;
            EXPECT_TRUE(listed[n]) << "face " << n << " left out for target (" << tg.x << ", " << tg.y << ", "
                                   << tg.z << ") r " << r;
        }
    }
    EXPECT_GT(reached, 2000) << "the targets come near the world";
}

TEST_P(FaceGridOnArena, EveryFaceASegmentEntersComesByItsStretch) {
    int entered = 0;
    for (int i = 0; i < 400; ++i) {
        const Point3D from = SomePoint();
        const Point3D to = i % 2 ? SomePoint() : Point3D(Uniform(0, 400), -1, Uniform(0, 400));
        // The fraction of the stretch that first gave each face; -1 for faces never given.
        std::vector<double> givenAt(grid_.FaceCount(), -1);
        ASSERT_TRUE(grid_.BeginSegment(from, to));
        const std::vector<int>* candidates = nullptr;
        double fraction = 0, last = 0;
        while (grid_.NextStretch(&candidates, &fraction)) {
            EXPECT_GE(fraction, last) << "stretches come in order along the segment";
            last = fraction;
            for (int n : *candidates) {
                EXPECT_EQ(givenAt[n], -1) << "face " << n << " given twice";
                givenAt[n] = fraction;
            }
        }
        const double length = Distance(from, to);
        for (int n = 0; n < grid_.FaceCount(); ++n) {
            Point3D hit;
            if (!SegmentHitsTriangle(from, to, *grid_.FaceAt(n).triangle, hit)) continue;
            ++entered;
            ASSERT_GE(givenAt[n], 0) << "face " << n << " entered but never given";
            EXPECT_LE(givenAt[n] * length, Distance(from, hit) + 1e-9) << "face " << n << " given too late";
        }
    }
    EXPECT_GT(entered, 200) << "the segments meet the world";
}

INSTANTIATE_TEST_SUITE_P(Arenas, FaceGridOnArena, testing::Values(0u, 7u));

// A world with a corner that is not a number gets no grid: every query walks the list.
TEST(FaceGridBuild, WorldWithABrokenCornerGetsNoGrid) {
    WorldScene().sceneList.deleteAll();
    SetRandomState(1);
    BuildTerrain(testsupport::TestWorld().terrain);
    TRIANGLE& t = WorldScene().sceneList.first->data->triangles.first->data;
    t.vertex[1].y = std::nan("");
    FaceGrid grid;
    grid.Build(WorldScene().sceneList, WorldScene().sceneList.changes);
    EXPECT_FALSE(grid.Covers(WorldScene().sceneList, WorldScene().sceneList.changes));
    EXPECT_EQ(grid.FaceCount(), 0);
    WorldScene().sceneList.deleteAll();
}

// The segment stretches a grid gives for one segment, in order, with where each starts.
std::vector<std::vector<int>> Stretches(FaceGrid& grid, const Point3D& from, const Point3D& to,
                                        std::vector<double>& fractions) {
    std::vector<std::vector<int>> out;
    if (!grid.BeginSegment(from, to)) return out;
    const std::vector<int>* candidates = nullptr;
    double fraction = 0;
    while (grid.NextStretch(&candidates, &fraction)) {
        out.push_back(*candidates);
        fractions.push_back(fraction);
    }
    return out;
}

// A grid keeps its working space from one build to the next; built again over another world it answers
// as a grid built over that world from scratch.
TEST(FaceGridBuild, GridBuiltAgainOverAnotherWorldMatchesAFreshOne) {
    FaceGrid reused;
    testsupport::BuildArenaOfStart(3);
    reused.Build(WorldScene().sceneList, WorldScene().sceneList.changes);
    testsupport::BuildArenaOfStart(11);
    reused.Build(WorldScene().sceneList, WorldScene().sceneList.changes);
    FaceGrid fresh;
    fresh.Build(WorldScene().sceneList, WorldScene().sceneList.changes);
    ASSERT_TRUE(reused.Covers(WorldScene().sceneList, WorldScene().sceneList.changes));
    ASSERT_EQ(reused.FaceCount(), fresh.FaceCount());
    EXPECT_EQ(reused.BigSlideFaces(), fresh.BigSlideFaces());
    std::mt19937 random(17);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    int candidates = 0;
    for (int i = 0; i < 2000; ++i) {
        const Point3D tg(uniform(-10, 410), uniform(-2, 102), uniform(-10, 410));
        const SlideEntry *b1, *e1, *b2, *e2;
        ASSERT_TRUE(reused.SlideCandidates(tg, &b1, &e1));
        ASSERT_TRUE(fresh.SlideCandidates(tg, &b2, &e2));
        ASSERT_EQ(e1 - b1, e2 - b2);
        for (; b1 != e1; ++b1, ++b2, ++candidates) {
            EXPECT_EQ(b1->number, b2->number);
            EXPECT_EQ(b1->reach, b2->reach);
        }
    }
    EXPECT_GT(candidates, 10000) << "the targets lie among the faces";
    for (int i = 0; i < 200; ++i) {
        const Point3D from(uniform(0, 400), uniform(0, 100), uniform(0, 400));
        const Point3D to(uniform(0, 400), uniform(-1, 100), uniform(0, 400));
        std::vector<double> f1, f2;
        const auto s1 = Stretches(reused, from, to, f1);
        const auto s2 = Stretches(fresh, from, to, f2);
        EXPECT_EQ(s1, s2);
        EXPECT_EQ(f1, f2);
    }
    WorldScene().sceneList.deleteAll();
}

} // namespace
} // namespace game
