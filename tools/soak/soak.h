// The soak's parts: the scripted input of each scenario and the checks run after every tick.
#pragma once

#include <string>

namespace soak {

// The input of one scenario before tick `tick`: key and button events, mouse motion, and the top-ups
// (health, energy, ammunition) that keep a long game going. False for an unknown scenario name.
bool ApplyScenario(const std::string& name, long tick);
bool KnownScenario(const std::string& name);
// The new arenas the "restarts" scenario asks for, one every 20 ticks.
constexpr int kSoakRestarts = 50;

// The largest counts seen so far, for the closing figures.
struct Peaks {
    long monsters = 0, missiles = 0, shotLines = 0, flashes = 0, meshEffects = 0, pickups = 0;
};

// Checks every position, velocity and health of the game is finite and every list within its bound;
// empty when all holds, else what is wrong. Raises the peaks.
std::string CheckInvariants(Peaks& peaks);

} // namespace soak
