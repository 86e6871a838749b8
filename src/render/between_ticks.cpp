// Blending two ticks' pictures for the frames drawn between them.
#include "render/between_ticks.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "math/point3d.h"
#include "player/player.h"

namespace game {

namespace {

double Mix(double a, double b, double fraction) { return a + (b - a) * fraction; }

Point3D Mix(const Point3D& a, const Point3D& b, double fraction) {
    return Point3D(Mix(a.x, b.x, fraction), Mix(a.y, b.y, fraction), Mix(a.z, b.z, fraction));
}

// The point `fraction` of the way from a to b, or a when b lies farther than a step allows.
Point3D Slide(const Point3D& a, const Point3D& b, double fraction, double maxStep) {
    return Distance(a, b) <= maxStep ? Mix(a, b, fraction) : a;
}

// The yaw `fraction` of the way from a to b the short way round, kept within a full turn as mouse look
// keeps it.
double MixYaw(double a, double b, double fraction) {
    double turn = b - a;
    if (turn > kFullTurn / 2) turn -= kFullTurn;
    if (turn < -kFullTurn / 2) turn += kFullTurn;
    double yaw = a, pitch = 0;
    TurnLook(yaw, pitch, turn * fraction, 0);
    return yaw;
}

// The ids of a list of monsters or missiles with their places, sorted for lookup.
template <class Thing> class IdIndex {
public:
    explicit IdIndex(const std::vector<Thing>& things) : things_(things) {
        places_.reserve(things.size());
        for (size_t i = 0; i < things.size(); ++i) places_.emplace_back(things[i].id, i);
        std::sort(places_.begin(), places_.end());
    }
    // The thing of that id, or null.
    const Thing* Find(std::uint32_t id) const {
        const auto at = std::lower_bound(places_.begin(), places_.end(), std::make_pair(id, size_t{0}));
        return at != places_.end() && at->first == id ? &things_[at->second] : nullptr;
    }

private:
    const std::vector<Thing>& things_;
    std::vector<std::pair<std::uint32_t, size_t>> places_;
};

void SlideMonsters(const TickPicture& to, double fraction, TickPicture& out) {
    const IdIndex<BallMonster> next(to.monsters);
    for (BallMonster& m : out.monsters) {
        if (const BallMonster* later = next.Find(m.id)) m.pos = Slide(m.pos, later->pos, fraction, kMaxMonsterStep);
    }
}

// A missile may go twice its speed between two pictures (its flight, then a bounce) and still be the
// same flight.
void SlideMissiles(const TickPicture& to, double fraction, TickPicture& out) {
    const IdIndex<Missile> next(to.missiles);
    for (Missile& m : out.missiles) {
        const Missile* later = next.Find(m.id);
        if (later) m.pos = Slide(m.pos, later->pos, fraction, 2 * Length(m.vel) + 1);
    }
}

void SlideMonsterArrow(const TickPicture& to, double fraction, TickPicture& out) {
    if (out.monsterCount != 0 && to.monsterCount != 0 && out.firstMonsterId == to.firstMonsterId)
        out.firstMonster = Slide(out.firstMonster, to.firstMonster, fraction, kMaxMonsterStep);
}

} // namespace

ViewPoint BlendViewPoints(const ViewPoint& from, const ViewPoint& to, double fraction) {
    if (fraction <= 0) return from;
    fraction = std::min(fraction, 1.0);
    return ViewPoint{Slide(from.eye, to.eye, fraction, kMaxEyeStep), MixYaw(from.yaw, to.yaw, fraction),
                     Mix(from.pitch, to.pitch, fraction)};
}

void TurnPictureView(TickPicture& picture, double yaw, double pitch) {
    picture.yaw = yaw;
    picture.pitch = pitch;
    picture.view = LookDirection(yaw, pitch);
}

void BlendPictures(const TickPicture& from, const TickPicture& to, double fraction, TickPicture& out) {
    if (from.arena != to.arena) {
        out = to;
        return;
    }
    out = from;
    if (fraction <= 0) return;
    fraction = std::min(fraction, 1.0);
    const ViewPoint camera = BlendViewPoints(ViewPointOf(from), ViewPointOf(to), fraction);
    out.eye = camera.eye;
    TurnPictureView(out, camera.yaw, camera.pitch);
    SlideMonsters(to, fraction, out);
    SlideMissiles(to, fraction, out);
    SlideMonsterArrow(to, fraction, out);
    out.effectsAge = fraction;
}

} // namespace game
