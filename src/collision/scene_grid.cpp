// The scene grid: which scenes each column of the x-z plane could matter to, for slides and segments.
#include "collision/scene_grid.h"

#include <algorithm>
#include <cmath>

#include "math/intersect.h"
#include "scene/scene.h"

namespace game {

namespace {

// The side of a column in world units, and the most columns along one axis (a far-flung world gets wider ones).
constexpr double kColumn = 10.0;
constexpr double kMostColumns = 256;
// Every box is entered a little wider than the queries' own tests need, in world units, so that rounding in
// the column arithmetic can never leave out a scene the walk would visit.
constexpr double kSlack = 0.5;

bool Finite(const Point3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A rectangle of the x-z plane.
struct Area {
    double x0, z0, x1, z1;
};

// Where a sphere of radius up to kMaxRadius may be tested against the scene: its box grown by that radius.
Area SlideArea(const CScene& s) {
    const double grow = SceneGrid::kMaxRadius + kSlack;
    return {s.boundsMin.x - grow, s.boundsMin.z - grow, s.boundsMax.x + grow, s.boundsMax.z + grow};
}

// Where a segment may come nearer the box centre than the half diagonal: the square around that ball.
Area SegmentArea(const CScene& s) {
    Point3D m, diagonal;
    Scale(m, Add(m, s.boundsMin, s.boundsMax), 0.5);
    const double reach = Length(Sub(diagonal, s.boundsMin, s.boundsMax)) * 0.5 + kSlack;
    return {m.x - reach, m.z - reach, m.x + reach, m.z + reach};
}

bool Finite(const Area& a) {
    return std::isfinite(a.x0) && std::isfinite(a.z0) && std::isfinite(a.x1) && std::isfinite(a.z1);
}

int Clamp(double column, int columns) {
    return static_cast<int>(std::floor(std::min(std::max(column, 0.0), columns - 1.0)));
}

} // namespace

void SceneGrid::Clear() {
    list_ = nullptr;
    first_ = last_ = nullptr;
    count_ = 0;
    scenes_.clear();
    all_.clear();
    slideColumns_.clear();
    segmentColumns_.clear();
    candidates_.clear();
    taken_.clear();
    nx_ = nz_ = 0;
}

bool SceneGrid::Covers(const st<CScene*>& list, unsigned long changes) const {
    return list_ == &list && changes == changes_ && list.count == count_ && list.first == first_ &&
           list.last == last_ && count_ > 0;
}

int SceneGrid::ColumnX(double x) const { return Clamp((x - x0_) / column_, nx_); }
int SceneGrid::ColumnZ(double z) const { return Clamp((z - z0_) / column_, nz_); }

void SceneGrid::AddBox(std::vector<std::vector<int>>& columns, int position, double x0, double z0, double x1,
                       double z1) {
    const int ix1 = ColumnX(x1), iz0 = ColumnZ(z0), iz1 = ColumnZ(z1);
    for (int ix = ColumnX(x0); ix <= ix1; ++ix)
        for (int iz = iz0; iz <= iz1; ++iz) columns[ix * nz_ + iz].push_back(position);
}

void SceneGrid::Build(st<CScene*>& list, unsigned long changes) {
    Clear();
    changes_ = changes;
    list.walk([this](CScene* scene) { scenes_.push_back(scene); });
    list_ = &list;
    first_ = list.first;
    last_ = list.last;
    count_ = list.count;
    // The grid spans every finite area; a scene without triangles is never tested and stays out.
    Area extent{0, 0, 1, 1};
    bool any = false;
    for (CScene* scene : scenes_) {
        if (scene->triangles.count == 0) continue;
        for (const Area& a : {SlideArea(*scene), SegmentArea(*scene)}) {
            if (!Finite(a)) continue;
            extent = any ? Area{std::min(extent.x0, a.x0), std::min(extent.z0, a.z0), std::max(extent.x1, a.x1),
                                std::max(extent.z1, a.z1)}
                         : a;
            any = true;
        }
    }
    x0_ = extent.x0;
    z0_ = extent.z0;
    column_ = std::max({kColumn, (extent.x1 - extent.x0) / kMostColumns, (extent.z1 - extent.z0) / kMostColumns});
    nx_ = static_cast<int>(std::floor((extent.x1 - extent.x0) / column_)) + 1;
    nz_ = static_cast<int>(std::floor((extent.z1 - extent.z0) / column_)) + 1;
    slideColumns_.assign(static_cast<size_t>(nx_) * nz_, {});
    segmentColumns_.assign(static_cast<size_t>(nx_) * nz_, {});
    for (int position = 0; position < count_; ++position) {
        all_.push_back(position);
        const CScene& scene = *scenes_[position];
        if (scene.triangles.count == 0) continue;
        const Area slide = SlideArea(scene), segment = SegmentArea(scene);
        // A box that is not finite goes everywhere: the queries' own tests decide.
        const Area everywhere{x0_, z0_, extent.x1, extent.z1};
        const Area& s = Finite(slide) ? slide : everywhere;
        const Area& g = Finite(segment) ? segment : everywhere;
        AddBox(slideColumns_, position, s.x0, s.z0, s.x1, s.z1);
        AddBox(segmentColumns_, position, g.x0, g.z0, g.x1, g.z1);
    }
    taken_.assign(scenes_.size(), 0);
    query_ = 0;
}

const std::vector<int>& SceneGrid::SlideCandidates(const Point3D& tg) const {
    const double cx = (tg.x - x0_) / column_, cz = (tg.z - z0_) / column_;
    // Off the grid (or not a number): every scene, and the queries' own tests decide.
    if (!(cx >= 0 && cx < nx_ && cz >= 0 && cz < nz_)) return all_;
    return slideColumns_[static_cast<size_t>(std::floor(cx)) * nz_ + static_cast<size_t>(std::floor(cz))];
}

void SceneGrid::GatherColumn(int ix, int iz0, int iz1) {
    for (int iz = iz0; iz <= iz1; ++iz) {
        for (int position : segmentColumns_[ix * nz_ + iz]) {
            if (taken_[position] == query_) continue;
            taken_[position] = query_;
            candidates_.push_back(position);
        }
    }
}

const std::vector<int>& SceneGrid::SegmentCandidates(const Point3D& from, const Point3D& to) {
    if (!Finite(from) || !Finite(to)) return all_;
    candidates_.clear();
    if (++query_ == 0) {
        std::fill(taken_.begin(), taken_.end(), 0);
        query_ = 1;
    }
    // The segment in column units; each column it crosses (padded) gives the rows it spans there.
    const double pad = kSlack / column_ * 0.5;
    const double fx = (from.x - x0_) / column_, fz = (from.z - z0_) / column_;
    const double tx = (to.x - x0_) / column_, tz = (to.z - z0_) / column_;
    const double lo = std::min(fx, tx) - pad, hi = std::max(fx, tx) + pad;
    if (hi < 0 || lo >= nx_) return candidates_;
    const bool acrossColumns = std::fabs(tx - fx) > 1e-9;
    for (int ix = Clamp(lo, nx_), last = Clamp(hi, nx_); ix <= last; ++ix) {
        double t0 = 0, t1 = 1;
        if (acrossColumns) {
            t0 = (ix - pad - fx) / (tx - fx);
            t1 = (ix + 1 + pad - fx) / (tx - fx);
            if (t0 > t1) std::swap(t0, t1);
            t0 = std::max(t0, 0.0);
            t1 = std::min(t1, 1.0);
            if (t0 > t1) continue;
        }
        const double za = fz + (tz - fz) * t0, zb = fz + (tz - fz) * t1;
        const double zlo = std::min(za, zb) - pad, zhi = std::max(za, zb) + pad;
        if (zhi < 0 || zlo >= nz_) continue;
        GatherColumn(ix, Clamp(zlo, nz_), Clamp(zhi, nz_));
    }
    std::sort(candidates_.begin(), candidates_.end());
    return candidates_;
}

} // namespace game
