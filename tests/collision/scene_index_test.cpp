// The face grid against the plain walk of the whole scene list: thousands of random queries on real arenas
// must give exactly the same answers, bit for bit, ties and first hits included.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "collision/collision.h"
#include "math/intersect.h"
#include "scene/scene.h"
#include "support/world.h"

namespace game {
namespace {

// ---- The reference: the queries as plain walks of the whole list, scene by scene, triangle by triangle.

bool ReferenceSlide(ForwardList<Mesh*>& scenes, Point3D pos, Point3D& disp, double r) {
    if (scenes.count == 0) return false;
    Point3D normals[10];
    int g = 0;
    bool touched = false;
    bool wedged = false;
    for (int pass = 0;; ++pass) {
        bool clean = true;
        scenes.walk([&](Mesh* scene) {
            Point3D tg;
            Add(tg, pos, disp);
            if (!scene->containsPoint(tg.x, tg.y, tg.z, r) || scene->triangles.count == 0) return Walk::Next;
            const bool stopped = scene->triangles.walk([&](TRIANGLE& t) {
                Point3D q, target;
                if (!SphereTriangleContact(pos, Add(target, pos, disp), t, r, pass == 0, q)) return Walk::Next;
                touched = true;
                bool isNew = true;
                for (int k = 0; k < g; ++k) isNew = isNew && !Equal(normals[k], q);
                if (isNew) {
                    if (++g == 10) {
                        disp = Point3D();
                        wedged = true;
                        return Walk::Stop;
                    }
                    normals[g - 1] = q;
                }
                bool creased = false;
                for (int k = 0; g > 1 && k < g - 1 && !creased; ++k) {
                    if (Dot(q, normals[k]) < 0) {
                        ProjectOnCrease(disp, disp, q, normals[k]);
                        g = 0;
                        creased = true;
                    }
                }
                if (!creased) RemoveComponent(disp, disp, q);
                if (!isNew) {
                    Point3D nudge;
                    Add(disp, disp, Divide(nudge, q, NonZero(Length(q)) * 10));
                }
                clean = false;
                return pass > 0 ? Walk::Stop : Walk::Next;
            });
            return stopped ? Walk::Stop : Walk::Next;
        });
        if (wedged) return true;
        if (pass + 1 > 10) {
            disp = Point3D();
            return true;
        }
        if (clean && pass + 1 != 1) return touched;
    }
}

bool ReferenceSegment(ForwardList<Mesh*>& scenes, Point3D from, Point3D to, Point3D& hit, Point3D& normal, bool nearest,
                     bool wantNormal) {
    if (scenes.count == 0) return false;
    bool found = false;
    Point3D best, bestNormal;
    double bestDist = 0;
    const bool firstHit = scenes.walk([&](Mesh* scene) {
        Point3D m, diagonal;
        Scale(m, Add(m, scene->boundsMin, scene->boundsMax), 0.5);
        const double hd = Length(Sub(diagonal, scene->boundsMin, scene->boundsMax)) * 0.5;
        if (!(PointSegmentDistance(m, from, to) < hd) || scene->triangles.count == 0) return Walk::Next;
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
    });
    if (firstHit) return true;
    if (nearest) hit = best;
    if (!found) hit = to;
    if (wantNormal) normal = bestNormal;
    return found;
}

bool SameBits(const Point3D& a, const Point3D& b) {
    return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof a.z) == 0;
}

std::string Text(const Point3D& p) {
    char text[160];
    std::snprintf(text, sizeof text, "(%.17g, %.17g, %.17g)", p.x, p.y, p.z);
    return text;
}

// ---- Random queries over a real arena: anywhere, at surfaces, on box corners and edges, on column lines.

class Queries {
public:
  explicit Queries(unsigned seed) : random_(seed) {
      WorldScene().sceneList.walk([this](Mesh* s) { Keep(s); });
  }

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    // Eighths are exact in binary, so sums with them land exactly on box faces and column lines.
    double Eighths(double lo, double hi) { return std::floor(Uniform(lo, hi) * 8) / 8; }

    Point3D Anywhere() { return Point3D(Uniform(-40, 440), Uniform(-20, 120), Uniform(-40, 440)); }

    const Mesh& SomeScene() { return *scenes_[Below(static_cast<int>(scenes_.size()))]; }

