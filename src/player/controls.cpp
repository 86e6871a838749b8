// Mouse look, walking keys, thrust key, impulses and the jump.
#include "player/player.h"

#include <cmath>

#include "input/input.h"

namespace game {

namespace {
// The player of the world this thread runs.
thread_local Player* boundPlayer = nullptr;
} // namespace

Player& WorldPlayer() {
    return *boundPlayer;
}

Player* BindPlayer(Player* player) {
    Player* before = boundPlayer;
    boundPlayer = player;
    return before;
}

void MouseLook(double dYaw, double dPitch) {
    WorldPlayer().yaw += dYaw;
    if (WorldPlayer().yaw > kFullTurn) WorldPlayer().yaw -= kFullTurn;
    if (WorldPlayer().yaw < 0) WorldPlayer().yaw += kFullTurn;
    WorldPlayer().pitch += dPitch;
    if (WorldPlayer().pitch > kQuarterTurn) WorldPlayer().pitch = kQuarterTurn;
    if (WorldPlayer().pitch < -kQuarterTurn) WorldPlayer().pitch = -kQuarterTurn;
    const double cp = std::cos(WorldPlayer().pitch);
    WorldPlayer().lookDir = Point3D(std::cos(WorldPlayer().yaw) * cp, std::sin(WorldPlayer().pitch),
                                    std::sin(WorldPlayer().yaw) * cp);
}

void KeyboardMove() {
    const double s = std::sin(WorldPlayer().yaw), c = std::cos(WorldPlayer().yaw);
    if (WorldKeys().IsDown(Key::A)) AddImpulse(0.1 * s, 0, -0.1 * c, true);
    if (WorldKeys().IsDown(Key::D)) AddImpulse(-0.1 * s, 0, 0.1 * c, true);
    if (WorldKeys().IsDown(Key::W)) AddImpulse(0.1 * c, 0, 0.1 * s, true);
    if (WorldKeys().IsDown(Key::S)) AddImpulse(-0.1 * c, 0, -0.1 * s, true);
    WorldPlayer().thrusting = WorldKeys().IsDown(Key::E);
}

void AddImpulse(double dx, double dy, double dz, bool groundOnly) {
    if (groundOnly && !WorldPlayer().grounded) return;
    WorldPlayer().impulseFree = false;
    WorldPlayer().velocity.x += dx;
    WorldPlayer().velocity.y += dy;
    WorldPlayer().velocity.z += dz;
}

void Jump() {
    if (WorldPlayer().airTicks >= kGroundGraceTicks) return;
    AddImpulse(0, 0.5, 0, false);
    WorldPlayer().airTicks = kGroundGraceTicks;
}

} // namespace game
