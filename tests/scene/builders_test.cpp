// Flat-face builders: texture repeats under the three modes, box faces, and floor, ceiling and wall facing.
#include <gtest/gtest.h>

#include <vector>

#include "scene/builders.h"
#include "scene/scene.h"
#include "support/lists.h"
#include "support/points.h"

namespace game {
namespace {

using testsupport::Elements;
using testsupport::ExpectPoint;

// Restores the builder settings every test changes.
class Builders : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The builders read these settings from the shared scene when they are called, so a value left
    // behind would change the textures and repeats of the next test.
    static void Reset() {
        WorldScene().currentTexture = 0;
        WorldScene().textureScale = 1.0;
        WorldScene().textureMode = 0;
        for (int& t : WorldScene().boxFaceTextures)
            t = 0;
    }
};

// One quad and the repeats expected on it: u belongs to the edge q0 to q1, v to the edge q0 to q3.
// Mode 0 divides the length by the scale, mode 1 takes the scale itself as the repeat, and mode 2
// rounds length / scale to a whole number of at least 1.
struct RepeatCase {
    const char* name;
    int mode;
    double scale;
    double length01, length03; // |q0 - q1| and |q0 - q3|
    double u, v;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RepeatCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class TextureRepeats : public ::testing::TestWithParam<RepeatCase> {
protected:
    void TearDown() override {
        WorldScene().textureMode = 0;
        WorldScene().textureScale = 1.0;
    }
};

TEST_P(TextureRepeats, CornersGetTheRepeatsOfTheMode) {
    const RepeatCase& c = GetParam();
    WorldScene().textureMode = c.mode;
    WorldScene().textureScale = c.scale;
    Mesh scene;
    // A floor quad with q0 -> q1 along x and q0 -> q3 along z.
    addQuad(scene, Point3D(0, 0, 0), Point3D(c.length01, 0, 0), Point3D(c.length01, 0, c.length03),
            Point3D(0, 0, c.length03), 0);
    std::vector<TRIANGLE> t = Elements(scene.triangles);
    // Both triangles are kept even when an edge has length 0, as in two of the cases.
    ASSERT_EQ(t.size(), 2u);
    // First triangle (q0, q3, q1), second (q2, q1, q3).
    EXPECT_EQ(t[0].texCoord[0].s, 0);
    EXPECT_EQ(t[0].texCoord[0].t, 0);
    EXPECT_EQ(t[0].texCoord[1].t, c.v);
    EXPECT_EQ(t[0].texCoord[2].s, c.u);
    // This corner is q2, opposite q0, the only one that carries both repeats in full.
    EXPECT_EQ(t[1].texCoord[0].s, c.u);
    EXPECT_EQ(t[1].texCoord[0].t, c.v);
    EXPECT_EQ(t[1].texCoord[1].s, c.u);
    EXPECT_EQ(t[1].texCoord[1].t, 0);
    EXPECT_EQ(t[1].texCoord[2].s, 0);
    EXPECT_EQ(t[1].texCoord[2].t, c.v);
}

// In mode 2 with scale 3, 7.5 gives 2.5 and rounds to 2, while 10.5 gives 3.5 and rounds to 4, so
// halves go to the even number. Lengths 1 and 0 round to 0 and are raised to 1; in mode 0 a length
// of 0 stays at 0. The names become part of the test names, so they must be unique and purely
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureRepeats,
    ::testing::Values(RepeatCase{"StretchScale1", 0, 1, 4, 2, 4, 2},
                      RepeatCase{"StretchScale4", 0, 4, 6, 2, 1.5, 0.5},
                      RepeatCase{"StretchCollapsedEdge", 0, 1, 0, 2, 0, 2},
                      RepeatCase{"FixedRepeatIgnoresSize", 1, 1, 400, 3, 1, 1},
                      RepeatCase{"FixedRepeatIsTheScale", 1, 3, 400, 3, 3, 3},
                      RepeatCase{"WholeRepeats", 2, 3, 400, 100, 133, 33},
                      RepeatCase{"WholeRepeatsAtLeastOne", 2, 3, 1, 7.5, 1, 2},
                      RepeatCase{"HalfRoundsToEvenUp", 2, 3, 10.5, 0, 4, 1}),
    [](const ::testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

TEST_F(Builders, SmoothQuadPairsCornersWithTheirNormals) {
    Mesh scene(1);
    Point3D m[4];
    // The triangles hold the addresses passed in rather than copies, so the normals must outlive
    // any use of them. The corners run q0, q3, q1 and then q2, q1, q3, and each normal must follow
    // its corner in that order.
    addSmoothQuad(scene, Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(1, 0, 1), Point3D(0, 0, 1), &m[0], &m[1],
                  &m[2], &m[3], 7);
    std::vector<TRIANGLE> t = Elements(scene.triangles);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].vertexNormal[0], &m[0]);
    EXPECT_EQ(t[0].vertexNormal[1], &m[3]);
    EXPECT_EQ(t[0].vertexNormal[2], &m[1]);
    EXPECT_EQ(t[1].vertexNormal[0], &m[2]);
    EXPECT_EQ(t[1].vertexNormal[1], &m[1]);
    EXPECT_EQ(t[1].vertexNormal[2], &m[3]);
    ExpectPoint(t[1].vertex[0], 1, 0, 1);
    EXPECT_EQ(t[1].texture, 7);
}

// An upright unit-ish box: top ring P0..P3 counter-clockwise seen from above, P4..P7 beneath.
void AddUprightBox(Mesh& scene, bool sixth, bool perFace) {
    // The box spans 4 by 2 by 3, with P4 to P7 directly below P0 to P3. The three sides differ so
    // that a repeat taken from the wrong edge shows.
    addBox(scene, Point3D(0, 2, 0), Point3D(0, 2, 3), Point3D(4, 2, 3), Point3D(4, 2, 0), Point3D(0, 0, 0),
           Point3D(0, 0, 3), Point3D(4, 0, 3), Point3D(4, 0, 0), sixth, perFace);
}

// Five faces of two triangles give 10, and the sixth adds 2. Without perFace each face takes the
// current texture; with it, face k takes slot k.
TEST_F(Builders, BoxFacesCountTexturesAndFaceOutward) {
    struct Case {
        bool sixth, perFace;
        int triangles;
    } cases[] = {{false, false, 10}, {true, false, 12}, {false, true, 10}, {true, true, 12}};
    WorldScene().currentTexture = 42;
    for (int k = 0; k < 6; ++k)
        WorldScene().boxFaceTextures[k] = 100 + k;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sixth " << c.sixth << " perFace " << c.perFace);
        Mesh scene;
        AddUprightBox(scene, c.sixth, c.perFace);
        std::vector<TRIANGLE> t = Elements(scene.triangles);
        ASSERT_EQ(static_cast<int>(t.size()), c.triangles);
        const Point3D centre(2, 1, 1.5);
        for (size_t i = 0; i < t.size(); ++i) {
            // A face adds its two triangles one after the other, so i / 2 is the face: triangles 4
            // and 5 belong to face 2 and carry texture 102.
            EXPECT_EQ(t[i].texture, c.perFace ? 100 + static_cast<int>(i / 2) : 42) << "triangle " << i;
            Point3D outward;
            // The box is convex, so the direction from its centre to any corner of a face has a
            // positive part along that face's outward normal.
            Sub(outward, t[i].vertex[0], centre);
            EXPECT_GT(Dot(t[i].normal, outward), 0) << "triangle " << i;
        }
        ExpectPoint(t[0].normal, 0, 1, 0); // first face: the top ring
        // The optional sixth face is the bottom, added last as triangles 10 and 11.
        if (c.sixth) ExpectPoint(t[10].normal, 0, -1, 0);
    }
}

