// The random heightfield: coarse heights and tilts refined into a 201 x 201 vertex grid, cut into chunks.
#pragma once

#include <vector>

#include "math/point3d.h"

namespace game {

// A rectangular array of terrain data. Any index pair outside the grid reads and writes element (0, 0).
template <typename T>
class Grid {
public:
    int rows = 0;
    int cols = 0;

    // A count of 0 or less becomes 1. Elements are value-initialised (Point3D (0, 0, 0), double 0).
    Grid(int rowCount, int colCount)
        : rows(rowCount > 0 ? rowCount : 1), cols(colCount > 0 ? colCount : 1), cells(rows) {
        for (auto& row : cells) row.assign(cols, T());
    }
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;
    ~Grid() {
        cells.clear();
        rows = 0;
        cols = 0;
    }

    T& at(int i, int j) { return Inside(i, j) ? cells[i][j] : cells[0][0]; }
    const T& at(int i, int j) const { return Inside(i, j) ? cells[i][j] : cells[0][0]; }

private:
    bool Inside(int i, int j) const { return i >= 0 && i < rows && j >= 0 && j < cols; }
    std::vector<std::vector<T>> cells; // one allocation per row: element addresses never move
};

// f(t) = Kn t^n + K2 t^2 + K1 t + K0, the curve that joins two heights with given end slopes.
struct EdgeCurve {
    double Kn = 0, K2 = 0, K1 = 0, K0 = 0;

    // f(0) = h0, f(1) = h1, f'(0) = s0, f'(1) = s1; n = 2 has no solution and keeps the old curve.
    void Fit(double h0, double h1, double s0, double s1, int n);
    double Eval(double t, int n) const;
};

constexpr int kTerrainSize = 201;     // vertices along each side, 2 world units apart
constexpr int kTerrainChunks = 20;    // chunk scenes along each side

// The vertex normals of a terrain, one per vertex: the terrain's triangles point into them, so they live as
// long as the world they were built for.
struct TerrainNormals {
    Grid<Point3D> normals{kTerrainSize, kTerrainSize};
};

// The whole terrain: random coarse grid, refinement, warp, normals (into `normals`) and 400 chunk scenes.
void BuildTerrain(TerrainNormals& normals);

// Draws the coarse heights H and tilts T from the shared generator, row by row.
void DrawCoarseTerrain(Grid<double>& H, Grid<Point3D>& T);
// V(i, j) = (2i, 0, 2j) everywhere.
void PlaceBaseGrid(Grid<Point3D>& V);
// Fills the heights of V from the coarse heights and tilts.
void InterpolateTerrain(const Grid<double>& H, const Grid<Point3D>& T, Grid<Point3D>& V);
// Pushes interior vertices sideways in proportion to their height; the border stays put.
void WarpTerrain(Grid<Point3D>& V);
// Smooth upward vertex normals from the up to four triangles around each vertex.
void ComputeTerrainNormals(const Grid<Point3D>& V, Grid<Point3D>& N);
// Cuts V into n x m chunk scenes of (a / n) x (b / m) smooth quads each, appended to the scene list.
void AddTerrainScenes(const Grid<Point3D>& V, Grid<Point3D>& N, int a, int b, int n, int m, bool smooth);

} // namespace game
