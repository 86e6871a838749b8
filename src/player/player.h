// The player record and its controls: mouse look, walking keys, thrust, jump, physics and damage.
#pragma once

#include "math/point3d.h"

namespace game {

struct Player {
    Point3D position{100, 98, 100}; // eye, and centre of the radius-1 collision sphere
    Point3D velocity;               // units per tick
    double yaw = 0;                 // radians in [0, full turn]; 0 looks along +x, growing turns right
    double pitch = 0;               // radians, clamped to a quarter turn either way
    Point3D lookDir;                // unit view direction; zero until the first mouse look
    int health = 100;
    int energy = 20000;
    double hurtFlash = 0;
    int contactCooldown = 10;
    int airTicks = 0;
    bool grounded = false;
    bool impulseFree = false;
    bool thrusting = false;
};

// The player of the world this thread runs, and binding another (returning the one bound before).
Player& WorldPlayer();
Player* BindPlayer(Player* player);

constexpr int kMaxEnergy = 20000;
// Ticks after the last contact during which the player still counts as on the ground; a jump spends them.
constexpr int kGroundGraceTicks = 5;

void MouseLook(double dYaw, double dPitch);
// A view turned by dYaw and dPitch, as mouse look turns it: the yaw kept within a full turn, the pitch within
// a quarter turn either way. The frames between ticks turn the drawn view the same way.
void TurnLook(double& yaw, double& pitch, double dYaw, double dPitch);
// The unit direction a view of that yaw and pitch looks along.
Point3D LookDirection(double yaw, double pitch);
void KeyboardMove();
void AddImpulse(double dx, double dy, double dz, bool groundOnly);
// The right-button jump: accepted within four ticks of the last contact.
void Jump();

// One tick of movement: gravity, thrust, speed limit, sliding over the world, friction, the move.
void UpdatePlayer();
// Once a tick, last of the player's steps: the hurt flash fades and thrust spends energy, or energy
// comes back by one up to the full 20000.
void AgeHurtFlashAndEnergy();
// Damage from monsters and blasts: pushed sideways by push (its height ignored) and lifted, health down
// by amount, or three times that while energy is overdrawn.
void HurtPlayer(const Point3D& push, int amount);

} // namespace game
