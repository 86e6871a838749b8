// Test seams of the program: what the options panel left in force, read back.
#pragma once

#include "app/shell.h"

namespace game {

// The frame pacing and the mouse look's scale in force.
const FramePacing& CurrentFramePacing();
double MouseSensitivity();

} // namespace game
