// The face grid: which triangles of the world each cell of the x-z plane could matter to, for slides and
// segments.
#include "collision/face_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "math/intersect.h"
#include "scene/scene.h"

namespace game {

namespace {

// The side of a cell in world units for slides and for segments, and the most cells along one axis (a
// far-flung world gets wider ones). Slide cells are scanned through their packed entries, so they can be
// larger and fewer.
constexpr double kSlideCell = 5.0;
constexpr double kSegmentCell = 2.5;
constexpr double kMostColumns = 512;
// Every face is entered a little wider than the queries' own tests need, in world units, so that rounding
// in the cell arithmetic can never leave out a face the walk would test; queries pad their ranges by half.
constexpr double kSlack = 0.05;
constexpr double kPad = kSlack / 2;
// A face whose area is wider than this on either axis (the arena's floor, ceiling and walls) goes in no cell:
// every query takes it. That keeps the cells few and their height ranges tight.
constexpr double kBigFace = 64;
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

bool IsBig(const double* area) { return area[2] - area[0] > kBigFace || area[3] - area[1] > kBigFace; }

} // namespace

int FaceGrid::Cells::ColumnX(double x) const { return Clamp((x - x0) / side, nx); }
int FaceGrid::Cells::ColumnZ(double z) const { return Clamp((z - z0) / side, nz); }

bool FaceGrid::Cells::CellOf(const Point3D& p, size_t* cell) const {
    const double cx = (p.x - x0) / side, cz = (p.z - z0) / side;
    if (!(cx >= 0 && cx < nx && cz >= 0 && cz < nz)) return false;
    *cell = static_cast<size_t>(std::floor(cx)) * nz + static_cast<size_t>(std::floor(cz));
    return true;
}

void FaceGrid::Clear() {
    list_ = nullptr;
    first_ = last_ = nullptr;
    count_ = 0;
    scenes_.clear();
    faces_.clear();
    sides_.reset();
    sidesReady_.clear();
    slideCells_ = Cells();
    slideEntries_.clear();
    bigSlideFaces_.clear();
    segmentCells_ = Cells();
    segmentEntries_.clear();
    bigSegmentFaces_.clear();
    candidates_.clear();
    taken_.clear();
}

bool FaceGrid::Covers(const ForwardList<Mesh*>& list, unsigned long changes) const {
    return list_ == &list && changes == changes_ && list.count == count_ && list.first == first_ &&
           list.last == last_ && count_ > 0;
}

// The face's height span rounded outwards to floats.
FaceGrid::Cells::Heights FaceGrid::OutwardHeights(const Face& f) {
    const float inf = std::numeric_limits<float>::infinity();
    return {std::nextafter(static_cast<float>(f.minY), -inf), std::nextafter(static_cast<float>(f.maxY), inf)};
}

template <class Entry, class MakeEntry>
void FaceGrid::Fill(Cells& cells, double side, AreaOf areaOf, std::vector<int>& big, std::vector<Entry>& entries,
                    MakeEntry makeEntry) {
    const size_t n = faces_.size();
    // The cells span every area of a face that goes in them; a big face goes in none.
    double extent[4] = {0, 0, 1, 1}, a[4];
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        areaOf(faces_[i], a);
        if (IsBig(a)) {
            big.push_back(static_cast<int>(i));
            continue;
        }
        for (int k = 0; k < 4; ++k) extent[k] = !any ? a[k] : k < 2 ? std::min(extent[k], a[k]) : std::max(extent[k], a[k]);
        any = true;
    }
    cells.x0 = extent[0];
    cells.z0 = extent[1];
    cells.side = std::max({side, (extent[2] - extent[0]) / kMostColumns, (extent[3] - extent[1]) / kMostColumns});
    cells.nx = static_cast<int>(std::floor((extent[2] - extent[0]) / cells.side)) + 1;
    cells.nz = static_cast<int>(std::floor((extent[3] - extent[1]) / cells.side)) + 1;
    // Each face's block of cells, worked out once for both passes below; a big face gets an empty block.
    spans_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        areaOf(faces_[i], a);
        spans_[i] = IsBig(a) ? CellSpan{0, -1, 0, -1}
                             : CellSpan{cells.ColumnX(a[0]), cells.ColumnX(a[2]), cells.ColumnZ(a[1]), cells.ColumnZ(a[3])};
    }
    auto forEachCell = [&](size_t i, auto body) {
        const CellSpan& span = spans_[i];
        for (int ix = span.ix0; ix <= span.ix1; ++ix)
            for (int iz = span.iz0; iz <= span.iz1; ++iz) body(ix * cells.nz + iz);
    };
    // Counted first, then filled in ascending order, so that every cell's list is ascending.
    std::vector<int>& at = cells.start;
    at.assign(static_cast<size_t>(cells.nx) * cells.nz + 1, 0);
    for (size_t i = 0; i < n; ++i) forEachCell(i, [&](int c) { ++at[c + 1]; });
    for (size_t c = 1; c < at.size(); ++c) at[c] += at[c - 1];
    entries.resize(at.back());
    const float inf = std::numeric_limits<float>::infinity();
    cells.heights.assign(at.size() - 1, Cells::Heights{inf, -inf});
    // Filling moves each cell's start on to its end; each end is the next cell's start, put back below.
    for (size_t i = 0; i < n; ++i) {
        const Cells::Heights h = faceHeights_[i];
        const Entry entry = makeEntry(static_cast<int>(i));
        forEachCell(i, [&](int c) {
            entries[at[c]++] = entry;
            cells.heights[c].low = std::min(cells.heights[c].low, h.low);
            cells.heights[c].high = std::max(cells.heights[c].high, h.high);
        });
    }
    for (size_t c = at.size() - 1; c > 0; --c) at[c] = at[c - 1];
    at[0] = 0;
}

