// The intersection tests: each states which bounds are inclusive, because callers rely on it.
#include "math/intersect.h"

#include <cmath>

namespace game {

namespace {

// Fraction along s0-s1 of the foot of the perpendicular from p.
double SegmentFraction(const Point3D& p, const Point3D& s0, const Point3D& s1) {
    Point3D ps, seg;
    Sub(ps, p, s0);
    Sub(seg, s1, s0);
    // The result is not clamped: below 0 or above 1 the foot lies beyond an end, and the callers
    // test for that. With s0 (0,0,0), s1 (4,0,0) and p (1,3,0) it is 4 / 16 = 0.25.
    return Dot(ps, seg) / NonZero(LengthSq(seg));
}

Point3D PointAlong(const Point3D& s0, const Point3D& s1, double t) {
    return Point3D(s0.x + t * (s1.x - s0.x), s0.y + t * (s1.y - s0.y), s0.z + t * (s1.z - s0.z));
}

// p and the centroid g lie on the same side of the pyramid face through edge ea-eb and apex e.
bool SameSideOfEdge(const Point3D& p, const Point3D& g, const Point3D& e, const Point3D& ea, const Point3D& eb) {
    Point3D side, pe, ge;
    FaceNormal(side, ea, eb, e);
    // Which way side points depends on the order of ea and eb, so only the agreement of the two
    // signs counts.
    return Sign(Dot(Sub(pe, p, e), side)) == Sign(Dot(Sub(ge, g, e), side));
}

} // namespace

Point3D Centroid(const TRIANGLE& t) {
    return Point3D((t.vertex[0].x + t.vertex[1].x + t.vertex[2].x) / 3,
                   (t.vertex[0].y + t.vertex[1].y + t.vertex[2].y) / 3,
                   (t.vertex[0].z + t.vertex[1].z + t.vertex[2].z) / 3);
}

bool CubesOverlap(const Point3D& a, double ha, const Point3D& b, double hb) {
    // One axis with a gap is enough to part the cubes. Centres 0 and 3 with halves 1 and 2 give 1
    // < 1, no gap, so touching cubes go on to the next test.
    if (a.x + ha < b.x - hb) return false;
    if (b.y - hb > a.y + ha) return false;
    if (a.z + ha < b.z - hb) return false;
    if (b.x + hb < a.x - ha) return false;
    if (a.y - ha > b.y + hb) return false;
    if (a.z - ha > b.z + hb) return false;
    return true;
}

bool PointInCube(const Point3D& c, double h, const Point3D& p, bool checkHeight) {
    // Asked as "not inside", so a NaN coordinate counts as outside.
    if (!(c.x - h < p.x && p.x < c.x + h)) return false;
    if (!(c.z - h < p.z && p.z < c.z + h)) return false;
    if (checkHeight && !(c.y - h < p.y && p.y < c.y + h)) return false;
    return true;
}

bool SpheresTouch(const Point3D& a, double ra, const Point3D& b, double rb) {
    if (!CubesOverlap(a, ra, b, rb)) return false;
    return Sqr(ra + rb) >= Sqr(a.y - b.y) + Sqr(a.x - b.x) + Sqr(a.z - b.z);
}

double PointSegmentDistance(const Point3D& p, const Point3D& s0, const Point3D& s1) {
    const double d0 = DistanceSq(p, s0), d1 = DistanceSq(p, s1);
    const double m = d0 < d1 ? d0 : d1;
    const double t = SegmentFraction(p, s0, s1);
    if (t < 0 || t > 1) return std::sqrt(m);
    const double onSegment = Distance(PointAlong(s0, s1, t), p);
    const double nearerEnd = std::sqrt(m);
    // Rounding in the foot can put it slightly farther away than an end, so the smaller distance
    // wins; ClosestPointOnSegment returns the foot's distance without this comparison.
    return onSegment < nearerEnd ? onSegment : nearerEnd;
}

double ClosestPointOnSegment(const Point3D& p, const Point3D& s0, const Point3D& s1, Point3D& cp) {
    const double d0 = DistanceSq(p, s0), d1 = DistanceSq(p, s1);
    cp = d1 < d0 ? s1 : s0;
    const double t = SegmentFraction(p, s0, s1);
    if (t >= 0 && t <= 1) {
        cp = PointAlong(s0, s1, t);
        return Distance(cp, p);
    }
    return std::sqrt(d0 < d1 ? d0 : d1);
}

bool InsideTriangle(const Point3D& p, const TRIANGLE& t) {
    const Point3D g = Centroid(t);
    Point3D e;
    // The apex must leave the triangle's plane: with it in the plane, all three faces would
    // coincide with that plane and separate nothing.
    Add(e, g, t.normal);
    const Point3D* v = t.vertex;
    return SameSideOfEdge(p, g, e, v[0], v[1]) && SameSideOfEdge(p, g, e, v[0], v[2]) &&
           SameSideOfEdge(p, g, e, v[1], v[2]);
}

// The three edges in the order InsideTriangle tests them.
constexpr int kSideEdges[3][2] = {{0, 1}, {0, 2}, {1, 2}};

TriangleSides MakeTriangleSides(const TRIANGLE& t) {
    TriangleSides s;
    const Point3D& g = s.centroid = Centroid(t);
    Add(s.apex, g, t.normal);
    for (int k = 0; k < 3; ++k) {
        Point3D ge;
        // Same argument order as in SameSideOfEdge, so the planes and signs match the direct test
        // bit for bit.
        FaceNormal(s.side[k], t.vertex[kSideEdges[k][0]], t.vertex[kSideEdges[k][1]], s.apex);
        s.centroidSide[k] = Sign(Dot(Sub(ge, g, s.apex), s.side[k]));
    }
    return s;
}

bool InsideTriangle(const Point3D& p, const TriangleSides& sides) {
    for (int k = 0; k < 3; ++k) {
        Point3D pe;
        if (Sign(Dot(Sub(pe, p, sides.apex), sides.side[k])) != sides.centroidSide[k]) return false;
    }
    return true;
}

namespace {

bool Inside(const Point3D& p, const TRIANGLE& t, const TriangleSides* sides) {
    return sides ? InsideTriangle(p, *sides) : InsideTriangle(p, t);
}

} // namespace

bool SegmentHitsTriangle(const Point3D& s0, const Point3D& s1, const TRIANGLE& t, Point3D& hit,
                         const TriangleSides* sides) {
    Point3D seg, toPlane;
    const double dn = Dot(Sub(seg, s1, s0), t.normal);
    // Rejects a segment that runs along the plane, leaves through the front or has no length; from
    // here dn is negative.
    if (dn >= 0) return false;
    // Fraction of the segment at the plane: falling from height 3 to -1 gives -3 / -4 = 0.75. An
    // end exactly on the plane is no hit, and hit then stays unwritten.
    const double k = Dot(Sub(toPlane, t.vertex[0], s0), t.normal) / NonZero(dn);
    if (k <= 0 || k >= 1) return false;
    hit = PointAlong(s0, s1, k);
    return Inside(hit, t, sides);
}

bool SphereTriangleContact(const Point3D& from, const Point3D& to, const TRIANGLE& t, double r, bool facesOnly,
                           Point3D& push, const TriangleSides* sides) {
    // Cheapest rejections first: the bounding sphere, then the direction of motion.
    if (DistanceSq(sides ? sides->centroid : Centroid(t), to) > Sqr(t.radius + r)) return false;
    Point3D move;
    if (Dot(Sub(move, to, from), t.normal) >= 0) return false;

    Point3D toPlane, foot, along;
    const double k = Dot(Sub(toPlane, t.vertex[0], to), t.normal);
    // k is the signed distance from to to the plane along the unit normal, negative in front. The
    // check below drops the sign, so a centre less than r behind the plane still counts.
    Add(foot, to, Scale(along, t.normal, k));
    if (DistanceSq(to, foot) >= Sqr(r)) return false;
    if (Inside(foot, t, sides)) {
        push = t.normal;
        return true;
    }
    if (facesOnly) return false;

    static const int kEdges[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    for (const auto& edge : kEdges) {
        Point3D cp;
        // The first edge within reach decides, not the nearest, so near a corner the order of
        // kEdges chooses the push.
        if (ClosestPointOnSegment(to, t.vertex[edge[0]], t.vertex[edge[1]], cp) <= r) {
            // Points from the edge back to where the move began; unlike the face's normal, its
            // length varies, so it is a direction and not a depth.
            Sub(push, from, cp);
            return true;
        }
    }
    return false;
}

} // namespace game
