// Sphere sliding, segment queries and ground probes over the scene list, walked with the lists' own cursors.
#include "collision/collision.h"

#include <utility>

#include <algorithm>
#include <vector>

#include "collision/face_grid.h"
#include "math/intersect.h"
#include "scene/scene.h"

namespace game {

namespace {

// Contact normals one slide remembers; the tenth distinct one means the sphere is wedged.
constexpr int kMaxNormals = 10;
// Passes after which a slide gives up.
constexpr int kMaxPasses = 10;

// The per-call bookkeeping of one slide.
struct Slide {
    Point3D pos;
    Point3D& disp;
    double r;
    Point3D normals[kMaxNormals];
    int g = 0;          // stored normals, numbered 1 to g in order of arrival (index g - 1)
    int pass = 0;
    bool touched = false;
    bool clean = true;
    bool wedged = false;

    Slide(const Point3D& position, Point3D& displacement, double radius)
        : pos(position), disp(displacement), r(radius) {}

    Point3D Target() const {
        Point3D tg;
        return Add(tg, pos, disp);
    }

    bool IsStored(const Point3D& q) const {
        for (int k = 0; k < g; ++k)
            if (Equal(normals[k], q)) return true;
        return false;
    }

    // Slides along the crease with the first earlier normal that faces away from q; false when none does.
    bool SlideAlongCrease(const Point3D& q) {
        for (int k = 0; k < g - 1; ++k) {
            if (Dot(q, normals[k]) < 0) {
                ProjectOnCrease(disp, disp, q, normals[k]);
                g = 0;
                return true;
            }
        }
        return false;
    }

    // One contact with push q. Returns Walk::Stop when the walks must end (wedged, or a later pass).
    Walk HandleContact(const Point3D& q) {
        touched = true;
        const bool isNew = !IsStored(q);
        if (isNew) {
            ++g;
            if (g == kMaxNormals) {
                disp = Point3D();
                wedged = true;
                return Walk::Stop;
            }
            normals[g - 1] = q;
        }
        if (g <= 1 || !SlideAlongCrease(q)) RemoveComponent(disp, disp, q);
        if (!isNew) {
            // Met the same surface again: step 0.1 away from it so the sphere cannot stick.
            Point3D nudge;
            Divide(nudge, q, NonZero(Length(q)) * 10);
            Add(disp, disp, nudge);
        }
        clean = false;
        return pass > 0 ? Walk::Stop : Walk::Next;
    }

    // The walk's test on arriving at a scene: its box, grown by the radius, holds the target.
    bool Enters(const Mesh& scene) const {
        const Point3D tg = Target();
        return scene.containsPoint(tg.x, tg.y, tg.z, r) && scene.triangles.count > 0;
    }

    Walk VisitTriangle(const TRIANGLE& t, const TriangleSides* sides = nullptr) {
        Point3D q;
        if (!SphereTriangleContact(pos, Target(), t, r, pass == 0, q, sides)) return Walk::Next;
        return HandleContact(q);
    }

