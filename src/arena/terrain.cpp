// Terrain generation: coarse random grid, curve refinement, sideways warp, vertex normals, chunk scenes.
#include "arena/terrain.h"

#include "math/game_math.h"
#include "math/random.h"
#include "scene/builders.h"
#include "scene/scene.h"
#include "scene/texture_slots.h"

namespace game {

namespace {

// High enough that the t^n term stays near zero for most of an edge (0.5^10 is about 0.001) and
// bends the curve mainly near its far end. Fit and Eval must be given the same degree.
constexpr int kCurveDegree = 10;

// Slopes of a tilt vector along the two grid directions.
double SlopeAlongI(const Point3D& tilt) { return -tilt.x / tilt.y; }
// The sign is not flipped here, unlike SlopeAlongI; InterpolateCell negates the blended result.
double ZOverY(const Point3D& tilt) { return tilt.z / tilt.y; }

// Unit upward normal of the triangle (a, b, c) of a terrain surface, subtracted into sum.
void SubtractUnitFaceNormal(Point3D& sum, const Point3D& a, const Point3D& b, const Point3D& c) {
    Point3D n;
    FaceNormal(n, a, b, c);
    // Scaled to length 1 first, so a large or steep triangle weighs no more than a small one.
    Divide(n, n, Length(n));
    Sub(sum, sum, n);
}

// Refines one coarse cell (ci, cj) into the fine rows and columns it spans.
void InterpolateCell(const Grid<double>& H, const Grid<Point3D>& T, Grid<Point3D>& V, int ci, int cj, int s,
                     int s2) {
    // P and Q run along i on the cell's two sides; for each fine row, R joins them along j.
    EdgeCurve P, Q, R;
    P.Fit(H.at(ci, cj), H.at(ci + 1, cj), SlopeAlongI(T.at(ci, cj)), SlopeAlongI(T.at(ci + 1, cj)), kCurveDegree);
    Q.Fit(H.at(ci, cj + 1), H.at(ci + 1, cj + 1), SlopeAlongI(T.at(ci, cj + 1)), SlopeAlongI(T.at(ci + 1, cj + 1)),
          kCurveDegree);
    // Both ends are included, so neighbouring cells write their shared row twice, at t = 1 and t =
    // 0, from the same coarse corners; that keeps the surface joined.
    for (int fi = ci * s; fi <= (ci + 1) * s; ++fi) {
        const double t = static_cast<double>(fi - ci * s) / s;
        const double c0 = -((1 - t) * ZOverY(T.at(ci, cj)) + t * ZOverY(T.at(ci + 1, cj)));
        const double c1 = -((1 - t) * ZOverY(T.at(ci, cj + 1)) + t * ZOverY(T.at(ci + 1, cj + 1)));
        R.Fit(P.Eval(t, kCurveDegree), Q.Eval(t, kCurveDegree), c0, c1, kCurveDegree);
        for (int fj = cj * s2; fj <= (cj + 1) * s2; ++fj) {
            const double u = static_cast<double>(fj - cj * s2) / s2;
            // The bounds test matters because Grid sends outside indices to (0, 0), so the last
            // cells would overwrite that corner. The spacing of 2 must match PlaceBaseGrid.
            if (fi < V.rows && fj >= 0 && fj < V.cols) V.at(fi, fj) = Point3D(2.0 * fi, R.Eval(u, kCurveDegree), 2.0 * fj);
        }
    }
}

} // namespace

void EdgeCurve::Fit(double h0, double h1, double s0, double s1, int n) {
    // Both divisions below would be by zero.
    if (n == 2) return;
    // With n = 10, h0 = 2, h1 = 4, s0 = 1, s1 = 0: Kn = -3 / 8 = -0.375 and K2 = -11 / -8 = 1.375,
    // so f(1) = -0.375 + 1.375 + 1 + 2 = 4.
    Kn = (2 * (h0 - h1) + s0 + s1) / (n - 2);
    K2 = ((n - 1) * s0 + n * (h0 - h1) + s1) / (2 - n);
    K1 = s0;
    K0 = h0;
}

double EdgeCurve::Eval(double t, int n) const { return Kn * IntPow(t, n) + K2 * t * t + K1 * t + K0; }

void DrawCoarseTerrain(Grid<double>& H, Grid<Point3D>& T) {
    for (int i = 0; i < H.rows; ++i) {
        for (int j = 0; j < H.cols; ++j) {
            // Every fifth row and seventh column is a ridge that may rise far above the rest.
            const bool ridge = i % 5 == 2 || j % 7 == 2;
            H.at(i, j) = NextRandom() % (ridge ? 37 : 4) + 2;
            // Separate statements fix the order of the draws; as arguments of one call their order
            // would be unspecified.
            const int a = NextRandom() % 6 - 3;
            const int b = NextRandom() % 6 - 3;
            T.at(i, j) = Point3D(a, 1, b);
        }
    }
}

void PlaceBaseGrid(Grid<Point3D>& V) {
    for (int i = 0; i < V.rows; ++i)
        for (int j = 0; j < V.cols; ++j) V.at(i, j) = Point3D(2.0 * i, 0, 2.0 * j);
}

void InterpolateTerrain(const Grid<double>& H, const Grid<Point3D>& T, Grid<Point3D>& V) {
    // The + 1 makes the coarse cells cover the whole fine grid: 201 / 26 + 1 = 8, and 26 * 8 =
    // 208. The last cells read neighbours outside H and T, but only their t = 0 or u = 0 edge lies
    // in V, where those values have no weight.
    const int s = V.rows / H.rows + 1;
    const int s2 = V.cols / H.cols + 1;
    for (int ci = 0; ci < H.rows; ++ci)
        for (int cj = 0; cj < H.cols; ++cj) InterpolateCell(H, T, V, ci, cj, s, s2);
}

void WarpTerrain(Grid<Point3D>& V) {
    for (int i = 1; i < V.rows - 1; ++i) {
        for (int j = 1; j < V.cols - 1; ++j) {
            Point3D& p = V.at(i, j);
            // A vertex at height 10 can shift by up to 3 units, more than the grid spacing, so x
            // and z can no longer be worked out from the indices.
            p.x += 0.3 * p.y * Sin(0.01 * i);
            p.z += 0.3 * p.y * Sin(1 + 0.05 * j);
        }
    }
}

void ComputeTerrainNormals(const Grid<Point3D>& V, Grid<Point3D>& N) {
    for (int i = 0; i < N.rows; ++i) {
        for (int j = 0; j < N.cols; ++j) {
            Point3D sum;
            // The four triangles go round the vertex in one winding, so their normals add up
            // instead of cancelling. Inner vertices get four, edges two and corners one.
            if (i < V.rows - 1 && j > 0) SubtractUnitFaceNormal(sum, V.at(i, j - 1), V.at(i + 1, j), V.at(i, j));
            if (i < V.rows - 1 && j < V.cols - 1)
                SubtractUnitFaceNormal(sum, V.at(i + 1, j), V.at(i, j + 1), V.at(i, j));
            if (i > 0 && j < V.cols - 1) SubtractUnitFaceNormal(sum, V.at(i, j + 1), V.at(i - 1, j), V.at(i, j));
            if (i > 0 && j > 0) SubtractUnitFaceNormal(sum, V.at(i - 1, j), V.at(i, j - 1), V.at(i, j));
            Divide(N.at(i, j), sum, Length(sum));
        }
    }
}

void AddTerrainScenes(const Grid<Point3D>& V, Grid<Point3D>& N, int a, int b, int n, int m, bool smooth) {
    for (int ci = 0; ci < n; ++ci) {
        for (int cj = 0; cj < m; ++cj) {
            addScene(smooth);
            // The scene addScene has just appended.
            Mesh& scene = *WorldScene().sceneList.last->data;
            for (int r = 0; r < a / n; ++r) {
                for (int q = 0; q < b / m; ++q) {
                    // With a = 200 and n = 20, chunk 3 starts at row 30. Since a quad also reads
                    // row i + 1, a may be at most V.rows - 1, and b likewise.
                    const int i = ci * a / n + r;
                    const int j = cj * b / m + q;
                    if (i < 0 || i >= V.rows || j < 0 || j >= V.cols) continue;
                    addSmoothQuad(scene, V.at(i, j + 1), V.at(i, j), V.at(i + 1, j), V.at(i + 1, j + 1),
                                  &N.at(i, j + 1), &N.at(i, j), &N.at(i + 1, j), &N.at(i + 1, j + 1),
                                  WorldScene().currentTexture);
                }
            }
        }
    }
}

void BuildTerrain(TerrainNormals& terrainNormals) {
    SceneState& scene = WorldScene();
    Grid<Point3D> V(kTerrainSize, kTerrainSize);
    Grid<double> H(V.rows / 8 + 1, V.cols / 8 + 1);
    Grid<Point3D> T(V.rows / 8 + 1, V.cols / 8 + 1);
    DrawCoarseTerrain(H, T);
    PlaceBaseGrid(V);
    InterpolateTerrain(H, T, V);
    scene.textureScale = 1.0;
    scene.currentTexture = scene.textures[kSlotGround];
    scene.textureMode = 1;
    // Warping needs the final heights, and the normals need the warped positions, so these steps
    // cannot be swapped.
    WarpTerrain(V);
    ComputeTerrainNormals(V, terrainNormals.normals);
    AddTerrainScenes(V, terrainNormals.normals, kTerrainSize - 1, kTerrainSize - 1, kTerrainChunks,
                     kTerrainChunks, true);
}

} // namespace game
