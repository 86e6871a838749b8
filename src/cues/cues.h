// Sound cues: the sounds the game asks for, in order, each with where it is and where the listener stood and
// faced when it started. The game plays nothing itself; the program plays the cues through the sound device.
#pragma once

#include <vector>

#include "math/point3d.h"

namespace game {

constexpr int kSoundSlotCount = 23;

// Slot numbers the game plays by name.
constexpr int kSlotFirstShoot = 0;   // 0 to 4, one at random
constexpr int kSlotEmpty = 5;
constexpr int kSlotBigBlast = 6;
constexpr int kSlotBolt = 7;
constexpr int kSlotRocket = 8;
constexpr int kSlotGoods = 9;
constexpr int kSlotDead = 10;
constexpr int kSlotMonsterDeath = 11;
constexpr int kSlotFirstHurt = 12;   // 12 to 14, one at random
constexpr int kSlotPlastic = 15;
constexpr int kSlotFirstMonsterHit = 16;  // 16 to 20, one at random
constexpr int kSlotBlast = 21;
constexpr int kSlotMissileEnd = 22;

struct SoundCue {
    int slot = 0;
    bool placed = false; // false: at the listener, with no direction or distance
    Point3D at;          // where a placed sound is
    Point3D ear;         // the listener's position and heading (yaw, radians) when it started
    double earYaw = 0;
};

// The cues a world asked for and the program has not taken yet.
struct CueState {
    std::vector<SoundCue> pending;
};

// The cues of the world this thread runs, and binding another (returning the one bound before).
CueState& WorldCues();
CueState* BindCues(CueState* cues);

// A sound at the listener.
void Cue(int slot);
// A sound at a world position, heard from ear facing earYaw.
void CueAt(int slot, const Point3D& at, const Point3D& ear, double earYaw);
// The cues asked for since the last take, oldest first; none are left.
std::vector<SoundCue> TakeCues();

} // namespace game
