// The grid over the static world's triangles that lets the scene queries skip every triangle they could
// never touch.
#pragma once

#include <memory>
#include <vector>

#include "containers/list.h"
#include "math/intersect.h"
#include "math/point3d.h"
#include "math/triangle.h"

namespace game {

class Mesh;

// One triangle of the world, numbered in walk order: scene by scene in list order, then triangle by
// triangle in each scene's order. The numbers of one scene's triangles are consecutive.
struct Face {
    const TRIANGLE* triangle;
    Point3D centroid; // exactly the centroid the contact test computes
    double radius;    // the triangle's own bounding radius
    double minY, maxY;
    int scene;        // the scene's position in the list
};

// A face as a slide cell lists it: a rough ball in floats, grown so that it holds every target a sphere up to
// FaceGrid::kMaxRadius could touch the face from. Read first, it passes over most faces of a cell without a
// look at the faces themselves.
struct SlideEntry {
    float x, y, z, reach;
    int number;

    bool MayReach(const Point3D& tg) const {
        const double dx = x - tg.x, dy = y - tg.y, dz = z - tg.z, d = reach;
        return dx * dx + dy * dy + dz * dz <= d * d;
    }
};

// Cells of the x-z plane, each listing (ascending) the faces that a query inside it could reach. A query
// visits only its cells' faces, in walk order, and runs the very same tests on each as the walk of the whole
// list: a face left out is one whose test would have failed, so every answer, tie and first hit is the
// walk's. The world must not change once the grid is built.
class FaceGrid {
public:
    // Spheres up to this radius (the player's and the monsters') use the grid; larger ones walk the whole list.
    static constexpr double kMaxRadius = 1.0;

    // changes: the list's count of rebuilds (SceneList::changes), told again to Covers. A world with a
    // coordinate that is not finite or lies far out gets no grid: the queries walk the list.
    void Build(ForwardList<Mesh*>& list, unsigned long changes);
    void Clear();
    // True when the grid was built over this list as it is now.
    bool Covers(const ForwardList<Mesh*>& list, unsigned long changes) const;

    int FaceCount() const { return static_cast<int>(faces_.size()); }
    const Face& FaceAt(int number) const { return faces_[number]; }
    // The face's side planes, worked out the first time a query asks: most faces are never tested, and the
    // start of the game does not wait for them.
    const TriangleSides& SidesOf(int number) const;
    Mesh* Scene(int position) const { return scenes_[position]; }
    int SceneCount() const { return static_cast<int>(scenes_.size()); }

    // The faces a sphere with its target at tg (radius up to kMaxRadius) may touch, each list ascending by
    // number: the cell's entries [*begin, *end) and the big faces (too wide for cells, in every cell). False
    // when tg is not a usable number: then every face must be visited.
    bool SlideCandidates(const Point3D& tg, const SlideEntry** begin, const SlideEntry** end) const;
    const std::vector<int>& BigSlideFaces() const { return bigSlideFaces_; }

    // A segment query walks the grid a stretch at a time from the segment's start. BeginSegment is false when
    // an end is not a usable number: then the whole list must be walked.
    bool BeginSegment(const Point3D& from, const Point3D& to);
    // The faces of the next stretch that the segment may enter, each face once a query and in no particular
    // order, and the least fraction of the segment (0 at from, 1 at to) where a face first given here can be
    // entered: it never falls from one stretch to the next. False when the segment has no stretch left.
    bool NextStretch(const std::vector<int>** candidates, double* fraction);

private:
    // Square cells over the part of the x-z plane that the faces of one kind of query cover.
    struct Cells {
        double x0 = 0, z0 = 0, side = 1;
        int nx = 0, nz = 0;
        std::vector<int> start;         // cell c's faces are at start[c] .. start[c + 1]
        // The heights cell c's faces span, rounded outwards to floats: one small read to pass over a cell.
        struct Heights {
            float low, high;
        };
        std::vector<Heights> heights;

        int ColumnX(double x) const;
        int ColumnZ(double z) const;
        // The cell p lies in; false when it lies outside them all.
        bool CellOf(const Point3D& p, size_t* cell) const;
    };
    // Where a query of one kind may need the face: x0, z0, x1, z1.
    using AreaOf = void (*)(const Face& face, double* area);
    // Lays out cells of about `side` over the faces' areas and puts makeEntry(face number) in each cell its
    // area covers: entries holds every cell's list in turn, each ascending by number. Faces too big for cells
    // go in `big` instead, ascending.
    template <class Entry, class MakeEntry>
    void Fill(Cells& cells, double side, AreaOf areaOf, std::vector<int>& big, std::vector<Entry>& entries,
              MakeEntry makeEntry);
    // The columns and rows of cells one face goes in, inclusive; empty for a big face.
    struct CellSpan {
        int ix0, ix1, iz0, iz1;
    };
    void GatherCell(int cell, double ylo, double yhi);
    static Cells::Heights OutwardHeights(const Face& f);

    const ForwardList<Mesh*>* list_ = nullptr;
    const ForwardNode<Mesh*>* first_ = nullptr;
    const ForwardNode<Mesh*>* last_ = nullptr;
    int count_ = 0;
    unsigned long changes_ = 0;
    std::vector<Mesh*> scenes_; // every scene, in list order
    std::vector<Face> faces_;     // every triangle, in walk order
    // Storage for every face's side planes, left untouched (so no memory is taken up) until first asked for.
    struct SidesSlot {
        alignas(TriangleSides) unsigned char bytes[sizeof(TriangleSides)];
    };
    mutable std::unique_ptr<SidesSlot[]> sides_;
    mutable std::vector<char> sidesReady_;
    Cells slideCells_;
    std::vector<SlideEntry> slideEntries_;
    std::vector<int> bigSlideFaces_;
    Cells segmentCells_;
    // A face as a segment cell lists it: its height span rounded outwards to floats, read without a look at
    // the face.
    struct SegmentEntry {
        float low, high;
        int number;
    };
    std::vector<SegmentEntry> segmentEntries_;
    std::vector<int> bigSegmentFaces_; // given by the first stretch of every segment query
    // The segment query under way, in cell units.
    struct Segment {
        double fx = 0, fz = 0, tx = 0, tz = 0, fy = 0, ty = 0, pad = 0;
        bool across = false;
        int column = 0, end = 0, step = 1;
        bool bigFacesGiven = false;
    };
    Segment segment_;
    // Scratch of Build, per face: its cells and its height span. Kept between builds so that a rebuilt world
    // does not allocate them again.
    std::vector<CellSpan> spans_;
    std::vector<Cells::Heights> faceHeights_;
    // Scratch of one segment query: the candidates and the mark of the query that last took each face.
    std::vector<int> candidates_;
    std::vector<unsigned> taken_;
    unsigned query_ = 0;
};

} // namespace game