    const TRIANGLE& SomeTriangle() {
        const Mesh& s = SomeScene();
        int k = Below(s.triangles.count);
        const ForwardNode<TRIANGLE>* node = s.triangles.first;
        while (k-- > 0) node = node->next;
        return node->data;
    }

    // A corner, an edge middle or the centre of a triangle of the world.
    Point3D OnSurface(const TRIANGLE& t) {
        const Point3D& a = t.vertex[Below(3)];
        const Point3D& b = t.vertex[Below(3)];
        switch (Below(3)) {
        case 0: return a;
        case 1: return Point3D((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
        default:
            return Point3D((t.vertex[0].x + t.vertex[1].x + t.vertex[2].x) / 3,
                           (t.vertex[0].y + t.vertex[1].y + t.vertex[2].y) / 3,
                           (t.vertex[0].z + t.vertex[1].z + t.vertex[2].z) / 3);
        }
    }

    // A corner of a scene's box, grown by margin; or a point on one of its edges.
    Point3D BoxCorner(const Mesh& s, double margin, bool onEdge) {
        Point3D p(Below(2) ? s.boundsMin.x - margin : s.boundsMax.x + margin,
                  Below(2) ? s.boundsMin.y - margin : s.boundsMax.y + margin,
                  Below(2) ? s.boundsMin.z - margin : s.boundsMax.z + margin);
        if (onEdge) {
            const double u = Uniform(0, 1);
            double* axis[3] = {&p.x, &p.y, &p.z};
            const int k = Below(3);
            const double lo = (k == 0 ? s.boundsMin.x : k == 1 ? s.boundsMin.y : s.boundsMin.z) - margin;
            const double hi = (k == 0 ? s.boundsMax.x : k == 1 ? s.boundsMax.y : s.boundsMax.z) + margin;
            *axis[k] = lo + (hi - lo) * u;
        }
        return p;
    }

    // A random unit vector.
    Point3D Direction() {
        Point3D d(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        const double n = Length(d);
        return n > 1e-3 ? Point3D(d.x / n, d.y / n, d.z / n) : Point3D(0, 1, 0);
    }

    // Whole multiples of 10 and 20: the terrain's chunk lines and any column line of a grid.
    Point3D OnLines() { return Point3D(10.0 * Below(45) - 20, Eighths(-5, 110), 10.0 * Below(45) - 20); }

private:
    void Keep(Mesh* s) {
        if (s->triangles.count > 0) scenes_.push_back(s);
    }
    std::mt19937 random_;
    std::vector<const Mesh*> scenes_;
};

class SceneIndex : public testing::TestWithParam<unsigned> {
protected:
    static void TearDownTestSuite() {
        DropSceneIndex();
        WorldScene().sceneList.deleteAll();
    }
    void SetUp() override {
        testsupport::BuildArenaOfStart(GetParam());
        BuildSceneIndex();
    }

    // One slide both ways; the inputs are kept for the message.
    void ExpectSameSlide(const Point3D& pos, const Point3D& disp, double r) {
        Point3D byGrid = disp, byWalk = disp;
        const bool gridResult = SphereSlide(WorldScene().sceneList, pos, byGrid, r);
        const bool walkResult = ReferenceSlide(WorldScene().sceneList, pos, byWalk, r);
        if (walkResult) ++touched_;
        if (gridResult == walkResult && SameBits(byGrid, byWalk)) return;
        ADD_FAILURE() << "slide from " << Text(pos) << " by " << Text(disp) << " r " << r << ": grid " << gridResult
                      << " " << Text(byGrid) << ", walk " << walkResult << " " << Text(byWalk);
    }

    void ExpectSameSegment(const Point3D& from, const Point3D& to) {
        for (int flags = 0; flags < 4; ++flags) {
            const bool nearest = flags & 1, wantNormal = flags & 2;
            // Outputs the queries leave unwritten keep these marks, on both sides alike.
            Point3D gridHit(-7, -7, -7), gridNormal(-9, -9, -9), walkHit = gridHit, walkNormal = gridNormal;
            const bool gridResult =
                SegmentQuery(WorldScene().sceneList, from, to, gridHit, gridNormal, nearest, wantNormal);
            const bool walkResult =
                ReferenceSegment(WorldScene().sceneList, from, to, walkHit, walkNormal, nearest, wantNormal);
            if (walkResult) ++hits_;
            if (gridResult == walkResult && SameBits(gridHit, walkHit) && SameBits(gridNormal, walkNormal)) continue;
            ADD_FAILURE() << "segment " << Text(from) << " to " << Text(to) << " nearest " << nearest << " normal "
                          << wantNormal << ": grid " << gridResult << " " << Text(gridHit) << " " << Text(gridNormal)
                          << ", walk " << walkResult << " " << Text(walkHit) << " " << Text(walkNormal);
        }
    }

    int touched_ = 0, hits_ = 0;
};

TEST_P(SceneIndex, SlidesMatchTheWalk) {
    Queries q(GetParam() + 11);
    const double radii[] = {1.0, 1.0, 0.2, 0.5, 2.0, 2.5};
    for (int i = 0; i < 1500; ++i) {
        const double r = radii[q.Below(6)];
        const Point3D disp(q.Eighths(-1.5, 1.5), q.Eighths(-1.5, 1.5), q.Eighths(-1.5, 1.5));
        switch (i % 6) {
        case 0: ExpectSameSlide(q.Anywhere(), disp, r); break;
        case 5: { // the target exactly as far from a triangle's centroid as the contact test still lets in
            const TRIANGLE& t = q.SomeTriangle();
            const Point3D c = Centroid(t), u = q.Direction();
            const double reach = t.radius + r;
            const Point3D tg(c.x + reach * u.x, c.y + reach * u.y, c.z + reach * u.z);
            ExpectSameSlide(Point3D(tg.x - disp.x, tg.y - disp.y, tg.z - disp.z), disp, r);
            break;
        }
        case 1: { // at a surface, within reach of it or just out, moving into it or along it
            const TRIANGLE& t = q.SomeTriangle();
            const Point3D p = q.OnSurface(t);
            const double away = r * (0.5 + 0.25 * q.Below(5));
            ExpectSameSlide(Point3D(p.x + away * t.normal.x, p.y + away * t.normal.y, p.z + away * t.normal.z),
                            disp, r);
            break;
        }
        case 2: { // the target exactly on a corner or an edge of a scene's box grown by the radius
            const Point3D tg = q.BoxCorner(q.SomeScene(), r, q.Below(2));
            ExpectSameSlide(Point3D(tg.x - disp.x, tg.y - disp.y, tg.z - disp.z), disp, r);
            break;
        }
        case 3: { // the target on the chunk lines
            const Point3D tg = q.OnLines();
            ExpectSameSlide(Point3D(tg.x - disp.x, tg.y - disp.y, tg.z - disp.z), disp, r);
            break;
        }
        default: { // standing on the ground and walking, as the player and the walkers do
            const ProbeResult g = GroundProbe(Point3D(q.Uniform(0, 400), 100, q.Uniform(0, 400)),
                                              Point3D(q.Uniform(0, 400), -1, q.Uniform(0, 400)));
            const Point3D pos(g.point.x + g.normal.x, g.point.y + g.normal.y, g.point.z + g.normal.z);
            ExpectSameSlide(pos, Point3D(disp.x * 0.3, -0.04, disp.z * 0.3), 1.0);
        }
        }
    }
    EXPECT_GT(touched_, 300) << "the slides meet the world often";
}

TEST_P(SceneIndex, SegmentsMatchTheWalk) {
    Queries q(GetParam() + 23);
    for (int i = 0; i < 1500; ++i) {
        switch (i % 6) {
        case 0: ExpectSameSegment(q.Anywhere(), q.Anywhere()); break;
        case 1: { // a line of sight: up to 60 units
            const Point3D from = q.Anywhere();
            ExpectSameSegment(from, Point3D(from.x + q.Uniform(-35, 35), from.y + q.Uniform(-35, 35),
                                            from.z + q.Uniform(-35, 35)));
            break;
        }
        case 2: { // a ground probe straight down through the chunk lines, where chunks meet
            const Point3D p = q.OnLines();
            ExpectSameSegment(Point3D(p.x, 100, p.z), Point3D(p.x, -1, p.z));
            break;
        }
        case 3: { // through a surface's corner, edge or centre, from either side
            const TRIANGLE& t = q.SomeTriangle();
            const Point3D p = q.OnSurface(t);
            const double s = q.Below(2) ? 3 : -3;
            ExpectSameSegment(Point3D(p.x + s * t.normal.x, p.y + s * t.normal.y, p.z + s * t.normal.z),
                              Point3D(p.x - s * t.normal.x, p.y - s * t.normal.y, p.z - s * t.normal.z));
            break;
        }
        case 4: { // ends on the corners and edges of scene boxes
            const Mesh& s = q.SomeScene();
            ExpectSameSegment(q.BoxCorner(s, 0, q.Below(2)), q.BoxCorner(q.Below(2) ? s : q.SomeScene(), 0, true));
            break;
        }
        default: { // from outside the arena in, or along its walls, or no length at all
            const Point3D from(q.Below(2) ? -60 : 460, q.Uniform(-10, 110), q.Uniform(-60, 460));
            ExpectSameSegment(from, q.Below(5) ? q.Anywhere() : from);
        }
        }
    }
    EXPECT_GT(hits_, 1000) << "the queries meet the world often";
}

// The queries the grid answers a stretch at a time: long probes dropping across the arena as the waves
// place their monsters, segments grazing a surface along its plane, and nearest hits with surfaces behind.
TEST_P(SceneIndex, LongAndGrazingSegmentsMatchTheWalk) {
    Queries q(GetParam() + 37);
    for (int i = 0; i < 900; ++i) {
        switch (i % 3) {
        case 0: ExpectSameSegment(Point3D(q.Uniform(0, 400), 150, q.Uniform(0, 400)),
                                  Point3D(q.Uniform(0, 400), -1, q.Uniform(0, 400)));
            break;
        case 1: { // along a triangle's plane, a hair in front of it or behind, across its edges
            const TRIANGLE& t = q.SomeTriangle();
            const Point3D p = q.OnSurface(t), n = t.normal;
            Point3D along = Cross(n, q.Direction());
            const double len = Length(along);
            if (len < 1e-6) break;
            const double off = q.Below(3) == 0 ? 0 : (q.Below(2) ? 1e-9 : -1e-9), s = q.Uniform(0.5, 8) / len;
            ExpectSameSegment(Point3D(p.x - s * along.x + off * n.x, p.y - s * along.y + off * n.y,
                                      p.z - s * along.z + off * n.z),
                              Point3D(p.x + s * along.x - off * n.x, p.y + s * along.y - off * n.y,
                                      p.z + s * along.z - off * n.z));
            break;
        }
        default: { // down through everything under a point: rocks, platforms and the ground beneath
            const Mesh& s = q.SomeScene();
            const Point3D top(q.Uniform(s.boundsMin.x, s.boundsMax.x), 99, q.Uniform(s.boundsMin.z, s.boundsMax.z));
            ExpectSameSegment(top, Point3D(top.x + q.Uniform(-3, 3), -1, top.z + q.Uniform(-3, 3)));
        }
        }
    }
    EXPECT_GT(hits_, 1000) << "the queries meet the world often";
}

INSTANTIATE_TEST_SUITE_P(Arenas, SceneIndex, testing::Values(0u, 7u, 4321u));

// The grid belongs to the world it was built over: after the world is built again the queries walk the list.
TEST(SceneIndexLifetime, RebuiltWorldIsNotAnsweredFromTheOldGrid) {
    testsupport::BuildArenaOfStart(3);
    BuildSceneIndex();
    testsupport::BuildArenaOfStart(5);
    Queries q(5);
    for (int i = 0; i < 300; ++i) {
        const Point3D p = q.OnLines();
        Point3D hit, normal, refHit, refNormal;
        const Point3D from(p.x + 0.5, 100, p.z + 0.5), to(p.x + 0.5, -1, p.z + 0.5);
        EXPECT_EQ(SegmentQuery(WorldScene().sceneList, from, to, hit, normal, true, true),
                  ReferenceSegment(WorldScene().sceneList, from, to, refHit, refNormal, true, true));
        EXPECT_TRUE(SameBits(hit, refHit)) << Text(hit) << " " << Text(refHit);
    }
    DropSceneIndex();
    WorldScene().sceneList.deleteAll();
}

} // namespace
} // namespace game
