// One simulated game: start-up, the script's input tick by tick, and the state and dump at the end.
#pragma once

#include <string>

#include "record/script.h"
#include "options.h"

namespace sim {

// Runs the game as the options and script say. Prints the state JSON on stdout; returns the exit status
// (0, or 1 when --render finds no OpenGL or the dump cannot be written).
int RunSimulation(const Options& options, const game::Script& script);

} // namespace sim
