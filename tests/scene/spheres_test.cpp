// Spheres and rocks: subdivision, corners on the sphere, pooled normals, displacement and rock randomness.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math/random.h"
#include "scene/builders.h"
#include "scene/scene.h"
#include "scene/spheres.h"
#include "support/lists.h"
#include "support/points.h"
#include "support/world.h"

namespace game {
namespace {

using testsupport::Elements;
using testsupport::ExpectNear;

// Takes its argument by value because Normalize changes the point in place.
Point3D Unit(Point3D p) {
    Normalize(p);
    return p;
}

Point3D Times(const Point3D& p, double s) {
    Point3D out;
    return Scale(out, p, s);
}

// A regular tetrahedron in the unit sphere: one corner at the top and three at z -1/3, 120 degrees
// apart at distance sqrt(8)/3, about 0.9428, from the z axis.
const Point3D kT(0, 0, 1);
const Point3D kA(0.9428090415820001, 0, -0.3333333333333333);
const Point3D kB(-0.47140452079100004, 0.8164965809280849, -0.3333333333333333);
const Point3D kC(-0.47140452079100004, -0.8164965809280849, -0.3333333333333333);

// The pool is global and only grows; tests that count entries start from an empty one.
class PooledMeshes : public ::testing::Test {
protected:
  // Clearing the pool ends the life of the normals that meshes point to. TearDown runs after the
  // test body, when its local meshes are already gone.
  void SetUp() override { WorldScene().normalPool.clear(); }
  void TearDown() override { WorldScene().normalPool.clear(); }
};

// Each level splits every triangle into four: level 3 gives 4 * 64 = 256. A negative level counts
// as 0. buildSphere fills only ctriangles; addSphere is what leaves its result in triangles.
TEST(Sphere, TriangleCountIsFourTimesFourToTheLevel) {
    const struct {
        int level, triangles;
    } cases[] = {{-2, 4}, {0, 4}, {1, 16}, {3, 256}, {4, 1024}};
    for (const auto& c : cases) {
        Mesh scene;
        buildSphere(scene, 1.0, c.level, 1);
        EXPECT_EQ(scene.ctriangles.count, c.triangles) << "level " << c.level;
        EXPECT_EQ(scene.triangles.count, 0);
    }
}

// Each corner's normal is the unit direction from the centre, and the corner itself is that
// direction times the radius. The order of faces and of corners within them is checked too, since
// the winding decides which way a face looks.
TEST(Sphere, LevelZeroIsTheScaledTetrahedron) {
    Mesh scene;
    buildSphere(scene, 2.0, 0, 3);
    std::vector<CTRIANGLE> t = Elements(scene.ctriangles);
    ASSERT_EQ(t.size(), 4u);
    const Point3D faces[4][3] = {{kT, kA, kB}, {kT, kB, kC}, {kA, kT, kC}, {kA, kC, kB}};
    for (int f = 0; f < 4; ++f) {
        for (int k = 0; k < 3; ++k) {
            ExpectNear(t[f].normal[k], Unit(faces[f][k]));
            ExpectNear(t[f].vertex[k], Times(Unit(faces[f][k]), 2.0));
        }
    }
    // Texture corners T (0, 0), A (3, 0), B (3, 3), C (0, 3).
    EXPECT_EQ(t[0].texCoord[1].s, 3);
    EXPECT_EQ(t[0].texCoord[1].t, 0);
    EXPECT_EQ(t[0].texCoord[2].t, 3);
    // Face 3 is A, C, B, so its second corner is C with texture corner (0, 3).
    EXPECT_EQ(t[3].texCoord[1].s, 0);
    EXPECT_EQ(t[3].texCoord[1].t, 3);
}

// Corner A sits at (repeat, 0) in the texture. Were 0 used as given, every texture corner would
// fall on the same point.
TEST(Sphere, RepeatBelowOneCountsAsOne) {
    for (int repeat : {0, -5}) {
        Mesh scene;
        buildSphere(scene, 1.0, 0, repeat);
        const CTRIANGLE& first = scene.ctriangles.first->data;
        EXPECT_EQ(first.texCoord[1].s, 1) << "repeat " << repeat;
        EXPECT_EQ(first.texCoord[1].t, 0);
    }
}

// The first child keeps the top corner and takes the midpoints of its two edges, pushed out to the
// sphere by normalising. With repeat 2 the texture corners are T (0, 0), A (2, 0) and B (2, 2), so
// the midpoints get (1, 0) and (1, 1).
TEST(Sphere, LevelOneStartsWithTheTopCornerAndTwoMidpoints) {
    Mesh scene;
    buildSphere(scene, 1.0, 1, 2);
    ASSERT_EQ(scene.ctriangles.count, 16);
    const CTRIANGLE& first = scene.ctriangles.first->data;
    Point3D mTA((kT.x + kA.x) / 2, (kT.y + kA.y) / 2, (kT.z + kA.z) / 2);
    Point3D mTB((kT.x + kB.x) / 2, (kT.y + kB.y) / 2, (kT.z + kB.z) / 2);
    ExpectNear(first.vertex[0], kT);
    ExpectNear(first.vertex[1], Unit(mTA));
    ExpectNear(first.vertex[2], Unit(mTB));
    EXPECT_EQ(first.texCoord[1].s, 1);
    EXPECT_EQ(first.texCoord[2].s, 1);
    EXPECT_EQ(first.texCoord[2].t, 1);
}

TEST(Sphere, EveryCornerOnTheSphereAndEveryFaceOutward) {
    const double radius = 2.5;
    Mesh scene;
    buildSphere(scene, radius, 3, 1);
    int checked = 0;
    scene.ctriangles.walk([&](CTRIANGLE& t) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(Length(t.vertex[k]), radius, 1e-12);
            ExpectNear(t.normal[k], Times(t.vertex[k], 1 / radius));
        }
        Point3D n, centroid;
        FaceNormal(n, t.vertex[0], t.vertex[1], t.vertex[2]);
        // This is the sum of the corners, three times the centroid. Only the sign of the dot
        // product below matters, so it is not divided.
        Add(centroid, Add(centroid, t.vertex[0], t.vertex[1]), t.vertex[2]);
        EXPECT_GT(Dot(n, centroid), 0);
        ++checked;
    });
    // Without this count, an empty list would pass with no corner checked.
    EXPECT_EQ(checked, 256);
}

