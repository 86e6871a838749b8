// The clip volume of the projection and camera as six planes in world space, and the tests against them.
#include "render/view_volume.h"

#include <GL/gl.h>

#include <cmath>

namespace game {

namespace {

// How far outside a side a mesh must lie before it is left out. GL turns the corners with float matrices,
// whose rounding across the arena stays far below a thousandth of a unit.
constexpr double kSlack = 0.05;

// Row i of the product projection * modelview, both column-major.
void ProductRow(const double p[16], const double m[16], int i, double row[4]) {
    for (int j = 0; j < 4; ++j) {
        double sum = 0;
        for (int k = 0; k < 4; ++k) sum += p[k * 4 + i] * m[j * 4 + k];
        row[j] = sum;
    }
}

} // namespace

ViewVolume ViewVolume::FromMatrices(const double projection[16], const double modelview[16]) {
    double rows[4][4];
    for (int i = 0; i < 4; ++i) ProductRow(projection, modelview, i, rows[i]);
    ViewVolume volume;
    // Inside the clip volume: -w <= x, y, z <= w, i.e. w + c >= 0 and w - c >= 0 for each coordinate c.
    for (int side = 0; side < 6; ++side) {
        const double sign = side % 2 == 0 ? 1.0 : -1.0;
        double* plane = volume.sides_[side];
        for (int j = 0; j < 4; ++j) plane[j] = rows[3][j] + sign * rows[side / 2][j];
        const double length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        if (!(length > 0) || !std::isfinite(length) || !std::isfinite(plane[3])) return ViewVolume();
        for (double& c : volume.sides_[side]) c /= length;
    }
    volume.everything_ = false;
    return volume;
}

ViewVolume ViewVolume::Current() {
    // Without a context GL leaves the arrays alone: not-a-number then lets everything through.
    double projection[16], modelview[16];
    for (int k = 0; k < 16; ++k) projection[k] = modelview[k] = std::nan("");
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    return FromMatrices(projection, modelview);
}

bool ViewVolume::MayShowBall(const Point3D& centre, double radius) const {
    if (everything_) return true;
    for (const double* s : sides_) {
        if (s[0] * centre.x + s[1] * centre.y + s[2] * centre.z + s[3] < -(radius + kSlack)) return false;
    }
    return true;
}

bool ViewVolume::MayShowBox(const Point3D& low, const Point3D& high) const {
    if (everything_) return true;
    for (const double* s : sides_) {
        // The corner farthest along the inward normal.
        const double x = s[0] >= 0 ? high.x : low.x;
        const double y = s[1] >= 0 ? high.y : low.y;
        const double z = s[2] >= 0 ? high.z : low.z;
        if (s[0] * x + s[1] * y + s[2] * z + s[3] < -kSlack) return false;
    }
    return true;
}

} // namespace game