    Walk VisitScene(Mesh& scene) {
        if (!Enters(scene)) return Walk::Next;
        const bool stopped = scene.triangles.walk([&](TRIANGLE& t) { return VisitTriangle(t); });
        return stopped ? Walk::Stop : Walk::Next;
    }
};

// The grid when it was built over this very list, else null: the list is walked whole.
FaceGrid* GridFor(const ForwardList<Mesh*>& scenes) {
    FaceGrid& grid = WorldCollision().grid;
    return grid.Covers(scenes, WorldScene().sceneList.changes) ? &grid : nullptr;
}

// The contact test's own first check, on the face's copy of the centroid and radius: the same doubles, so the
// same answer, read from the grid's packed faces instead of the scene's list.
bool MayTouch(const Face& face, const Point3D& tg, double r) {
    return !(DistanceSq(face.centroid, tg) > Sqr(face.radius + r));
}

// One pass of a slide over the grid: the faces of the target's cell in walk order, each scene's box tested
// on arriving at its first face there, as the walk does on arriving at the scene. A contact moves the target,
// so after a face that changed disp the cell is looked up again and the pass goes on with the faces after it.
// A face left out would have failed the contact test's first check, as in the walk.
void SlidePassOverGrid(const FaceGrid& g, Slide& slide) {
    int next = 0;           // the first face not visited yet
    int scene = -1;         // the scene arrived at last, and whether its box let the target in
    bool entered = false;
    enum class Then { Go, Stop, LookAgain };
    auto visit = [&](int number) {
        const Face& face = g.FaceAt(number);
        next = number + 1;
        if (face.scene != scene) {
            scene = face.scene;
            entered = slide.Enters(*g.Scene(scene));
        }
        if (!entered || !MayTouch(face, slide.Target(), slide.r)) return Then::Go;
        const Point3D before = slide.disp;
        if (slide.VisitTriangle(*face.triangle, &g.SidesOf(number)) == Walk::Stop) return Then::Stop;
        const Point3D& now = slide.disp;
        return now.x == before.x && now.y == before.y && now.z == before.z ? Then::Go : Then::LookAgain;
    };
    for (;;) {
        const SlideEntry *begin = nullptr, *end = nullptr;
        Then then = Then::Go;
        const Point3D tg = slide.Target();
        if (g.SlideCandidates(tg, &begin, &end)) {
            // The cell's entries and the big faces, merged in walk order.
            const SlideEntry* it = std::lower_bound(
                begin, end, next, [](const SlideEntry& e, int number) { return e.number < number; });
            const std::vector<int>& big = g.BigSlideFaces();
            auto b = std::lower_bound(big.begin(), big.end(), next);
            while (then == Then::Go && (it != end || b != big.end())) {
                if (b != big.end() && (it == end || *b < it->number)) {
                    then = visit(*b++);
                } else if ((it++)->MayReach(tg)) {
                    then = visit(it[-1].number);
                }
            }
        } else {
            // Not a usable number: every face from here on, as the walk would.
            for (int number = next; number < g.FaceCount() && then == Then::Go; ++number) then = visit(number);
        }
        if (then != Then::LookAgain) return;
    }
}

// Box centre and half diagonal of a scene, for the segment's cheap rejection.
bool SegmentNearScene(const Mesh& scene, const Point3D& from, const Point3D& to) {
    Point3D m, diagonal;
    Scale(m, Add(m, scene.boundsMin, scene.boundsMax), 0.5);
    const double hd = Length(Sub(diagonal, scene.boundsMin, scene.boundsMax)) * 0.5;
    return PointSegmentDistance(m, from, to) < hd;
}

// The hits of one segment query. The walk of the list ends at the first hit in walk order, or with
// `nearest` keeps the nearest, the earliest in walk order among equally near ones. Over the grid the
// candidates come in no order, so each hit is weighed by its face number as well: the same one wins.
struct SegmentHits {
    Point3D from;
    bool nearest, wantNormal;
    bool found = false;
    Point3D best, bestNormal;
    double bestDist = 0;
    int bestNumber = 0;

    SegmentHits(const Point3D& start, bool wantNearest, bool normal)
        : from(start), nearest(wantNearest), wantNormal(normal) {}

    // One hit at h on t, the face numbered `number` in walk order.
    void Take(const Point3D& h, const TRIANGLE& t, int number) {
        const double d = nearest ? DistanceSq(from, h) : 0;
        const bool better = !found || (nearest ? d < bestDist || (d == bestDist && number < bestNumber)
                                               : number < bestNumber);
        if (!better) return;
        found = true;
        bestDist = d;
        bestNumber = number;
        best = h;
        if (wantNormal) bestNormal = t.normal;
    }

    void OverList(ForwardList<Mesh*>& scenes, const Point3D& to) {
        int number = 0;
        scenes.walk([&](Mesh* scene) {
            if (!SegmentNearScene(*scene, from, to)) {
                number += scene->triangles.count;
                return Walk::Next;
            }
            const bool stopped = scene->triangles.walk([&](TRIANGLE& t) {
                Point3D h;
                if (SegmentHitsTriangle(from, to, t, h)) Take(h, t, number);
                ++number;
                return found && !nearest ? Walk::Stop : Walk::Next;
            });
            return stopped ? Walk::Stop : Walk::Next;
        });
    }

