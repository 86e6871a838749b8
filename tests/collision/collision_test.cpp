// Scene queries: sliding on floors, in creases and corners, giving up when wedged; segment hits and probes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "collision/collision.h"
#include "scene/scene.h"

namespace game {
namespace {

// A handful of scenes in a list of their own, built from single triangles.
class World {
public:
    ForwardList<Mesh*> list;

    Mesh& NewScene() {
        owned.push_back(std::make_unique<Mesh>());
        list.add(owned.back().get());
        return *owned.back();
    }
    // Adds a triangle and checks that it faces the way the test means it to.
    static void Face(Mesh& s, const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& facing) {
        s.addTriangle(a, b, c, Point3D(), Point3D(), 0);
        const Point3D& n = s.triangles.last->data.normal;
        EXPECT_NEAR(n.x, facing.x, 1e-12);
        EXPECT_NEAR(n.y, facing.y, 1e-12);
        EXPECT_NEAR(n.z, facing.z, 1e-12);
    }
    // A square floor at height y, 2 * half wide around (cx, cz), as two coplanar triangles.
    Mesh& Floor(double y, double cx = 0, double cz = 0, double half = 10) {
        Mesh& s = NewScene();
        const Point3D a(cx - half, y, cz - half), b(cx - half, y, cz + half), c(cx + half, y, cz - half),
            d(cx + half, y, cz + half);
        Face(s, a, b, c, Point3D(0, 1, 0));
        Face(s, d, c, b, Point3D(0, 1, 0));
        return s;
    }

private:
    std::vector<std::unique_ptr<Mesh>> owned;
};

// A V-shaped groove along z with its bottom line at x = 0, y = 0: faces with normals (+-0.8, 0.6, 0).
void Groove(World& w) {
    Mesh& left = w.NewScene();
    const Point3D a(0, 0, -10), b(0, 0, 10), c(-3, 4, -10), d(-3, 4, 10);
    World::Face(left, a, c, b, Point3D(0.8, 0.6, 0));
    World::Face(left, d, b, c, Point3D(0.8, 0.6, 0));
    Mesh& right = w.NewScene();
    const Point3D e(3, 4, -10), f(3, 4, 10);
    World::Face(right, a, b, e, Point3D(-0.8, 0.6, 0));
    World::Face(right, f, e, b, Point3D(-0.8, 0.6, 0));
}

TEST(SphereSlide, EmptyListTouchesNothing) {
    ForwardList<Mesh*> empty;
    Point3D disp(0.3, -0.5, 0.1);
    EXPECT_FALSE(SphereSlide(empty, Point3D(0, 0, 0), disp, 1));
    EXPECT_TRUE(Equal(disp, Point3D(0.3, -0.5, 0.1)));
}

TEST(SphereSlide, RestingOnAFloorKeepsOnlyTheHorizontalMotion) {
    World w;
    w.Floor(0);
    Point3D disp(0.3, -0.04, 0.2);
    EXPECT_TRUE(SphereSlide(w.list, Point3D(1, 1, 2), disp, 1));
    EXPECT_TRUE(Equal(disp, Point3D(0.3, 0, 0.2)));
}

TEST(SphereSlide, FreeMotionIsLeftAlone) {
    World w;
    w.Floor(0);
    struct Case {
        const char* what;
        Point3D pos, disp;
    } cases[] = {
        {"above the reach of the floor", {1, 1.5, 2}, {0.3, -0.4, 0.2}},
        {"overlapping the floor, moving up and away", {1, 0.5, 2}, {0.3, 0.1, 0}},
        {"overlapping the floor, moving along it", {1, 0.5, 2}, {0.3, 0, 0.2}},
        {"below the floor, moving up through its back", {1, -0.5, 2}, {0, 0.2, 0}},
        {"outside every scene's grown box", {50, 0.5, 2}, {0, -0.2, 0}},
    };
    for (const Case& c : cases) {
        Point3D disp = c.disp;
        EXPECT_FALSE(SphereSlide(w.list, c.pos, disp, 1)) << c.what;
        EXPECT_TRUE(Equal(disp, c.disp)) << c.what;
    }
}

TEST(SphereSlide, ACreaseTurnsTheMotionAlongTheGroove) {
    World w;
    Groove(w);
    // Resting in the groove 0.96 from both faces, pushed down and along +z: only the run along z survives.
    Point3D disp(0, -0.1, 0.2);
    EXPECT_TRUE(SphereSlide(w.list, Point3D(0, 1.6, 0), disp, 1));
    EXPECT_EQ(disp.x, 0);
    EXPECT_NEAR(disp.y, 0, 1e-6);
    EXPECT_NEAR(disp.z, 0.2, 1e-6);
}

TEST(SphereSlide, GivesUpAfterElevenPassesWedgedInTheGroove) {
    World w;
    Groove(w);
    // Along -z the crease direction keeps a little motion into both faces, so every later pass finds
    // a contact again and the eleventh pass ends the slide with no motion at all.
    Point3D disp(0, -0.1, -0.2);
    EXPECT_TRUE(SphereSlide(w.list, Point3D(0, 1.6, 0), disp, 1));
    EXPECT_TRUE(Equal(disp, Point3D(0, 0, 0)));
}

TEST(SphereSlide, ARepeatedNormalIsNudgedAwayByATenth) {
    World w;
    Mesh& s = w.NewScene();
    World::Face(s, Point3D(0, 0, 0), Point3D(0, 0, 4), Point3D(4, 0, 0), Point3D(0, 1, 0));
    // The sphere already overlaps corner (0, 0, 0) from beyond the triangle. The second pass meets the
    // corner (q = from - corner) and removes the motion along q; the third meets the same corner with
    // the same q again and adds 0.1 along it, which lifts the sphere clear.
    const Point3D from(-0.3, 0.5, -0.3);
    Point3D disp(0, -0.1, 0);
    EXPECT_TRUE(SphereSlide(w.list, from, disp, 1));
    const Point3D q = from;
    const double k = -0.1 * q.y / LengthSq(q);
    const double unit = 0.1 / Length(q);
    EXPECT_NEAR(disp.x, -q.x * k + q.x * unit, 1e-12);
    EXPECT_NEAR(disp.y, -0.1 - q.y * k + q.y * unit, 1e-12);
    EXPECT_NEAR(disp.z, -q.z * k + q.z * unit, 1e-12);
    EXPECT_GT(disp.y, 0);
}

// Big faces 0.5 from the origin whose normals turn from straight up toward +x in steps of 9.5 degrees:
// no two face apart by 90 degrees or more, and a sphere at the origin moving left and down meets them
// one after another in the first pass, each contact turning the motion into the next face.
void Fan(World& w, int faces) {
    for (int k = 0; k < faces; ++k) {
        const double a = (90 - 9.5 * k) * 0.017453292;
        const Point3D n(std::cos(a), std::sin(a), 0), t(-std::sin(a), std::cos(a), 0);
        const Point3D c(-0.5 * n.x, -0.5 * n.y, 0);
        World::Face(w.NewScene(), Point3D(c.x - 50 * t.x, c.y - 50 * t.y, -50),
                    Point3D(c.x + 50 * t.x, c.y + 50 * t.y, -50), Point3D(c.x, c.y, 100), n);
    }
}

TEST(SphereSlide, GivesUpOnTheTenthDistinctNormal) {
    for (int faces : {9, 10}) {
        World w;
        Fan(w, faces);
        Point3D disp(-0.3, -0.06, 0);
        EXPECT_TRUE(SphereSlide(w.list, Point3D(0, 0, 0), disp, 1)) << faces;
        if (faces == 9)
            EXPECT_GT(LengthSq(disp), 0) << "nine faces still leave some motion";
        else
            EXPECT_TRUE(Equal(disp, Point3D(0, 0, 0))) << "the tenth normal wedges the sphere";
    }
}

TEST(SegmentQuery, EmptyListWritesNothing) {
    ForwardList<Mesh*> empty;
    Point3D hit(7, 7, 7), normal(8, 8, 8);
    EXPECT_FALSE(SegmentQuery(empty, Point3D(0, 5, 0), Point3D(0, -5, 0), hit, normal, true, true));
    EXPECT_TRUE(Equal(hit, Point3D(7, 7, 7)));
    EXPECT_TRUE(Equal(normal, Point3D(8, 8, 8)));
}

TEST(SegmentQuery, FirstInListOrderOrNearest) {
    World w;
    w.Floor(0);
    w.Floor(5);
    const Point3D from(1, 10, 2), to(1, -1, 2);
    struct Case {
        bool nearest;
        double hitY;
    } cases[] = {{false, 0}, {true, 5}};
    for (const Case& c : cases) {
        Point3D hit, normal(9, 9, 9);
        EXPECT_TRUE(SegmentQuery(w.list, from, to, hit, normal, c.nearest, true));
        EXPECT_TRUE(Equal(hit, Point3D(1, c.hitY, 2))) << c.nearest;
    }
    // The first-hit query does not write the normal.
    Point3D hit, normal(9, 9, 9);
    SegmentQuery(w.list, from, to, hit, normal, false, true);
    EXPECT_TRUE(Equal(normal, Point3D(9, 9, 9)));
    SegmentQuery(w.list, from, to, hit, normal, true, true);
    EXPECT_TRUE(Equal(normal, Point3D(0, 1, 0)));
}

TEST(SegmentQuery, EqualDistancesKeepTheEarlierTriangle) {
    // A level face and a sloped face both crossing the segment at (1, 0, 1).
    const Point3D level(0, 1, 0), sloped(0.6, 0.8, 0);
    for (bool levelFirst : {true, false}) {
        World w;
        Mesh& s = w.NewScene();
        auto addLevel = [&] {
            World::Face(s, Point3D(-5, 0, -5), Point3D(-5, 0, 15), Point3D(15, 0, -5), level);
        };
        auto addSloped = [&] {
            // Plane 0.6 (x - 1) + 0.8 y = 0 through (1, 0, 1).
            World::Face(s, Point3D(1, 0, -20), Point3D(-19, 15, -20), Point3D(21, -15, 30), sloped);
        };
        if (levelFirst) {
            addLevel();
            addSloped();
        } else {
            addSloped();
            addLevel();
        }
        Point3D hit, normal;
        EXPECT_TRUE(SegmentQuery(w.list, Point3D(1, 4, 1), Point3D(1, -4, 1), hit, normal, true, true));
        EXPECT_NEAR(hit.y, 0, 1e-12);
        EXPECT_TRUE(Equal(normal, s.triangles.first->data.normal)) << levelFirst;
    }
}

TEST(SegmentQuery, GrazingAndBackFaceSegmentsMiss) {
    World w;
    w.Floor(0);
    struct Case {
        const char* what;
        Point3D from, to;
    } cases[] = {
        {"along the face", {-5, 0, 1}, {5, 0, 1}},
        {"up through the back", {1, -3, 1}, {1, 3, 1}},
        {"ending on the face", {1, 3, 1}, {1, 0, 1}},
        {"starting on the face", {1, 0, 1}, {1, -3, 1}},
        {"zero length", {1, 3, 1}, {1, 3, 1}},
    };
    for (const Case& c : cases) {
        Point3D hit, normal(9, 9, 9);
        EXPECT_FALSE(SegmentQuery(w.list, c.from, c.to, hit, normal, true, true)) << c.what;
        EXPECT_TRUE(Equal(hit, c.to)) << c.what;
        EXPECT_TRUE(Equal(normal, Point3D(0, 0, 0))) << c.what;
    }
}

// GroundProbe works on the game's own scene list; each test leaves it empty again.
class GroundProbeTest : public ::testing::Test {
protected:
  void TearDown() override { WorldScene().sceneList.deleteAll(); }
};

TEST_F(GroundProbeTest, StandsOnTheNearestSurfaceWithAUnitNormal) {
    addScene(false);
    Mesh& s = *WorldScene().sceneList.last->data;
    // A ramp rising toward -x: normal (0.6, 0.8, 0).
    World::Face(s, Point3D(10, 0, -10), Point3D(-10, 15, -10), Point3D(10, 0, 10), Point3D(0.6, 0.8, 0));
    const ProbeResult r = GroundProbe(Point3D(2, 100, -3), Point3D(2, -1, -3));
    EXPECT_NEAR(r.point.y, 6, 1e-12);
    EXPECT_NEAR(r.normal.x, 0.6, 1e-12);
    EXPECT_NEAR(r.normal.y, 0.8, 1e-12);
    EXPECT_NEAR(Length(r.normal), 1, 1e-12);
}

TEST_F(GroundProbeTest, NothingBelowGivesTheLowerEndAndNoNormal) {
    addScene(false);
    Mesh& s = *WorldScene().sceneList.last->data;
    World::Face(s, Point3D(0, 0, 0), Point3D(0, 0, 4), Point3D(4, 0, 0), Point3D(0, 1, 0));
    const ProbeResult r = GroundProbe(Point3D(50, 100, 50), Point3D(50.1, -1, 50.1));
    EXPECT_TRUE(Equal(r.point, Point3D(50.1, -1, 50.1)));
    EXPECT_TRUE(Equal(r.normal, Point3D(0, 0, 0)));
}

} // namespace
} // namespace game
