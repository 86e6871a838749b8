// The vector functions that are too long to inline: powers, creases, pivots and random directions.
#include "math/point3d.h"

#include "math/game_math.h"
#include "math/random.h"

namespace game {

double IntPow(double x, int n) {
    if (n < 0) return 0;
    double r = x;
    for (int i = 1; i < n; ++i) r *= x;
    return r;
}

Point3D SafeDirection(const Point3D& v) {
    if (v.x == 0 || v.y == 0 || v.z == 0) return Point3D(0, 1, 0);
    Point3D out = v;
    Normalize(out);
    return out;
}

Point3D& CreaseDirection(Point3D& out, const Point3D& nA, const Point3D& nB) {
    const Point3D cr = Cross(nA, nB);
    // The crease direction is cr divided by one of its own components, and the comparisons steer
    // the division away from the smallest one. With cr = (2, -4, 1) the smallest is z, so y
    // divides: q = 4 and out = (-0.5, 1, -0.25).
    const double ax = std::fabs(cr.x), ay = std::fabs(cr.y), az = std::fabs(cr.z);
    double m = ax;
    if (ay < m) m = ay;
    if (az < m) m = az;
    if (az == m || ax == m) {
        const double q = NonZero(-cr.y);
        out = Point3D(-cr.x / q, 1, -cr.z / q);
    } else if (ay == m) {
        const double q = NonZero(cr.x);
        out = Point3D(1, cr.y / q, cr.z / q);
    }
    return out;
}

Point3D& RemoveComponent(Point3D& out, const Point3D& v, const Point3D& n) {
    // Dividing by the squared length lets n have any length. A zero n gives k = 0, so v comes back
    // unchanged.
    const double k = Dot(v, n) / NonZero(LengthSq(n));
    out = Point3D(v.x - n.x * k, v.y - n.y * k, v.z - n.z * k);
    return out;
}

Point3D& ProjectOnCrease(Point3D& out, const Point3D& v, const Point3D& nA, const Point3D& nB) {
    Point3D w;
    CreaseDirection(w, nA, nB);
    // w is not a unit vector, so its squared length has to be divided out here.
    const double k = Dot(v, w) / NonZero(LengthSq(w));
    return Scale(out, w, k);
}

void RotateAboutPivot(Point3D& p, double yaw, double pitch, const Point3D& pivot) {
    Point3D d;
    Sub(d, p, pivot);
    const double u = Cos(yaw) * d.x - Sin(yaw) * d.z;
    const double w = Cos(yaw) * d.z + Sin(yaw) * d.x;
    const double h = Hypot2(u, w);
    // h is the horizontal distance from the pivot and k the factor that tilting applies to it, so
    // u and w keep their heading. At yaw 0 and pitch a quarter turn, an offset of (1, 0, 0) gets k
    // near 0 and ends about 1 below the pivot.
    const double k = (Sin(pitch) * d.y + Cos(pitch) * h) / NonZero(h);
    p.x = pivot.x + u * k;
    p.y = pivot.y + Cos(pitch) * d.y - Sin(pitch) * h;
    p.z = pivot.z + w * k;
}

Point3D& RandomVector(Point3D& out, double s) {
    // Separate statements fix the order of the draws; swapping them would change which number each
    // axis gets.
    const int r1 = NextRandom();
    const int r2 = NextRandom();
    const int r3 = NextRandom();
    out.x = ((r1 % 1000) - 500) / 1000.0 * s;
    out.y = ((r2 % 1000) - 500) / 1000.0 * s;
    out.z = ((r3 % 1000) - 500) / 1000.0 * s;
    return out;
}

Point3D& RandomConeDirection(Point3D& out, int maxDegrees) {
    const double az = (NextRandom() % 360) * kDegToRad;
    // maxDegrees is a divisor here and must not be 0. Elevations are whole degrees: 30 gives 0 to
    // 29.
    const double el = (NextRandom() % maxDegrees) * kDegToRad;
    out = Point3D(Cos(az) * Cos(el), Sin(el), Sin(az) * Cos(el));
    return out;
}

} // namespace game
