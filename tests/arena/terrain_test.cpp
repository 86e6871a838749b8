// Terrain generation: grid bounds, the edge curve, coarse draws, refinement, warp and vertex normals.
#include <gtest/gtest.h>

#include <cmath>

#include "arena/terrain.h"
#include "math/random.h"

namespace game {
namespace {

TEST(Grid, CountsBelowOneBecomeOne) {
    Grid<double> a(0, 5);
    EXPECT_EQ(a.rows, 1);
    EXPECT_EQ(a.cols, 5);
    Grid<Point3D> b(-3, 0);
    EXPECT_EQ(b.rows, 1);
    EXPECT_EQ(b.cols, 1);
    EXPECT_TRUE(Equal(b.at(0, 0), Point3D(0, 0, 0)));
}

TEST(Grid, OutOfRangeIndicesReachElementZeroZero) {
    Grid<double> g(3, 4);
    g.at(0, 0) = 42;
    g.at(2, 3) = 7;
    const struct {
        int i, j;
    } outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 4}, {3, 4}, {-1, 3}};
    for (const auto& c : outside) {
        EXPECT_EQ(&g.at(c.i, c.j), &g.at(0, 0)) << c.i << "," << c.j;
        EXPECT_EQ(g.at(c.i, c.j), 42);
    }
    EXPECT_EQ(g.at(2, 3), 7);
    // Writes out of range land on (0, 0) too.
    g.at(5, 5) = 9;
    EXPECT_EQ(g.at(0, 0), 9);
}

TEST(Grid, ZeroRowsStillReadsElementZeroZeroForAnyIndex) {
    Grid<double> g(0, 5);
    EXPECT_EQ(&g.at(-1, 3), &g.at(0, 0));
    EXPECT_EQ(&g.at(1, 3), &g.at(0, 0));
    EXPECT_NE(&g.at(0, 3), &g.at(0, 0));
}

TEST(EdgeCurve, FitMeetsBothEndsAndSlopes) {
    EdgeCurve c;
    c.Fit(3, 7, -2, 1, 10);
    EXPECT_DOUBLE_EQ(c.Eval(0, 10), 3);
    EXPECT_NEAR(c.Eval(1, 10), 7, 1e-12);
    const double h = 1e-6;
    EXPECT_NEAR((c.Eval(h, 10) - c.Eval(0, 10)) / h, -2, 1e-4);
    EXPECT_NEAR((c.Eval(1, 10) - c.Eval(1 - h, 10)) / h, 1, 1e-3);
    // Kn = (2 * -4 - 2 + 1) / 8, K2 = (9 * -2 + 10 * -4 + 1) / -8: f(0.5) by hand.
    EXPECT_DOUBLE_EQ(c.Eval(0.5, 10), -9.0 / 8 / 1024 + 57.0 / 8 / 4 - 1 + 3);
}

TEST(EdgeCurve, FitWithDegreeTwoKeepsTheOldCurve) {
    EdgeCurve c;
    c.Fit(1, 2, 0.5, 0.25, 10);
    const EdgeCurve before = c;
    c.Fit(9, 9, 9, 9, 2);
    EXPECT_EQ(c.Kn, before.Kn);
    EXPECT_EQ(c.K2, before.K2);
    EXPECT_EQ(c.K1, before.K1);
    EXPECT_EQ(c.K0, before.K0);
}

// The coarse grid and fine vertices as BuildTerrain makes them, before the warp.
struct TerrainGrids {
    Grid<Point3D> V{kTerrainSize, kTerrainSize};
    Grid<double> H{kTerrainSize / 8 + 1, kTerrainSize / 8 + 1};
    Grid<Point3D> T{kTerrainSize / 8 + 1, kTerrainSize / 8 + 1};

    void Generate(std::uint32_t state) {
        SetRandomState(state);
        DrawCoarseTerrain(H, T);
        PlaceBaseGrid(V);
        InterpolateTerrain(H, T, V);
    }
};

