// The beam's tracer lines: white at the far end fading to a clear yellow at the muzzle, and over their life.
#include <GL/gl.h>

#include "effects/effects.h"

namespace game {

sts<ShotLine> shotLines;

void AddShotLine(const Point3D& from, const Point3D& to) { shotLines.add(ShotLine{from, to, kShotLineTicks}); }

void DrawShotLines() {
    shotLines.walk([](ShotLine& s) {
        glBegin(GL_LINES);
        glColor4d(1, 1, 1, s.life / static_cast<double>(kShotLineTicks));
        glVertex3d(s.to.x, s.to.y, s.to.z);
        glColor4d(1, 0.9, 0.3, 0);
        glVertex3d(s.from.x, s.from.y, s.from.z);
        glEnd();
        s.life -= 1;
        if (s.life <= 0) shotLines.removeCurrent();
    });
}

} // namespace game