TEST_F(Builders, BoxFaceRepeatsComeFromEachFacesOwnEdges) {
    Mesh scene;
    AddUprightBox(scene, 0, 0);
    std::vector<TRIANGLE> t = Elements(scene.triangles);
    // Face 1 is P3, P2, P1, P0: q0 -> q1 is 3 long, q0 -> q3 4 long; face 2 is P4, P0, P1, P5: 2 and 3.
    EXPECT_DOUBLE_EQ(t[1].texCoord[0].s, 3);
    // Triangle 1 is the second half of the first face and starts at its q2, which holds both
    // repeats. At mode 0 and scale 1 they equal the edge lengths.
    EXPECT_DOUBLE_EQ(t[1].texCoord[0].t, 4);
    EXPECT_DOUBLE_EQ(t[3].texCoord[0].s, 2);
    EXPECT_DOUBLE_EQ(t[3].texCoord[0].t, 3);
}

TEST_F(Builders, FloorFacesUpAndCeilingFacesDown) {
    Mesh floor;
    // The 77 is the height of the second corner, and no vertex takes it: the floor lies flat at
    // the first height, 0.
    addFloor(floor, 0, 0, 0, 400, 77, 400);
    std::vector<TRIANGLE> f = Elements(floor.triangles);
    ASSERT_EQ(f.size(), 2u);
    // In this vertex order the edges (0, 0, 400) and (400, 0, 0) have a cross product pointing
    // along +y, which agrees with the upward normal.
    ExpectPoint(f[0].vertex[0], 0, 0, 0);
    ExpectPoint(f[0].vertex[1], 0, 0, 400);
    ExpectPoint(f[0].vertex[2], 400, 0, 0);
    ExpectPoint(f[1].vertex[0], 400, 0, 400);
    ExpectPoint(f[1].vertex[1], 400, 0, 0);
    ExpectPoint(f[1].vertex[2], 0, 0, 400);
    for (const TRIANGLE& t : f) ExpectPoint(t.normal, 0, 1, 0);

    Mesh ceiling;
    // Here too the first height counts: the second is 0, yet all corners must lie at 100.
    addCeiling(ceiling, 0, 100, 0, 400, 0, 400);
    std::vector<TRIANGLE> c = Elements(ceiling.triangles);
    ASSERT_EQ(c.size(), 2u);
    for (const TRIANGLE& t : c) {
        ExpectPoint(t.normal, 0, -1, 0);
        EXPECT_EQ(t.vertex[0].y, 100);
    }
    // The mesh's bounds grow with the added quad; for a flat ceiling both y limits are 100.
    ExpectPoint(ceiling.boundsMin, 0, 100, 0);
    ExpectPoint(ceiling.boundsMax, 400, 100, 400);
}

TEST_F(Builders, WallFacesTheSideWithItsFirstEndOnTheRight) {
    WorldScene().textureScale = 10;
    WorldScene().currentTexture = 3;
    Mesh wall;
    // The ends are (0, 100, 0) and (0, 0, 400). Someone at positive x looking back at the wall has
    // z = 0 on the right and z = 400 on the left, so the normal is +x.
    addWall(wall, 0, 100, 0, 0, 0, 400);
    std::vector<TRIANGLE> t = Elements(wall.triangles);
    ASSERT_EQ(t.size(), 2u);
    for (const TRIANGLE& tri : t) {
        ExpectPoint(tri.normal, 1, 0, 0);
        EXPECT_EQ(tri.texture, 3);
        for (const Point3D& v : tri.vertex) EXPECT_EQ(v.x, 0);
    }
    // U runs up the wall (100 / 10), V along it (400 / 10).
    EXPECT_DOUBLE_EQ(t[1].texCoord[0].s, 10);
    EXPECT_DOUBLE_EQ(t[1].texCoord[0].t, 40);
}

} // namespace
} // namespace game
