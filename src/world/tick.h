// One tick of the game: 20 ms of flight and ageing, movement, fighting, timers and spawning, in an order fixed
// by the recordings (every random draw has its place: a change of order changes every hash). It calls no GL
// and no platform function and reads no clock: the program hands it the input and draws the picture it leaves.
#pragma once

#include "world/picture.h"
#include "world/world.h"

namespace game {

// The steps of a tick, and the two the program adds after it when it draws (frame and swap).
enum TickStep {
    kStepFrame,
    kStepSwap,
    kStepFlight,
    kStepMouseLook,
    kStepKeyboard,
    kStepMonsters,
    kStepContact,
    kStepPickups,
    kStepPhysics,
    kStepWeapons,
    kStepTimers,
    kStepSpawn,
    kTickStepCount
};

// Mouse look: radians the view turns per pixel of pointer motion, the game's own and the most allowed.
constexpr double kDefaultMouseSensitivity = 0.003;
constexpr double kMaxMouseSensitivity = 0.1;

// What the program hands a tick besides the keys held: the pointer's motion since the last tick, in pixels
// (x right, y down), and how that turns the view.
struct TickInput {
    int mouseDx = 0;
    int mouseDy = 0;
    double sensitivity = 0; // radians per pixel
    bool invertMouse = false;
};

// The turn the input's motion makes, in radians: moving the pointer right turns right, moving it up looks up
// (down when inverted).
void MouseTurn(const TickInput& input, double& dYaw, double& dPitch);

// Told as each step of a tick ends, for the program that times them.
class TickLaps {
public:
    virtual ~TickLaps() = default;
    virtual void Lap(TickStep step) = 0;
};

// The camera, the pickups and the monsters in drawing range as they stand in the bound world: what a tick's
// frame shows of them, taken before its flight.
void TakeSight(TickPicture& picture);

// Runs one tick of the world and leaves what it shows in picture; with no picture (nothing draws), the
// same tick. The sounds it asks for wait in the world's cues.
void Tick(World& world, const TickInput& input, TickPicture* picture = nullptr, TickLaps* laps = nullptr);

} // namespace game
