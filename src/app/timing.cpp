// The names and the last readings of the start-up stages and tick steps.
#include "app/timing.h"

namespace game {

const char* const kStartupStageNames[kStartupStageCount] = {
    "randomStart", "sound", "terrain", "arena", "compile", "pickupsAndWaves", "spheres", "explosionFrames",
};

const char* const kTickStepNames[kTickStepCount] = {
    "frame", "swap", "flight", "mouseLook", "keyboard", "monsters", "contact", "pickups", "physics", "weapons", "timers",
    "spawn",
};

double startupStageMillis[kStartupStageCount];
double tickStepMicros[kTickStepCount];

} // namespace game