// subdivide works on flat triangles: its midpoints are plain averages, not moved out to a sphere,
// and the children's normals stay zero. The parent runs counterclockwise in the x-y plane, so a
// child with its winding kept has a normal towards +z.
TEST(Sphere, SubdivideKeepsWindingAndAveragesTextureCoordinates) {
    CTRIANGLE parent(Point3D(0, 0, 0), Point3D(2, 0, 0), Point3D(0, 2, 0), Point3D(0, 4, 0), Point3D(0, 0, 8));
    ForwardList<CTRIANGLE> children;
    subdivide(parent, children);
    std::vector<CTRIANGLE> c = Elements(children);
    ASSERT_EQ(c.size(), 4u);
    const Point3D m01(1, 0, 0), m12(1, 1, 0), m02(0, 1, 0);
    // The three corner children come first, each starting at its parent corner, and the middle one
    // last. The level-one sphere test relies on the first child holding the parent's first corner.
    const Point3D expected[4][3] = {{parent.vertex[0], m01, m02},
                                    {parent.vertex[1], m12, m01},
                                    {parent.vertex[2], m02, m12},
                                    {m01, m12, m02}};
    for (int i = 0; i < 4; ++i) {
        Point3D n;
        FaceNormal(n, c[i].vertex[0], c[i].vertex[1], c[i].vertex[2]);
        EXPECT_GT(n.z, 0) << "child " << i;
        for (int k = 0; k < 3; ++k) {
            // Tolerance 0 works because halving these small whole numbers is exact in binary.
            ExpectNear(c[i].vertex[k], expected[i][k], 0);
            ExpectNear(c[i].normal[k], Point3D(), 0);
        }
    }
    // m12 sits between texture corners (4, 0) and (0, 8).
    EXPECT_EQ(c[1].texCoord[1].s, 2);
    EXPECT_EQ(c[1].texCoord[1].t, 4);
}

