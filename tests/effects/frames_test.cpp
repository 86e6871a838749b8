// The exploding-mesh frames: how a shard and a stretched corner move, and frames built from the unmoved sphere.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/effect_meshes.h"
#include "scene/scene.h"
#include "support/lists.h"

namespace game {
namespace {

using testsupport::Elements;

// Checks how the triangles of an exploding mesh move, first one at a time and then as a list.
// TriangleAround makes the input, ShatterTriangle or BurstTriangle displaces it for a time t, and
// Moved measures how far a corner went. A shard keeps its shape, while a burst moves each corner
// by that corner's own position. The last test takes these two functions as the reference for
// BuildFrame.
const Point3D kShatterCentre(0, -2, 0);
const Point3D kShatterPull(0, -0.3, 0);
const Point3D kBurstCentre(0, -1, 0);
const Point3D kBurstPull(0, -1, 0);

// A small triangle whose centroid is c, with its own normals and texture coordinates.
CTRIANGLE TriangleAround(const Point3D& c) {
    // The x offsets and the z offsets each sum to zero, which puts the centroid at c.
    CTRIANGLE t(Point3D(c.x - 0.1, c.y, c.z - 0.05), Point3D(c.x + 0.1, c.y, c.z - 0.05),
                Point3D(c.x, c.y, c.z + 0.1), Point3D(0.1, 0.2, 0.3), Point3D(0.4, 0.5, 0.6));
    // Each corner gets a different normal, so swapped or recomputed normals fail
    // ExpectSameSurface.
    for (int i = 0; i < 3; ++i) t.normal[i] = Point3D(0, i, 1);
    return t;
}

Point3D Moved(const CTRIANGLE& before, const CTRIANGLE& after, int corner) {
    Point3D d;
    return Sub(d, after.vertex[corner], before.vertex[corner]);
}

void ExpectSameSurface(const CTRIANGLE& a, const CTRIANGLE& b) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Equal(a.normal[i], b.normal[i])) << i;
        EXPECT_EQ(a.texCoord[i].s, b.texCoord[i].s) << i;
        EXPECT_EQ(a.texCoord[i].t, b.texCoord[i].t) << i;
    }
}

TEST(ShatterTriangle, FirstBigFrameLiftsAShardAboveTheCentre) {
    const CTRIANGLE tri = TriangleAround(Point3D(0, 1, 0));
    const CTRIANGLE moved = ShatterTriangle(tri, kShatterCentre, 3.0, kShatterPull, 0.1);
    // The centroid lies 3 above the centre. The throw is 0.09 * (2 - 0.6065) = 0.1254 and the pull
    // takes off 0.3 * 0.1 * 0.1 = 0.003, which leaves 0.1224.
    const double expected = 0.9 * 0.1 * (2 - std::exp(-0.5)) - 0.003;
    EXPECT_NEAR(expected, 0.1224, 1e-4);
    for (int corner = 0; corner < 3; ++corner) {
        const Point3D d = Moved(tri, moved, corner);
        EXPECT_NEAR(d.x, 0, 1e-15);
        EXPECT_NEAR(d.y, expected, 1e-12);
        EXPECT_NEAR(d.z, 0, 1e-15);
    }
    ExpectSameSurface(tri, moved);
}

TEST(BurstTriangle, CornerAtTheCentreFeelsOnlyThePull) {
    CTRIANGLE tri = TriangleAround(Point3D(0.5, 0, 0.5));
    // A corner at the centre has no direction to be thrown in, so only the pull is left: -1 * 0.7
    // * 0.7 = -0.49 in y.
    tri.vertex[0] = kBurstCentre;
    const double t = 0.7;
    const CTRIANGLE moved = BurstTriangle(tri, kBurstCentre, 6.0, kBurstPull, t);
    const Point3D pulled = Moved(tri, moved, 0);
    EXPECT_EQ(pulled.x, 0);
    EXPECT_NEAR(pulled.y, -t * t, 1e-15);
    EXPECT_EQ(pulled.z, 0);
    // The other corners are thrown away from the centre as well.
    EXPECT_GT(Moved(tri, moved, 1).x, 0);
    EXPECT_GT(Moved(tri, moved, 2).z, 0);
    ExpectSameSurface(tri, moved);
}

TEST(BurstTriangle, SharedCornersMoveAlike) {
    const CTRIANGLE a = TriangleAround(Point3D(0.3, 0.8, 0.1));
    CTRIANGLE b = TriangleAround(Point3D(-0.4, 0.2, 0.6));
    // The shared corner has another index and another centroid in each triangle. If either
    // mattered, cracks would open between neighbours.
    b.vertex[1] = a.vertex[2];
    const CTRIANGLE ma = BurstTriangle(a, kBurstCentre, 6.0, kBurstPull, 1.3);
    const CTRIANGLE mb = BurstTriangle(b, kBurstCentre, 6.0, kBurstPull, 1.3);
    EXPECT_TRUE(Equal(ma.vertex[2], mb.vertex[1]));
}

// Without a pull a shard flies in a straight line away from the centre, ever farther.
TEST(ShatterTriangle, SmallShatterHasNoPull) {
    const CTRIANGLE tri = TriangleAround(Point3D(0.2, 0.3, -0.1));
    Point3D away;
    Sub(away, Point3D(0.2, 0.3, -0.1), kShatterCentre);
    double lastLength = 0;
    for (int k = 0; k < 15; ++k) {
        const double t = (k + 1) / 5.0;
        const Point3D d = Moved(tri, ShatterTriangle(tri, kShatterCentre, 3.0, Point3D(), t), 0);
        // A zero cross product puts d on the line through the centre, and the positive dot product
        // below picks its outward side.
        EXPECT_NEAR(Length(Cross(d, away)), 0, 1e-12) << "frame " << k;
        EXPECT_GT(Dot(d, away), 0);
        EXPECT_GT(Length(d), lastLength);
        lastLength = Length(d);
    }
}

TEST(BuildFrame, EveryFrameStartsFromTheUnmovedSource) {
    ForwardList<CTRIANGLE> source;
    const std::vector<Point3D> centroids = {Point3D(0, 1, 0), Point3D(1, 0, 0), Point3D(0, -1, 0.5)};
    for (const Point3D& c : centroids) source.add(TriangleAround(c));
    for (bool shatter : {true, false}) {
        SCOPED_TRACE(shatter ? "shatter" : "burst");
        ForwardList<CTRIANGLE> first, second;
        // If building the frame for 0.1 moved the source, the frame for 0.2 would start from
        // displaced triangles and miss the expected corners.
        BuildFrame(source, first, kShatterCentre, 3.0, kShatterPull, 0.1, shatter);
        BuildFrame(source, second, kShatterCentre, 3.0, kShatterPull, 0.2, shatter);
        ASSERT_EQ(first.count, 3);
        ASSERT_EQ(second.count, 3);
        const std::vector<CTRIANGLE> read = Elements(source), built = Elements(second);
        for (size_t k = 0; k < centroids.size(); ++k) {
            const CTRIANGLE unmoved = TriangleAround(centroids[k]);
            EXPECT_TRUE(Equal(read[k].vertex[0], unmoved.vertex[0])) << "the source is only read";
            const CTRIANGLE expected = shatter ? ShatterTriangle(unmoved, kShatterCentre, 3.0, kShatterPull, 0.2)
                                               : BurstTriangle(unmoved, kShatterCentre, 3.0, kShatterPull, 0.2);
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(Equal(built[k].vertex[i], expected.vertex[i]));
        }
    }
}

} // namespace
} // namespace game
