// The face grid: which triangles of the world each cell of the x-z plane could matter to, for slides and
// segments.
#include "collision/face_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "math/intersect.h"
#include "scene/scene.h"

namespace game {

namespace {

// The side of a cell in world units, and the most cells along one axis (a far-flung world gets wider ones).
constexpr double kColumn = 2.5;
constexpr double kMostColumns = 512;
// Every face is entered a little wider than the queries' own tests need, in world units, so that rounding
// in the cell arithmetic can never leave out a face the walk would test; queries pad their ranges by half.
constexpr double kSlack = 0.05;
constexpr double kPad = kSlack / 2;
// A face whose box spans more cells than this (the arena's floor and ceiling) is not entered in the segment
// cells: every segment query takes it, which keeps the cells' height ranges tight.
constexpr double kBigFaceCells = 1024;
// Queries with a coordinate beyond this walk the list: far out, rounding could outgrow the slack.
constexpr double kFar = 1e6;

bool Finite(const Point3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

Face MakeFace(const TRIANGLE& t, int scene) {
    Face face{&t, Centroid(t), t.radius, t.vertex[0].y, t.vertex[0].y, scene};
    for (const Point3D& v : t.vertex) {
        face.minY = std::min(face.minY, v.y);
        face.maxY = std::max(face.maxY, v.y);
    }
    return face;
}

bool Near(const Point3D& p) {
    return Finite(p) && std::fabs(p.x) <= kFar && std::fabs(p.y) <= kFar && std::fabs(p.z) <= kFar;
}

// Finite and not far out, so that the cell arithmetic stays well inside the slack.
bool Placeable(const Face& f) {
    const TRIANGLE& t = *f.triangle;
    return Near(t.vertex[0]) && Near(t.vertex[1]) && Near(t.vertex[2]) && Finite(t.normal) && Near(f.centroid) &&
           std::isfinite(f.radius) && f.radius <= kFar;
}

// Where a sphere of radius up to kMaxRadius may pass the contact test's first check against the face: the
// square around its bounding ball grown by that radius. x0, z0, x1, z1.
void SlideArea(const Face& f, double* area) {
    const double reach = f.radius + FaceGrid::kMaxRadius + kSlack;
    area[0] = f.centroid.x - reach;
    area[1] = f.centroid.z - reach;
    area[2] = f.centroid.x + reach;
    area[3] = f.centroid.z + reach;
}

// Where a segment may enter the face: its own box.
void SegmentArea(const Face& f, double* area) {
    const Point3D* v = f.triangle->vertex;
    area[0] = std::min({v[0].x, v[1].x, v[2].x}) - kSlack;
    area[1] = std::min({v[0].z, v[1].z, v[2].z}) - kSlack;
    area[2] = std::max({v[0].x, v[1].x, v[2].x}) + kSlack;
    area[3] = std::max({v[0].z, v[1].z, v[2].z}) + kSlack;
}

// The face's rough ball: the centroid rounded to floats, and a reach grown beyond the exact test's by more
// than that rounding can move it.
SlideEntry MakeSlideEntry(const Face& f, int number) {
    const Point3D& c = f.centroid;
    const double rounding = 1e-6 * std::max({std::fabs(c.x), std::fabs(c.y), std::fabs(c.z), 1.0});
    const double reach = f.radius + FaceGrid::kMaxRadius + kSlack + rounding;
    return {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z),
            std::nextafter(static_cast<float>(reach), std::numeric_limits<float>::infinity()), number};
}

int Clamp(double column, int columns) {
    return static_cast<int>(std::floor(std::min(std::max(column, 0.0), columns - 1.0)));
}

} // namespace

void FaceGrid::Clear() {
    list_ = nullptr;
    first_ = last_ = nullptr;
    count_ = 0;
    scenes_.clear();
    faces_.clear();
    sides_.clear();
    bigFaces_.clear();
    slideCells_ = Cells();
    slideEntries_.clear();
    segmentCells_ = Cells();
    candidates_.clear();
    taken_.clear();
    nx_ = nz_ = 0;
}

bool FaceGrid::Covers(const st<CScene*>& list, unsigned long changes) const {
    return list_ == &list && changes == changes_ && list.count == count_ && list.first == first_ &&
           list.last == last_ && count_ > 0;
}

int FaceGrid::ColumnX(double x) const { return Clamp((x - x0_) / column_, nx_); }
int FaceGrid::ColumnZ(double z) const { return Clamp((z - z0_) / column_, nz_); }

// Lists every face in the cells its area covers (an area with x0 > x1 stays out); faces go in ascending, so
// every cell's list is ascending.
void FaceGrid::Fill(Cells& cells, const std::vector<double>& areas) {
    const size_t n = faces_.size();
    std::vector<int> counts(static_cast<size_t>(nx_) * nz_ + 1, 0);
    auto forEachCell = [&](size_t i, auto body) {
        const double* a = &areas[4 * i];
        const int ix1 = ColumnX(a[2]), iz0 = ColumnZ(a[1]), iz1 = ColumnZ(a[3]);
        for (int ix = ColumnX(a[0]); ix <= ix1; ++ix)
            for (int iz = iz0; iz <= iz1; ++iz) body(ix * nz_ + iz);
    };
    for (size_t i = 0; i < n; ++i)
        if (areas[4 * i] <= areas[4 * i + 2]) forEachCell(i, [&](int c) { ++counts[c + 1]; });
    for (size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
    cells.start = counts;
    cells.faces.resize(counts.back());
    cells.minY.assign(counts.size() - 1, std::numeric_limits<double>::infinity());
    cells.maxY.assign(counts.size() - 1, -std::numeric_limits<double>::infinity());
    for (size_t i = 0; i < n; ++i) {
        if (areas[4 * i] > areas[4 * i + 2]) continue;
        forEachCell(i, [&](int c) {
            cells.faces[counts[c]++] = static_cast<int>(i);
            cells.minY[c] = std::min(cells.minY[c], faces_[i].minY);
            cells.maxY[c] = std::max(cells.maxY[c], faces_[i].maxY);
        });
    }
}

void FaceGrid::Build(st<CScene*>& list, unsigned long changes) {
    Clear();
    list.walk([this](CScene* scene) {
        const int position = static_cast<int>(scenes_.size());
        scenes_.push_back(scene);
        scene->triangles.walk([&](TRIANGLE& t) { faces_.push_back(MakeFace(t, position)); });
    });
    if (faces_.empty() || !std::all_of(faces_.begin(), faces_.end(), [](const Face& f) { return Placeable(f); }))
        return Clear();
    sides_.reserve(faces_.size());
    for (const Face& face : faces_) sides_.push_back(MakeTriangleSides(*face.triangle));
    std::vector<double> slide(4 * faces_.size()), segment(4 * faces_.size());
    SlideArea(faces_[0], &slide[0]);
    // The grid spans every face's areas.
    double extent[4] = {slide[0], slide[1], slide[2], slide[3]};
    for (size_t i = 0; i < faces_.size(); ++i) {
        SlideArea(faces_[i], &slide[4 * i]);
        SegmentArea(faces_[i], &segment[4 * i]);
        for (const double* a : {&slide[4 * i], &segment[4 * i]}) {
            extent[0] = std::min(extent[0], a[0]);
            extent[1] = std::min(extent[1], a[1]);
            extent[2] = std::max(extent[2], a[2]);
            extent[3] = std::max(extent[3], a[3]);
        }
    }
    x0_ = extent[0];
    z0_ = extent[1];
    column_ = std::max({kColumn, (extent[2] - extent[0]) / kMostColumns, (extent[3] - extent[1]) / kMostColumns});
    nx_ = static_cast<int>(std::floor((extent[2] - extent[0]) / column_)) + 1;
    nz_ = static_cast<int>(std::floor((extent[3] - extent[1]) / column_)) + 1;
    for (size_t i = 0; i < faces_.size(); ++i) {
        double* a = &segment[4 * i];
        const double cells = (ColumnX(a[2]) - ColumnX(a[0]) + 1.0) * (ColumnZ(a[3]) - ColumnZ(a[1]) + 1.0);
        if (cells <= kBigFaceCells) continue;
        bigFaces_.push_back(static_cast<int>(i));
        a[0] = 1;
        a[2] = 0;
    }
    Fill(slideCells_, slide);
    Fill(segmentCells_, segment);
    slideEntries_.reserve(slideCells_.faces.size());
    for (int number : slideCells_.faces) slideEntries_.push_back(MakeSlideEntry(faces_[number], number));
    taken_.assign(faces_.size(), 0);
    query_ = 0;
    changes_ = changes;
    list_ = &list;
    first_ = list.first;
    last_ = list.last;
    count_ = list.count;
}

bool FaceGrid::SlideCandidates(const Point3D& tg, const SlideEntry** begin, const SlideEntry** end) const {
    const double cx = (tg.x - x0_) / column_, cz = (tg.z - z0_) / column_;
    // Off the grid (or not a number): the caller visits every face, and the tests decide.
    if (!(cx >= 0 && cx < nx_ && cz >= 0 && cz < nz_) || !Near(tg)) return false;
    const size_t c = static_cast<size_t>(std::floor(cx)) * nz_ + static_cast<size_t>(std::floor(cz));
    *begin = slideEntries_.data() + slideCells_.start[c];
    *end = slideEntries_.data() + slideCells_.start[c + 1];
    return true;
}

void FaceGrid::GatherCell(int cell, double ylo, double yhi) {
    if (segmentCells_.maxY[cell] < ylo || segmentCells_.minY[cell] > yhi) return;
    for (int k = segmentCells_.start[cell]; k < segmentCells_.start[cell + 1]; ++k) {
        const int number = segmentCells_.faces[k];
        const Face& face = faces_[number];
        // A face wholly above or below the segment's stretch over this column cannot be entered there.
        if (face.maxY < ylo || face.minY > yhi || taken_[number] == query_) continue;
        taken_[number] = query_;
        candidates_.push_back(number);
    }
}

bool FaceGrid::BeginSegment(const Point3D& from, const Point3D& to) {
    if (!Near(from) || !Near(to)) return false;
    if (++query_ == 0) {
        std::fill(taken_.begin(), taken_.end(), 0u);
        query_ = 1;
    }
    // The segment in cell units; every range is padded by a little so that rounding never loses a cell.
    Segment& g = segment_;
    g.pad = kPad / column_;
    g.fx = (from.x - x0_) / column_;
    g.fz = (from.z - z0_) / column_;
    g.tx = (to.x - x0_) / column_;
    g.tz = (to.z - z0_) / column_;
    g.fy = from.y;
    g.ty = to.y;
    g.across = std::fabs(g.tx - g.fx) > 1e-9;
    const double lo = std::min(g.fx, g.tx) - g.pad, hi = std::max(g.fx, g.tx) + g.pad;
    const bool onGrid = hi >= 0 && lo < nx_;
    // Columns in the order the segment meets them, so that each starts no nearer than the one before.
    g.step = g.tx >= g.fx ? 1 : -1;
    g.column = g.step > 0 ? Clamp(lo, nx_) : Clamp(hi, nx_);
    g.end = onGrid ? (g.step > 0 ? Clamp(hi, nx_) : Clamp(lo, nx_)) + g.step : g.column;
    g.bigFacesGiven = false;
    return true;
}

bool FaceGrid::NextStretch(const std::vector<int>** candidates, double* fraction) {
    Segment& g = segment_;
    candidates_.clear();
    *candidates = &candidates_;
    *fraction = 0;
    if (!g.bigFacesGiven) {
        g.bigFacesGiven = true;
        candidates_ = bigFaces_;
        return true;
    }
    for (; g.column != g.end; g.column += g.step) {
        const int ix = g.column;
        double t0 = 0, t1 = 1;
        if (g.across) {
            t0 = (ix - g.pad - g.fx) / (g.tx - g.fx);
            t1 = (ix + 1 + g.pad - g.fx) / (g.tx - g.fx);
            if (t0 > t1) std::swap(t0, t1);
            t0 = std::max(t0, 0.0);
            t1 = std::min(t1, 1.0);
            if (t0 > t1) continue;
        }
        const double za = g.fz + (g.tz - g.fz) * t0, zb = g.fz + (g.tz - g.fz) * t1;
        const double zlo = std::min(za, zb) - g.pad, zhi = std::max(za, zb) + g.pad;
        if (zhi < 0 || zlo >= nz_) continue;
        const double ya = g.fy + (g.ty - g.fy) * t0, yb = g.fy + (g.ty - g.fy) * t1;
        const double ylo = std::min(ya, yb) - kPad, yhi = std::max(ya, yb) + kPad;
        for (int iz = Clamp(zlo, nz_), zend = Clamp(zhi, nz_); iz <= zend; ++iz) GatherCell(ix * nz_ + iz, ylo, yhi);
        *fraction = t0;
        g.column += g.step;
        return true;
    }
    return false;
}

} // namespace game