TEST_F(PooledMeshes, LevelThreeSphereInternsOneNormalPerDistinctCorner) {
    // The texture is global state that addSphere copies into its triangles. It is set back to 0
    // right after, so later tests don't inherit it.
    WorldScene().currentTexture = 6;
    Mesh scene(1);
    const Point3D offset(100, 50, 20);
    addSphere(scene, 3.0, 3, 1, offset);
    WorldScene().currentTexture = 0;
    // A closed mesh of 256 triangles has 256 * 3 / 2 = 384 edges, and Euler's formula gives 2 +
    // 384 - 256 = 130 corners. A higher count would mean that equal corners failed to share an
    // entry.
    EXPECT_EQ(WorldScene().normalPool.count, 130);
    EXPECT_EQ(scene.triangles.count, 256);
    EXPECT_EQ(scene.ctriangles.count, 0);
    scene.triangles.walk([&](TRIANGLE& t) {
        EXPECT_EQ(t.texture, 6);
        for (int k = 0; k < 3; ++k) {
            Point3D fromCentre;
            // The normals are radial from the sphere's own centre, so the offset comes off before
            // comparing.
            Sub(fromCentre, t.vertex[k], offset);
            EXPECT_NEAR(Length(fromCentre), 3.0, 1e-12);
            ASSERT_NE(t.vertexNormal[k], nullptr);
            ExpectNear(*t.vertexNormal[k], Times(fromCentre, 1 / 3.0), 1e-12);
            // Compares addresses, not values: each corner must point to the first pool entry equal
            // to its normal.
            EXPECT_EQ(&WorldScene().normalPool.find(*t.vertexNormal[k])->data.point, t.vertexNormal[k]);
        }
    });
    EXPECT_NEAR(scene.boundsMax.y, 53.0, 1e-12);
    EXPECT_NEAR(scene.boundsMin.y, 47.0, 1e-12);
}

TEST_F(PooledMeshes, RecomputeSumsTheFaceNormalsOfTrianglesSharingACorner) {
    // The starting values are meaningless on purpose. If the sums began from them instead of from
    // zero, the results would come out wrong.
    Point3D shared(9, 9, 9), a(0, 0, 0), b(0, 0, 0), c(5, 5, 5), d(7, 7, 7);
    Mesh scene(1);
    // One triangle facing +y, one facing +x, sharing the corner normal at the origin.
    scene.addSmoothTriangle(Point3D(0, 0, 0), Point3D(0, 0, 1), Point3D(1, 0, 0), &shared, &a, &b, Point3D(),
                            Point3D(), 0);
    scene.addSmoothTriangle(Point3D(0, 0, 0), Point3D(0, 1, 0), Point3D(0, 0, 1), &shared, &c, &d, Point3D(),
                            Point3D(), 0);
    recomputeSmoothNormals(scene.triangles);
    // The two faces add (0, 1, 0) and (1, 0, 0); the sum (1, 1, 0) scaled to unit length has
    // sqrt(0.5) in x and y. a and d belong to one face each and simply take its normal.
    ExpectNear(shared, Point3D(std::sqrt(0.5), std::sqrt(0.5), 0));
    ExpectNear(a, Point3D(0, 1, 0));
    ExpectNear(d, Point3D(1, 0, 0));
}

// Comparing generator states pins the number of draws. One draw more or less in addRock would
// shift every random value taken after it.
TEST_F(PooledMeshes, RockDrawsThirtyValuesAndIsReproducible) {
    const std::uint32_t afterThirty = testsupport::StateAfterDraws(777, 30);

    SetRandomState(777);
    Mesh first(1);
    addRock(first, Point3D(200, 40, 200));
    EXPECT_EQ(RandomState(), afterThirty);
    EXPECT_EQ(first.triangles.count, 256);

    // The pool now holds the first rock's normals, unlike on the first run. The corners must still
    // match exactly, so they may depend on the seed and position but not on the pool.
    SetRandomState(777);
    Mesh second(1);
    addRock(second, Point3D(200, 40, 200));
    std::vector<TRIANGLE> a = Elements(first.triangles), b = Elements(second.triangles);
    for (size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 3; ++k) ExpectNear(a[i].vertex[k], b[i].vertex[k], 0);

    // The weights move corners off the radius-10 sphere around the position.
    int offSphere = 0;
    first.triangles.walk([&](TRIANGLE& t) {
        Point3D d;
        if (std::fabs(Length(Sub(d, t.vertex[0], Point3D(200, 40, 200))) - 10) > 1e-6) ++offSphere;
    });
    EXPECT_GT(offSphere, 0);
}