TEST(CoarseTerrain, FirstDrawsFromStateOne) {
    TerrainGrids g;
    g.Generate(1);
    ASSERT_EQ(g.H.rows, 26);
    ASSERT_EQ(g.H.cols, 26);
    // Draws from state 1: 41, 18467, 6334 | 26500, 19169, 15724 | 11478, 29358, 26962 ...
    EXPECT_EQ(g.H.at(0, 0), 41 % 4 + 2);
    EXPECT_TRUE(Equal(g.T.at(0, 0), Point3D(2, 1, 1)));
    EXPECT_EQ(g.H.at(0, 1), 2);
    EXPECT_TRUE(Equal(g.T.at(0, 1), Point3D(2, 1, 1)));
    // Column 2 is a ridge: 11478 mod 37 + 2.
    EXPECT_EQ(g.H.at(0, 2), 10);
    EXPECT_TRUE(Equal(g.T.at(0, 2), Point3D(-3, 1, 1)));
    // Cell (1, 0) takes draws 78 to 80: 24393, 3548, 19629.
    EXPECT_EQ(g.H.at(1, 0), 3);
    EXPECT_TRUE(Equal(g.T.at(1, 0), Point3D(-1, 1, 0)));
    // Cell (1, 1): 12623 mod 4 + 2.
    EXPECT_EQ(g.H.at(1, 1), 5);
    // 26 x 26 cells, three draws each.
    SetRandomState(1);
    for (int k = 0; k < 26 * 26 * 3; ++k) NextRandom();
    const std::uint32_t expected = RandomState();
    g.Generate(1);
    EXPECT_EQ(RandomState(), expected);
}

TEST(CoarseTerrain, RidgeRowsAndColumnsCarryTheTallHeights) {
    TerrainGrids g;
    g.Generate(12345);
    double tallest = 0;
    for (int i = 0; i < 26; ++i) {
        for (int j = 0; j < 26; ++j) {
            const double h = g.H.at(i, j);
            const bool ridge = i % 5 == 2 || j % 7 == 2;
            EXPECT_GE(h, 2);
            EXPECT_LE(h, ridge ? 38 : 5) << i << "," << j;
            EXPECT_EQ(h, std::floor(h));
            if (ridge) tallest = std::fmax(tallest, h);
            const Point3D& t = g.T.at(i, j);
            EXPECT_EQ(t.y, 1);
            EXPECT_TRUE(t.x >= -3 && t.x <= 2 && t.z >= -3 && t.z <= 2);
        }
    }
    EXPECT_GT(tallest, 30);
}

TEST(InterpolateTerrain, FineHeightsFromStateOne) {
    TerrainGrids g;
    g.Generate(1);
    // Cell corners carry the coarse heights (the later cell writes the shared border last).
    EXPECT_DOUBLE_EQ(g.V.at(0, 0).y, 3);
    EXPECT_DOUBLE_EQ(g.V.at(0, 8).y, 2);
    EXPECT_DOUBLE_EQ(g.V.at(0, 16).y, 10);
    EXPECT_DOUBLE_EQ(g.V.at(8, 0).y, 3);
    EXPECT_DOUBLE_EQ(g.V.at(8, 8).y, 5);
    // Row 0, halfway across cell (0, 0): R = Fit(3, 2, -1, -1) is the straight line 3 - u.
    EXPECT_DOUBLE_EQ(g.V.at(0, 4).y, 2.5);
    // Column 0, halfway down: P = Fit(3, 3, -2, 1): Kn = -1/8, K2 = 17/8, K1 = -2, K0 = 3 at t = 0.5.
    EXPECT_DOUBLE_EQ(g.V.at(4, 0).y, -0.125 / 1024 + 2.125 * 0.25 - 1 + 3);
    // Positions in the plane stay on the 2-unit lattice before the warp.
    EXPECT_TRUE(Equal(Point3D(g.V.at(200, 200).x, 0, g.V.at(200, 200).z), Point3D(400, 0, 400)));
}

