// Scenes without drawing: triangle records, bounds, transforms, box tests and the scene list's ownership.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene/scene.h"
#include "support/points.h"

namespace game {
namespace {

using testsupport::ExpectPoint;

// A right triangle in the floor plane y = h, facing +y.
void AddFloorTriangle(Mesh& scene, double h, double size = 2) {
    // The edges from the first corner run along +z and then +x, and their cross product points to
    // +y. Swapping the last two corners would turn the face over.
    scene.addTriangle(Point3D(0, h, 0), Point3D(0, h, size), Point3D(size, h, 0), Point3D(0, 0, 1),
                      Point3D(0, 1, 0), 5);
}

TEST(Scene, AddTriangleFillsTheRecord) {
    Mesh scene;
    // The last two points are not positions: the first holds the s values of the three corners and
    // the second their t values. Corner 1 thus gets s 0.2, and corner 2 gets t 0.6.
    scene.addTriangle(Point3D(0, 0, 0), Point3D(0, 0, 3), Point3D(3, 0, 0), Point3D(0.1, 0.2, 0.3),
                      Point3D(0.4, 0.5, 0.6), 9);
    ASSERT_EQ(scene.triangles.count, 1);
    const TRIANGLE& t = scene.triangles.first->data;
    ExpectPoint(t.normal, 0, 1, 0);
    EXPECT_EQ(t.texture, 9);
    EXPECT_DOUBLE_EQ(t.texCoord[1].s, 0.2);
    EXPECT_DOUBLE_EQ(t.texCoord[2].t, 0.6);
    // A triangle added without shared normals has null pointers here.
    EXPECT_EQ(t.vertexNormal[0], nullptr);
    // Centroid (1, 0, 1): the corner (0, 0, 3) is farthest, sqrt(1 + 4).
    EXPECT_DOUBLE_EQ(t.radius, std::sqrt(5.0));
}

// The record keeps the addresses of the caller's points, not copies. Those points must live as
// long as the triangle, and a later change to them shows in it.
TEST(Scene, AddSmoothTriangleKeepsTheSharedNormals) {
    Mesh scene(1);
    Point3D a(0, 1, 0), b(1, 0, 0), c(0, 0, 1);
    scene.addSmoothTriangle(Point3D(0, 0, 0), Point3D(0, 0, 1), Point3D(1, 0, 0), &a, &b, &c, Point3D(),
                            Point3D(), 0);
    const TRIANGLE& t = scene.triangles.first->data;
    EXPECT_EQ(t.vertexNormal[0], &a);
    EXPECT_EQ(t.vertexNormal[1], &b);
    EXPECT_EQ(t.vertexNormal[2], &c);
    ExpectPoint(t.normal, 0, 1, 0);
    // The flag comes from the constructor argument, not from adding a smooth triangle.
    EXPECT_TRUE(scene.smoothNormals);
}

TEST(Scene, FirstTriangleSetsTheBoundsWhateverTheyHeld) {
    Mesh fresh; // bounds (0, 0, 0) from the constructor
    // No corner is at the origin, so a plain merge with the constructor's zeros would leave
    // boundsMin at (0, 0, 0). The first triangle must replace the bounds instead.
    fresh.addTriangle(Point3D(5, 6, 7), Point3D(5, 8, 9), Point3D(6, 6, 7), Point3D(), Point3D(), 0);
    ExpectPoint(fresh.boundsMin, 5, 6, 7);
    ExpectPoint(fresh.boundsMax, 6, 8, 9);

    Mesh recomputed;
    // With no triangles the bounds come out inverted, minimum above maximum, ready for any corner
    // within that range to narrow them.
    recomputed.recomputeBounds();
    ExpectPoint(recomputed.boundsMax, -32000, -32000, -32000);
    ExpectPoint(recomputed.boundsMin, 32000, 32000, 32000);
    // Even grown by 31999 the inverted box runs from 1 down to -1, so no point lies in it.
    EXPECT_FALSE(recomputed.containsPoint(0, 0, 0, 31999));
    recomputed.addTriangle(Point3D(-1, 2, 3), Point3D(-1, 4, 5), Point3D(0, 2, 3), Point3D(), Point3D(), 0);
    ExpectPoint(recomputed.boundsMin, -1, 2, 3);
    ExpectPoint(recomputed.boundsMax, 0, 4, 5);

    // Later triangles only widen the box: the minimum y drops from 2 to -2 and the maximum x rises
    // from 0 to 11, while the other limits stay.
    recomputed.addTriangle(Point3D(10, -2, 3), Point3D(10, -2, 4), Point3D(11, -2, 3), Point3D(), Point3D(), 0);
    ExpectPoint(recomputed.boundsMin, -1, -2, 3);
    ExpectPoint(recomputed.boundsMax, 11, 4, 5);
}

// The bounds are set by hand to values that no triangle backs. Recomputing them from an empty list
// would replace them with the inverted limits of 32000, so both transforms must leave them alone.
TEST(Scene, TransformsOfAnEmptySceneChangeNothing) {
    Mesh scene;
    scene.boundsMin = Point3D(1, 2, 3);
    scene.boundsMax = Point3D(4, 5, 6);
    scene.translate(Point3D(10, 10, 10));
    scene.rotate(1, 0, 0, 2);
    ExpectPoint(scene.boundsMin, 1, 2, 3);
    ExpectPoint(scene.boundsMax, 4, 5, 6);
}

TEST(Scene, TranslateMovesCornersAndBoundsButNotNormals) {
    Mesh scene;
    AddFloorTriangle(scene, 0);
    const double radius = scene.triangles.first->data.radius;
    // Corner 1 starts at (0, 0, 2) and so ends at (10, 20, 32). The radius depends on the
    // triangle's shape alone and is compared exactly.
    scene.translate(Point3D(10, 20, 30));
    const TRIANGLE& t = scene.triangles.first->data;
    ExpectPoint(t.vertex[1], 10, 20, 32);
    ExpectPoint(t.normal, 0, 1, 0);
    EXPECT_EQ(t.radius, radius);
    ExpectPoint(scene.boundsMin, 10, 20, 30);
    ExpectPoint(scene.boundsMax, 12, 20, 32);
}

TEST(Scene, RotateTurnsCornersAndFaceNormalInThePlaneOfTwoAxes) {
    Mesh scene(1);
    Point3D shared(0, 1, 0);
    scene.addSmoothTriangle(Point3D(0, 1, 0), Point3D(0, 1, 2), Point3D(2, 1, 0), &shared, &shared, &shared,
                            Point3D(), Point3D(), 0);
    // A quarter turn in the y-z plane: y -> z, z -> -y.
    scene.rotate(1, 0, 1, 2);
    const TRIANGLE& t = scene.triangles.first->data;
    ExpectPoint(t.vertex[0], 0, 0, 1);
    ExpectPoint(t.vertex[1], 0, -2, 1);
    ExpectPoint(t.vertex[2], 2, 0, 1);
    ExpectPoint(t.normal, 0, 0, 1);
    // The shared normal is not turned with the mesh: it belongs to the caller, and other meshes
    // may point to it.
    ExpectPoint(shared, 0, 1, 0);
    ExpectPoint(scene.boundsMin, 0, -2, 1);
    ExpectPoint(scene.boundsMax, 2, 0, 1);
}

// margin grows the box on all six sides before the test.
struct ContainsCase {
    const char* name;
    Point3D p;
    double margin;
    bool inside;
};

// gtest finds this overload through the argument's namespace and prints the name in failure
// messages instead of the struct's bytes.
void PrintTo(const ContainsCase& c, std::ostream* os) { *os << c.name; }

class ContainsPoint : public ::testing::TestWithParam<ContainsCase> {};

// The bounds are written directly, so no triangles are needed. With margin 2 the box reaches from
// -2 to 12, 22 and 32, and (-2, 22, 32) lies on three of its faces at once. Every comparison with
// NaN is false, so the check must need true comparisons to accept a point.
TEST_P(ContainsPoint, InclusiveBoxGrownByMargin) {
    Mesh scene;
    scene.boundsMin = Point3D(0, 0, 0);
    scene.boundsMax = Point3D(10, 20, 30);
    const ContainsCase& c = GetParam();
    EXPECT_EQ(scene.containsPoint(c.p.x, c.p.y, c.p.z, c.margin), c.inside);
}

// The next double above 10, so the face is tested to the last bit.
const double kAbove10 = std::nextafter(10.0, 11.0);
INSTANTIATE_TEST_SUITE_P(
    Cases, ContainsPoint,
    ::testing::Values(ContainsCase{"Inside", {5, 5, 5}, 0, true},
                      ContainsCase{"OnMaxFace", {10, 5, 5}, 0, true},
                      ContainsCase{"OnMinCorner", {0, 0, 0}, 0, true},
                      ContainsCase{"JustBeyondMaxFace", {kAbove10, 5, 5}, 0, false},
                      ContainsCase{"OnGrownFace", {-2, 22, 32}, 2, true},
                      ContainsCase{"BeyondGrownFace", {5, 5, 32.5}, 2, false},
                      ContainsCase{"NaN", {std::numeric_limits<double>::quiet_NaN(), 5, 5}, 100, false}),
    [](const ::testing::TestParamInfo<ContainsCase>& info) { return std::string(info.param.name); });

// p is a point on the plane and n its normal, which points to the front side.
struct FrontCase {
    const char* name;
    Point3D p, n;
    bool inFront;
};

void PrintTo(const FrontCase& c, std::ostream* os) { *os << c.name; }

class HasCornerInFront : public ::testing::TestWithParam<FrontCase> {};

// A corner c counts when n · (c - p) is greater than 0. For "FacingTheBox" the corners give 5 and
// 6, so it passes. For "FarFaceOnThePlane" the largest value is exactly 0, which is not enough.
// "PlaneThroughTheBox" looks down -z and finds the corners at z 0, which give 0.5.
TEST_P(HasCornerInFront, StrictlyInFrontOfThePlane) {
    Mesh scene;
    scene.boundsMin = Point3D(0, 0, 0);
    scene.boundsMax = Point3D(1, 1, 1);
    const FrontCase& c = GetParam();
    EXPECT_EQ(scene.hasCornerInFront(c.p.x, c.p.y, c.p.z, c.n.x, c.n.y, c.n.z), c.inFront);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HasCornerInFront,
    ::testing::Values(FrontCase{"FacingTheBox", {-5, 0.5, 0.5}, {1, 0, 0}, true},
                      FrontCase{"FacingAway", {-5, 0.5, 0.5}, {-1, 0, 0}, false},
                      FrontCase{"FarFaceOnThePlane", {1, 0, 0}, {1, 0, 0}, false},
                      FrontCase{"NearFaceOnThePlane", {0, 0, 0}, {-1, 0, 0}, false},
                      FrontCase{"OnlyOneCornerOnThePlane", {1, 1, 1}, {1, 1, 1}, false},
                      FrontCase{"PlaneThroughTheBox", {0.5, 0.5, 0.5}, {0, 0, -1}, true}),
    [](const ::testing::TestParamInfo<FrontCase>& info) { return std::string(info.param.name); });

// A scene that counts its own destruction, to see what the scene list deletes.
struct CountedScene : Mesh {
    // Only a reference to the counter is kept, so the counter must outlive the scene.
    explicit CountedScene(int& counter) : destroyed(counter) {}
    // The list deletes through a pointer to Mesh, so this runs only because the base destructor is
    // virtual; override makes the compiler check that.
    ~CountedScene() override { ++destroyed; }
    int& destroyed;
};

TEST(SceneList, DestroyingTheListDeletesEveryScene) {
    int destroyed = 0;
    {
        SceneList list;
        // The list takes ownership of each new scene, and the test never deletes one itself.
        for (int i = 0; i < 3; ++i) list.add(new CountedScene(destroyed));
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(SceneList, AddSceneAppendsAnEmptySceneWithTheSmoothFlag) {
    // Other tests may have left scenes in the global list, so the count is compared with what was
    // there before.
    const int before = WorldScene().sceneList.count;
    addScene(true);
    addScene(false);
    ASSERT_EQ(WorldScene().sceneList.count, before + 2);
    EXPECT_FALSE(WorldScene().sceneList.last->data->smoothNormals);
    Mesh* previous = nullptr;
    // Remembers each scene until it reaches the last one and stops before storing that. What
    // remains is the next to last scene, the one addScene(true) made.
    WorldScene().sceneList.walk([&](Mesh*& scene) {
        if (scene == WorldScene().sceneList.last->data) return Walk::Stop;
        previous = scene;
        return Walk::Next;
    });
    ASSERT_NE(previous, nullptr);
    EXPECT_TRUE(previous->smoothNormals);
    EXPECT_EQ(WorldScene().sceneList.last->data->triangles.count, 0);
}

} // namespace
} // namespace game
