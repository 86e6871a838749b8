// The part of the world the projection and camera in force can put on screen, to skip what cannot show.
#pragma once

#include "math/point3d.h"

namespace game {

// The six sides of the clip volume in world units. A triangle wholly outside one side is clipped away and
// lights no pixel, so a mesh whose ball or box lies wholly outside one side can be left out of the frame
// without changing the picture. The tests keep a slack far above the rounding of the float matrices.
class ViewVolume {
public:
    // Lets everything through.
    ViewVolume() = default;
    // From the projection and modelview matrices in force. Without a GL context (the headless game) or with
    // a matrix that has no volume, it lets everything through.
    static ViewVolume Current();
    // The same from a projection and a modelview matrix, column by column as GL keeps them.
    static ViewVolume FromMatrices(const double projection[16], const double modelview[16]);

    // False only when the ball lies wholly outside one side.
    bool MayShowBall(const Point3D& centre, double radius) const;
    // False only when the box lies wholly outside one side.
    bool MayShowBox(const Point3D& low, const Point3D& high) const;
    bool LetsEverythingThrough() const { return everything_; }

private:
    bool everything_ = true;
    double sides_[6][4] = {}; // unit inward normal and offset: inside where n.p + d >= 0
};

} // namespace game
