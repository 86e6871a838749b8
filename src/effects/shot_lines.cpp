// The beam's tracer lines: each is shown and fades over its life, one step a tick.
#include "effects/effects.h"

namespace game {

void AddShotLine(const Point3D& from, const Point3D& to) {
    WorldEffects().shotLines.add(ShotLine{from, to, kShotLineTicks});
}

void AgeShotLines(std::vector<ShotLine>* shown) {
    WorldEffects().shotLines.walk([shown](ShotLine& s) {
        if (shown) shown->push_back(s);
        s.life -= 1;
        if (s.life <= 0) WorldEffects().shotLines.removeCurrent();
    });
}

} // namespace game