// Normals are looked up in the pool while still radial and recomputed in place afterwards. The
// first rock therefore finds the sphere's 130 entries and overwrites them; the second finds no
// radial match and adds 130 of its own, which makes 260.
TEST_F(PooledMeshes, RocksShareOnlyPoolEntriesThatAreStillRadial) {
    SetRandomState(12345);
    Mesh sphere(1);
    addSphere(sphere, 1.0, 3, 1, Point3D());
    ASSERT_EQ(WorldScene().normalPool.count, 130);
    // A copy, because the entry behind this pointer is about to be overwritten.
    const Point3D before = *sphere.triangles.first->data.vertexNormal[0];

    Mesh rock(1);
    addRock(rock, Point3D(50, 50, 50));
    EXPECT_EQ(WorldScene().normalPool.count, 130) << "the rock reuses the sphere's radial normals";
    // The same address in both meshes is what ties their shading together.
    EXPECT_EQ(rock.triangles.first->data.vertexNormal[0], sphere.triangles.first->data.vertexNormal[0]);
    const Point3D after = *sphere.triangles.first->data.vertexNormal[0];
    EXPECT_FALSE(Equal(before, after)) << "recomputing the rock reshades the sphere";
    EXPECT_NEAR(Length(after), 1.0, 1e-12);

    Mesh secondRock(1);
    addRock(secondRock, Point3D(150, 50, 50));
    EXPECT_EQ(WorldScene().normalPool.count, 260) << "recomputed entries no longer match radial normals";
}

struct DisplaceCase {
    const char* name;
    std::vector<Point3D> attractors;
    std::vector<double> weights;
    Point3D expected;
};

void PrintTo(const DisplaceCase& c, std::ostream* os) { *os << c.name; }

class DisplacePoint : public ::testing::TestWithParam<DisplaceCase> {};

// Each attractor moves the point along the unit direction towards it by weight / distance, and a
// negative weight pushes away.
TEST_P(DisplacePoint, MovesByWeightOverDistance) {
    const DisplaceCase& c = GetParam();
    ForwardList<PooledPoint> attractors;
    ForwardList<double> weights;
    for (const Point3D& p : c.attractors) attractors.add(PooledPoint{p});
    for (double w : c.weights) weights.add(w);
    ExpectNear(displacePoint(Point3D(1, 1, 1), attractors, weights), c.expected);
}

// "Toward" is 2 away with weight 4, so x moves by 2 to 3. "TwoAttractors" adds 2 / 4 = 0.5 in y,
// with both moves measured from the starting point. In "WeightsStartAgain" the one weight serves
// both attractors, giving 4 / 4 = 1 in y. The last case has distance 0, where a plain division
// would not be finite.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplacePoint,
    ::testing::Values(DisplaceCase{"Toward", {{3, 1, 1}}, {4}, {3, 1, 1}},
                      DisplaceCase{"Away", {{3, 1, 1}}, {-4}, {-1, 1, 1}},
                      DisplaceCase{"TwoAttractors", {{3, 1, 1}, {1, 5, 1}}, {4, 2}, {3, 1.5, 1}},
                      DisplaceCase{"WeightsStartAgain", {{3, 1, 1}, {1, 5, 1}}, {4}, {3, 2, 1}},
                      DisplaceCase{"OnTheAttractorStaysFinite", {{1, 1, 1}}, {4}, {1, 1, 1}}),
    [](const ::testing::TestParamInfo<DisplaceCase>& info) { return std::string(info.param.name); });

TEST(Sphere, TranslateAndDisplaceTrianglesMoveCornersNotNormals) {
    Mesh scene;
    buildSphere(scene, 1.0, 0, 1);
    // A copy, since the calls below change the list's own triangles in place.
    const CTRIANGLE before = scene.ctriangles.first->data;
    translateCTriangles(scene.ctriangles, Point3D(1, 2, 3));
    const CTRIANGLE& moved = scene.ctriangles.first->data;
    ExpectNear(moved.vertex[0], Point3D(before.vertex[0].x + 1, before.vertex[0].y + 2, before.vertex[0].z + 3));
    ExpectNear(moved.normal[0], before.normal[0], 0);

    ForwardList<PooledPoint> attractors;
    ForwardList<double> weights;
    attractors.add(PooledPoint{Point3D(1, 2, 10)});
    weights.add(-4.0);
    // Runs on corners that are already translated, so distances are measured from (1, 2, 4) and
    // not from the sphere built at the origin.
    displaceTriangles(attractors, weights, scene.ctriangles);
    // The top corner (1, 2, 4) lies 6 below the attractor: pushed down by 4 / 6.
    ExpectNear(scene.ctriangles.first->data.vertex[0], Point3D(1, 2, 4 - 4.0 / 6));
    ExpectNear(scene.ctriangles.first->data.normal[0], before.normal[0], 0);
}

} // namespace
} // namespace game
