// The cues asked for and not yet taken by the program.
#include "cues/cues.h"

#include <utility>

namespace game {

namespace {

std::vector<SoundCue> pending;

} // namespace

void Cue(int slot) {
    SoundCue cue;
    cue.slot = slot;
    pending.push_back(cue);
}

void CueAt(int slot, const Point3D& at, const Point3D& ear, double earYaw) {
    SoundCue cue;
    cue.slot = slot;
    cue.placed = true;
    cue.at = at;
    cue.ear = ear;
    cue.earYaw = earYaw;
    pending.push_back(cue);
}

std::vector<SoundCue> TakeCues() { return std::exchange(pending, {}); }

} // namespace game
