// The grid over the static world that lets the scene queries skip scenes they could never touch.
#pragma once

#include <vector>

#include "containers/list.h"
#include "math/point3d.h"

namespace game {

class CScene;

// Columns of the x-z plane, each listing (in list order) the scenes that a query inside it could reach.
// A query visits only its columns' scenes, in list order, and runs the very same tests on each as the walk
// of the whole list: a scene left out is one the walk's own rejection would have skipped, so every answer,
// tie and first hit is the walk's. The world must not change once the grid is built.
class SceneGrid {
public:
    // Spheres up to this radius use the grid; larger ones walk the whole list.
    static constexpr double kMaxRadius = 2.0;

    // changes: the list's count of rebuilds (SceneList::changes), told again to Covers.
    void Build(st<CScene*>& list, unsigned long changes);
    void Clear();
    // True when the grid was built over this list as it is now.
    bool Covers(const st<CScene*>& list, unsigned long changes) const;

    // The list positions a sphere with its target at tg (radius up to kMaxRadius) may touch, ascending:
    // the scenes whose box grown by kMaxRadius reaches tg's column, or every scene when tg is off the grid.
    const std::vector<int>& SlideCandidates(const Point3D& tg) const;
    // The list positions whose bounding ball the segment may pass through, ascending.
    const std::vector<int>& SegmentCandidates(const Point3D& from, const Point3D& to);

    CScene* Scene(int position) const { return scenes_[position]; }
    int Columns() const { return nx_ * nz_; }

private:
    int ColumnX(double x) const;
    int ColumnZ(double z) const;
    void AddBox(std::vector<std::vector<int>>& columns, int position, double x0, double z0, double x1, double z1);
    void GatherColumn(int ix, int iz0, int iz1);

    const st<CScene*>* list_ = nullptr;
    const el<CScene*>* first_ = nullptr;
    const el<CScene*>* last_ = nullptr;
    int count_ = 0;
    unsigned long changes_ = 0;
    std::vector<CScene*> scenes_; // every scene, in list order
    std::vector<int> all_;        // 0 .. count - 1
    double x0_ = 0, z0_ = 0;      // the grid's lower corner
    double column_ = 1;           // the side of a column
    int nx_ = 0, nz_ = 0;
    std::vector<std::vector<int>> slideColumns_;
    std::vector<std::vector<int>> segmentColumns_;
    // Scratch of one segment query: the candidates and the mark of the query that last took each scene.
    std::vector<int> candidates_;
    std::vector<unsigned> taken_;
    unsigned query_ = 0;
};

} // namespace game