void FaceGrid::Build(ForwardList<Mesh*>& list, unsigned long changes) {
    Clear();
    int triangles = 0;
    list.walk([&](Mesh* scene) { triangles += scene->triangles.count; });
    faces_.reserve(triangles);
    list.walk([this](Mesh* scene) {
        const int position = static_cast<int>(scenes_.size());
        scenes_.push_back(scene);
        scene->triangles.walk([&](TRIANGLE& t) { faces_.push_back(MakeFace(t, position)); });
    });
    if (faces_.empty() || !std::all_of(faces_.begin(), faces_.end(), [](const Face& f) { return Placeable(f); }))
        return Clear();
    sides_.reset(new SidesSlot[faces_.size()]);
    sidesReady_.assign(faces_.size(), 0);
    faceHeights_.resize(faces_.size());
    for (size_t i = 0; i < faces_.size(); ++i) faceHeights_[i] = OutwardHeights(faces_[i]);
    // A face's entry is the same in every cell it lies in: made once, then copied into each.
    Fill(slideCells_, kSlideCell, SlideArea, bigSlideFaces_, slideEntries_,
         [this](int number) { return MakeSlideEntry(faces_[number], number); });
    Fill(segmentCells_, kSegmentCell, SegmentArea, bigSegmentFaces_, segmentEntries_, [this](int number) {
        const Cells::Heights& h = faceHeights_[number];
        return SegmentEntry{h.low, h.high, number};
    });
    taken_.assign(faces_.size(), 0);
    query_ = 0;
    changes_ = changes;
    list_ = &list;
    first_ = list.first;
    last_ = list.last;
    count_ = list.count;
}

const TriangleSides& FaceGrid::SidesOf(int number) const {
    void* slot = sides_[number].bytes;
    if (!sidesReady_[number]) {
        new (slot) TriangleSides(MakeTriangleSides(*faces_[number].triangle));
        sidesReady_[number] = 1;
    }
    return *std::launder(static_cast<TriangleSides*>(slot));
}

bool FaceGrid::SlideCandidates(const Point3D& tg, const SlideEntry** begin, const SlideEntry** end) const {
    if (!Near(tg)) return false;
    // Outside the cells no face but a big one can be reached.
    size_t c = 0;
    const bool inCell = slideCells_.CellOf(tg, &c);
    *begin = inCell ? slideEntries_.data() + slideCells_.start[c] : nullptr;
    *end = inCell ? slideEntries_.data() + slideCells_.start[c + 1] : nullptr;
    return true;
}

void FaceGrid::GatherCell(int cell, double ylo, double yhi) {
    const Cells::Heights& h = segmentCells_.heights[cell];
    if (h.high < ylo || h.low > yhi) return;
    for (int k = segmentCells_.start[cell]; k < segmentCells_.start[cell + 1]; ++k) {
        const SegmentEntry& e = segmentEntries_[k];
        const int number = e.number;
        // A face wholly above or below the segment's stretch over this column cannot be entered there.
        if (e.high < ylo || e.low > yhi || taken_[number] == query_) continue;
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
    const Cells& cells = segmentCells_;
    Segment& g = segment_;
    g.pad = kPad / cells.side;
    g.fx = (from.x - cells.x0) / cells.side;
    g.fz = (from.z - cells.z0) / cells.side;
    g.tx = (to.x - cells.x0) / cells.side;
    g.tz = (to.z - cells.z0) / cells.side;
    g.fy = from.y;
    g.ty = to.y;
    g.across = std::fabs(g.tx - g.fx) > 1e-9;
    const double lo = std::min(g.fx, g.tx) - g.pad, hi = std::max(g.fx, g.tx) + g.pad;
    const bool onCells = hi >= 0 && lo < cells.nx;
    // Columns in the order the segment meets them, so that each starts no nearer than the one before.
    g.step = g.tx >= g.fx ? 1 : -1;
    g.column = g.step > 0 ? Clamp(lo, cells.nx) : Clamp(hi, cells.nx);
    g.end = onCells ? (g.step > 0 ? Clamp(hi, cells.nx) : Clamp(lo, cells.nx)) + g.step : g.column;
    g.bigFacesGiven = false;
    return true;
}

bool FaceGrid::NextStretch(const std::vector<int>** candidates, double* fraction) {
    const Cells& cells = segmentCells_;
    Segment& g = segment_;
    candidates_.clear();
    *candidates = &candidates_;
    *fraction = 0;
    if (!g.bigFacesGiven) {
        g.bigFacesGiven = true;
        candidates_ = bigSegmentFaces_;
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
        if (zhi < 0 || zlo >= cells.nz) continue;
        const double ya = g.fy + (g.ty - g.fy) * t0, yb = g.fy + (g.ty - g.fy) * t1;
        const double ylo = std::min(ya, yb) - kPad, yhi = std::max(ya, yb) + kPad;
        for (int iz = Clamp(zlo, cells.nz), zend = Clamp(zhi, cells.nz); iz <= zend; ++iz)
            GatherCell(ix * cells.nz + iz, ylo, yhi);
        *fraction = t0;
        g.column += g.step;
        return true;
    }
    return false;
}

} // namespace game
