// Point3D and its free functions: the vector arithmetic every subsystem computes with.
#pragma once

#include <cmath>

namespace game {

constexpr double kFullTurn = 6.283185307;
constexpr double kQuarterTurn = 1.570796326;
constexpr double kDegToRad = 0.017453292;
constexpr double kRadToDeg = 57.295781219;

struct Point3D {
    double x = 0, y = 0, z = 0;
    Point3D() = default;
    constexpr Point3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
};

inline double Sqr(double x) { return x * x; }
inline double Pow4(double x) { return x * x * x * x; }
inline double Hypot2(double a, double b) { return std::sqrt(a * a + b * b); }
inline double SumSq(double a, double b, double c) { return a * a + b * b + c * c; }
double IntPow(double x, int n);
// Division guard: an exact zero (either sign) becomes 0.000001.
inline double NonZero(double x) { return x != 0 ? x : 0.000001; }
inline double Sign(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// Vector results go into `out` and are returned by reference so that calls nest.
inline Point3D& Add(Point3D& out, const Point3D& a, const Point3D& b) {
    out.x = a.x + b.x;
    out.y = a.y + b.y;
    out.z = a.z + b.z;
    return out;
}
inline Point3D& Sub(Point3D& out, const Point3D& a, const Point3D& b) {
    out.x = a.x - b.x;
    out.y = a.y - b.y;
    out.z = a.z - b.z;
    return out;
}
inline Point3D& Scale(Point3D& out, const Point3D& v, double s) {
    out.x = v.x * s;
    out.y = v.y * s;
    out.z = v.z * s;
    return out;
}
inline Point3D& Divide(Point3D& out, const Point3D& v, double s) {
    const double d = NonZero(s);
    out.x = v.x / d;
    out.y = v.y / d;
    out.z = v.z / d;
    return out;
}
inline double Dot(const Point3D& a, const Point3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double LengthSq(const Point3D& v) { return SumSq(v.x, v.y, v.z); }
inline double Length(const Point3D& v) { return std::sqrt(LengthSq(v)); }
inline double DistanceSq(const Point3D& a, const Point3D& b) { return SumSq(a.x - b.x, a.y - b.y, a.z - b.z); }
inline double Distance(const Point3D& a, const Point3D& b) { return std::sqrt(DistanceSq(a, b)); }
// Exact compare, no epsilon.
inline bool Equal(const Point3D& a, const Point3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline void Normalize(Point3D& v) { Divide(v, v, Length(v)); }
// (0, 1, 0) when any component is exactly 0, otherwise the unit vector of v.
Point3D SafeDirection(const Point3D& v);
// Right-handed cross product.
inline Point3D Cross(const Point3D& u, const Point3D& v) {
    return Point3D(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
}
// (p1 - p0) x (p2 - p0), not normalized.
inline Point3D& FaceNormal(Point3D& out, const Point3D& p0, const Point3D& p1, const Point3D& p2) {
    Point3D a, b;
    out = Cross(Sub(a, p1, p0), Sub(b, p2, p0));
    return out;
}
// Direction of the line where planes with normals nA and nB meet, scaled so one component is 1.
Point3D& CreaseDirection(Point3D& out, const Point3D& nA, const Point3D& nB);
// v without its part along n; out may be v.
Point3D& RemoveComponent(Point3D& out, const Point3D& v, const Point3D& n);
// v projected onto the crease of nA and nB; out may be v.
Point3D& ProjectOnCrease(Point3D& out, const Point3D& v, const Point3D& nA, const Point3D& nB);
// Turn p about the vertical through pivot by yaw, then tilt it by pitch in its vertical plane.
void RotateAboutPivot(Point3D& p, double yaw, double pitch, const Point3D& pivot);
// Three draws (x, y, z), each ((r mod 1000) - 500) / 1000 * s.
Point3D& RandomVector(Point3D& out, double s);
// Unit vector in the upper half-space: azimuth drawn first, then elevation below maxDegrees.
Point3D& RandomConeDirection(Point3D& out, int maxDegrees);

} // namespace game