TEST(InterpolateTerrain, FlatCoarseGridGivesAFlatTerrain) {
    TerrainGrids g;
    for (int i = 0; i < 26; ++i)
        for (int j = 0; j < 26; ++j) {
            g.H.at(i, j) = 7;
            g.T.at(i, j) = Point3D(0, 1, 0);
        }
    PlaceBaseGrid(g.V);
    InterpolateTerrain(g.H, g.T, g.V);
    WarpTerrain(g.V);
    Grid<Point3D> N(kTerrainSize, kTerrainSize);
    ComputeTerrainNormals(g.V, N);
    for (int i = 0; i < kTerrainSize; ++i) {
        for (int j = 0; j < kTerrainSize; ++j) {
            const Point3D& p = g.V.at(i, j);
            ASSERT_EQ(p.y, 7) << i << "," << j;
            const bool border = i == 0 || j == 0 || i == 200 || j == 200;
            const double dx = border ? 0 : 0.3 * 7 * std::sin(0.01 * i);
            const double dz = border ? 0 : 0.3 * 7 * std::sin(1 + 0.05 * j);
            ASSERT_EQ(p.x, 2.0 * i + dx) << i << "," << j;
            ASSERT_EQ(p.z, 2.0 * j + dz) << i << "," << j;
            const Point3D& n = N.at(i, j);
            ASSERT_EQ(n.x, 0);
            ASSERT_DOUBLE_EQ(n.y, 1);
            ASSERT_EQ(n.z, 0);
        }
    }
}

// A 3 x 3 vertex grid on the 2-unit lattice with the given heights, row by row.
void SmallGrid(Grid<Point3D>& V, const double heights[9]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) V.at(i, j) = Point3D(2.0 * i, heights[i * 3 + j], 2.0 * j);
}

TEST(ComputeTerrainNormals, CornersUseTheirOneTriangle) {
    Grid<Point3D> V(3, 3), N(3, 3);
    // V(1, 0) raised: corner (0, 0) sees only triangle (V(1,0), V(0,1), V(0,0)), which leans toward -x.
    // V(2, 1) raised: corner (2, 2) sees only (V(1,2), V(2,1), V(2,2)), which leans toward +z.
    const double heights[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    SmallGrid(V, heights);
    ComputeTerrainNormals(V, N);
    const double k = 1 / std::sqrt(5.0);
    EXPECT_NEAR(N.at(0, 0).x, -k, 1e-15);
    EXPECT_NEAR(N.at(0, 0).y, 2 * k, 1e-15);
    EXPECT_NEAR(N.at(0, 0).z, 0, 1e-15);
    EXPECT_NEAR(N.at(2, 2).x, 0, 1e-15);
    EXPECT_NEAR(N.at(2, 2).y, 2 * k, 1e-15);
    EXPECT_NEAR(N.at(2, 2).z, k, 1e-15);
}

TEST(ComputeTerrainNormals, InteriorVertexAveragesFourTriangles) {
    Grid<Point3D> V(3, 3), N(3, 3);
    // A ridge along row 1: the centre's four triangles lean two toward -x and two toward +x.
    const double heights[9] = {0, 0, 0, 2, 2, 2, 0, 0, 0};
    SmallGrid(V, heights);
    ComputeTerrainNormals(V, N);
    EXPECT_NEAR(N.at(1, 1).x, 0, 1e-15);
    EXPECT_NEAR(N.at(1, 1).y, 1, 1e-15);
    EXPECT_NEAR(N.at(1, 1).z, 0, 1e-15);
    // Edge vertex (0, 1) has triangles 1 and 2 only, both leaning toward -x by the same slope.
    const double k = 1 / std::sqrt(2.0);
    EXPECT_NEAR(N.at(0, 1).x, -k, 1e-15);
    EXPECT_NEAR(N.at(0, 1).y, k, 1e-15);
}

} // namespace
} // namespace game