    // The stretches of the grid from the segment's start. With `nearest` a stretch whose nearest point lies
    // beyond the best hit so far cannot give a nearer or equally near hit, and ends the query.
    void OverGrid(FaceGrid& g, const Point3D& to) {
        verdicts.Begin(g);
        Point3D seg;
        const double length = Length(Sub(seg, to, from));
        const std::vector<int>* candidates = nullptr;
        double fraction = 0;
        while (g.NextStretch(&candidates, &fraction)) {
            if (nearest && found && Sqr(fraction * length) > bestDist * (1 + 1e-9) + 1e-12) return;
            for (int number : *candidates) Test(g, number, to);
        }
    }

    void Test(const FaceGrid& g, int number, const Point3D& to) {
        // Without `nearest` a face after the earliest hit so far cannot change the answer.
        if (found && !nearest && number > bestNumber) return;
        const Face& face = g.FaceAt(number);
        if (!verdicts.Near(g, face.scene, from, to)) return;
        Point3D h;
        if (SegmentHitsTriangle(from, to, *face.triangle, h, &g.SidesOf(number))) Take(h, *face.triangle, number);
    }

    SceneVerdicts& verdicts = WorldCollision().verdicts;
};

} // namespace

void SceneVerdicts::Begin(const FaceGrid& g) {
    if (mark.size() != static_cast<size_t>(g.SceneCount()) || ++query == 0) {
        mark.assign(g.SceneCount(), 0);
        near.assign(g.SceneCount(), 0);
        query = 1;
    }
}

bool SceneVerdicts::Near(const FaceGrid& g, int scene, const Point3D& from, const Point3D& to) {
    if (mark[scene] != query) {
        mark[scene] = query;
        near[scene] = SegmentNearScene(*g.Scene(scene), from, to);
    }
    return near[scene];
}

bool SphereSlide(ForwardList<Mesh*>& scenes, Point3D pos, Point3D& disp, double r) {
    if (scenes.count == 0) return false;
    Slide slide(pos, disp, r);
    FaceGrid* g = r <= FaceGrid::kMaxRadius ? GridFor(scenes) : nullptr;
    for (;;) {
        slide.clean = true;
        if (g) {
            SlidePassOverGrid(*g, slide);
        } else {
            scenes.walk([&](Mesh* scene) { return slide.VisitScene(*scene); });
        }
        if (slide.wedged) return true;
        ++slide.pass;
        if (slide.pass > kMaxPasses) {
            disp = Point3D();
            return true;
        }
        if (slide.clean && slide.pass != 1) return slide.touched;
    }
}

bool SegmentQuery(ForwardList<Mesh*>& scenes, Point3D from, Point3D to, Point3D& hit, Point3D& normal, bool nearest,
                  bool wantNormal) {
    if (scenes.count == 0) return false;
    SegmentHits hits(from, nearest, wantNormal);
    FaceGrid* g = GridFor(scenes);
    if (g && g->BeginSegment(from, to)) {
        hits.OverGrid(*g, to);
    } else {
        hits.OverList(scenes, to);
    }
    if (hits.found) {
        hit = hits.best;
        if (nearest && wantNormal) normal = hits.bestNormal;
        return true;
    }
    hit = to;
    if (wantNormal) normal = Point3D();
    return false;
}

void BuildSceneIndex() {
    SceneList& scenes = WorldScene().sceneList;
    WorldCollision().grid.Build(scenes, scenes.changes);
}

void DropSceneIndex() {
    WorldCollision().grid.Clear();
}

// The index of the world this thread runs.
static thread_local CollisionState* boundCollision = nullptr;

CollisionState& WorldCollision() {
    return *boundCollision;
}
CollisionState* BindCollision(CollisionState* collision) {
    return std::exchange(boundCollision, collision);
}

ProbeResult GroundProbe(const Point3D& from, const Point3D& to) {
    ProbeResult probe;
    Point3D normal;
    SegmentQuery(WorldScene().sceneList, from, to, probe.point, normal, true, true);
    Divide(probe.normal, normal, NonZero(Length(normal)));
    return probe;
}

} // namespace game
