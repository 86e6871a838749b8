// Mouse look, walking keys, thrust key, impulses and the jump.
#include "player/player.h"

#include <utility>

#include <cmath>

#include "input/input.h"

namespace game {

// The player of the world this thread runs.
static thread_local Player* boundPlayer = nullptr;

Player& WorldPlayer() {
    return *boundPlayer;
}
Player* BindPlayer(Player* player) {
    return std::exchange(boundPlayer, player);
}

void MouseLook(double dYaw, double dPitch) {
    Player& player = WorldPlayer();
    player.yaw += dYaw;
    if (player.yaw > kFullTurn) player.yaw -= kFullTurn;
    if (player.yaw < 0) player.yaw += kFullTurn;
    player.pitch += dPitch;
    if (player.pitch > kQuarterTurn) player.pitch = kQuarterTurn;
    if (player.pitch < -kQuarterTurn) player.pitch = -kQuarterTurn;
    const double cp = std::cos(player.pitch);
    player.lookDir = Point3D(std::cos(player.yaw) * cp, std::sin(player.pitch), std::sin(player.yaw) * cp);
}

void KeyboardMove() {
    Player& player = WorldPlayer();
    KeyTable& keys = WorldKeys();
    const double s = std::sin(player.yaw), c = std::cos(player.yaw);
    if (keys.IsDown(Key::A)) AddImpulse(0.1 * s, 0, -0.1 * c, true);
    if (keys.IsDown(Key::D)) AddImpulse(-0.1 * s, 0, 0.1 * c, true);
    if (keys.IsDown(Key::W)) AddImpulse(0.1 * c, 0, 0.1 * s, true);
    if (keys.IsDown(Key::S)) AddImpulse(-0.1 * c, 0, -0.1 * s, true);
    player.thrusting = keys.IsDown(Key::E);
}

void AddImpulse(double dx, double dy, double dz, bool groundOnly) {
    Player& player = WorldPlayer();
    if (groundOnly && !player.grounded) return;
    player.impulseFree = false;
    player.velocity.x += dx;
    player.velocity.y += dy;
    player.velocity.z += dz;
}

void Jump() {
    Player& player = WorldPlayer();
    if (player.airTicks >= kGroundGraceTicks) return;
    AddImpulse(0, 0.5, 0, false);
    player.airTicks = kGroundGraceTicks;
}

} // namespace game
