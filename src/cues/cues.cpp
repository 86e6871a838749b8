// The cues asked for and not yet taken by the program.
#include "cues/cues.h"

#include <utility>

namespace game {

// The cues of the world this thread runs.
static thread_local CueState* boundCues = nullptr;

CueState& WorldCues() {
    return *boundCues;
}
CueState* BindCues(CueState* cues) {
    return std::exchange(boundCues, cues);
}

void Cue(int slot) {
    SoundCue cue;
    cue.slot = slot;
    WorldCues().pending.push_back(cue);
}

void CueAt(int slot, const Point3D& at, const Point3D& ear, double earYaw) {
    WorldCues().pending.push_back(SoundCue{slot, true, at, ear, earYaw});
}

std::vector<SoundCue> TakeCues() {
    return std::exchange(WorldCues().pending, {});
}

} // namespace game
