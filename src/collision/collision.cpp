// Sphere sliding, segment queries and ground probes over the scene list, walked with the lists' own cursors.
#include "collision/collision.h"

#include <algorithm>
#include <vector>

#include "collision/scene_grid.h"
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
    int result = 1;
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
        result = 0;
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

    Walk VisitScene(CScene& scene) {
        const Point3D tg = Target();
        if (!scene.containsPoint(tg.x, tg.y, tg.z, r) || scene.triangles.count == 0) return Walk::Next;
        const bool facesOnly = pass == 0;
        const bool stopped = scene.triangles.walk([&](TRIANGLE& t) {
            Point3D q;
            if (!SphereTriangleContact(pos, Target(), t, r, facesOnly, q)) return Walk::Next;
            return HandleContact(q);
        });
        return stopped ? Walk::Stop : Walk::Next;
    }
};

SceneGrid grid;

// The grid when it was built over this very list, else null: the list is walked whole.
SceneGrid* GridFor(const st<CScene*>& scenes) { return grid.Covers(scenes, sceneList.changes) ? &grid : nullptr; }

// One pass of a slide over the grid: the scenes of the target's column in list order. A contact moves the
// target, so after each scene that changed disp the column is looked up again and the pass goes on with
// the scenes after it there. A scene left out would have failed its box test, as in the walk.
void SlidePassOverGrid(const SceneGrid& g, Slide& slide) {
    int next = 0; // the first list position not visited yet
    for (;;) {
        const std::vector<int>& column = g.SlideCandidates(slide.Target());
        auto it = std::lower_bound(column.begin(), column.end(), next);
        for (; it != column.end(); ++it) {
            const Point3D before = slide.disp;
            if (slide.VisitScene(*g.Scene(*it)) == Walk::Stop) return;
            next = *it + 1;
            const Point3D& now = slide.disp;
            if (!(now.x == before.x && now.y == before.y && now.z == before.z)) break;
        }
        if (it == column.end()) return;
    }
}

// Box centre and half diagonal of a scene, for the segment's cheap rejection.
bool SegmentNearScene(const CScene& scene, const Point3D& from, const Point3D& to) {
    Point3D m, diagonal;
    Scale(m, Add(m, scene.boundsMin, scene.boundsMax), 0.5);
    const double hd = Length(Sub(diagonal, scene.boundsMin, scene.boundsMax)) * 0.5;
    return PointSegmentDistance(m, from, to) < hd;
}

} // namespace

int SphereSlide(st<CScene*>& scenes, Point3D pos, Point3D& disp, double r) {
    if (scenes.count == 0) return 1;
    Slide slide(pos, disp, r);
    SceneGrid* g = r <= SceneGrid::kMaxRadius ? GridFor(scenes) : nullptr;
    for (;;) {
        slide.clean = true;
        if (g) {
            SlidePassOverGrid(*g, slide);
        } else {
            scenes.walk([&](CScene* scene) { return slide.VisitScene(*scene); });
        }
        if (slide.wedged) return 0;
        ++slide.pass;
        if (slide.pass > kMaxPasses) {
            disp = Point3D();
            return 0;
        }
        if (slide.clean && slide.pass != 1) return slide.result;
    }
}

int SegmentQuery(st<CScene*>& scenes, Point3D from, Point3D to, Point3D& hit, Point3D& normal, bool nearest,
                 bool wantNormal) {
    if (scenes.count == 0) return 1;
    bool found = false;
    Point3D best, bestNormal;
    double bestDist = 0;
    // Without `nearest` the first hit in list order ends the query, with hit holding it.
    auto visit = [&](CScene* scene) {
        if (!SegmentNearScene(*scene, from, to) || scene->triangles.count == 0) return Walk::Next;
        const bool stopped = scene->triangles.walk([&](TRIANGLE& t) {
            if (!SegmentHitsTriangle(from, to, t, hit)) return Walk::Next;
            if (!nearest) return Walk::Stop;
            const double d = DistanceSq(from, hit);
            if (!found || d < bestDist) {
                found = true;
                bestDist = d;
                best = hit;
                if (wantNormal) bestNormal = t.normal;
            }
            return Walk::Next;
        });
        return stopped ? Walk::Stop : Walk::Next;
    };
    bool firstHit = false;
    if (SceneGrid* g = GridFor(scenes)) {
        // The scenes whose ball the segment may pass through, in list order; the rest fail the test above.
        for (int position : g->SegmentCandidates(from, to)) {
            if (visit(g->Scene(position)) == Walk::Stop) {
                firstHit = true;
                break;
            }
        }
    } else {
        firstHit = scenes.walk(visit);
    }
    if (firstHit) return 0;
    if (nearest) hit = best;
    if (!found) hit = to;
    if (wantNormal) normal = bestNormal;
    return found ? 0 : 1;
}

void BuildSceneIndex() { grid.Build(sceneList, sceneList.changes); }

void DropSceneIndex() { grid.Clear(); }

ProbeResult GroundProbe(const Point3D& from, const Point3D& to) {
    ProbeResult probe;
    Point3D normal;
    SegmentQuery(sceneList, from, to, probe.point, normal, true, true);
    Divide(probe.normal, normal, NonZero(Length(normal)));
    return probe;
}

} // namespace game
