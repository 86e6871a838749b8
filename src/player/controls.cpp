// Mouse look, walking keys, thrust key, impulses and the jump.
#include "player/player.h"

#include <utility>

#include <cmath>

#include "input/input.h"
#include "math/game_math.h"

namespace game {

// The player of the world this thread runs.
static thread_local Player* boundPlayer = nullptr;

// Dereferences this thread's binding unchecked, so BindPlayer must have been given a player on the
// same thread first.
Player& WorldPlayer() {
    return *boundPlayer;
}
Player* BindPlayer(Player* player) {
    return std::exchange(boundPlayer, player);
}

void TurnLook(double& yaw, double& pitch, double dYaw, double dPitch) {
    yaw += dYaw;
    // A single correction is enough only while dYaw stays within one full turn. A yaw of exactly a
    // full turn is left as it is.
    if (yaw > kFullTurn) yaw -= kFullTurn;
    if (yaw < 0) yaw += kFullTurn;
    pitch += dPitch;
    if (pitch > kQuarterTurn) pitch = kQuarterTurn;
    if (pitch < -kQuarterTurn) pitch = -kQuarterTurn;
}

Point3D LookDirection(double yaw, double pitch) {
    const double cp = Cos(pitch);
    return Point3D(Cos(yaw) * cp, Sin(pitch), Sin(yaw) * cp);
}

void MouseLook(double dYaw, double dPitch) {
    Player& player = WorldPlayer();
    TurnLook(player.yaw, player.pitch, dYaw, dPitch);
    player.lookDir = LookDirection(player.yaw, player.pitch);
}

void KeyboardMove() {
    Player& player = WorldPlayer();
    KeyTable& keys = WorldKeys();
    const double s = Sin(player.yaw), c = Cos(player.yaw);
    // At yaw 0, s is 0 and c is 1, so W pushes along +x, A along -z and D along +z. Opposite keys
    // cancel out, and W with D adds up to about 0.14.
    if (keys.IsDown(Key::A)) AddImpulse(0.1 * s, 0, -0.1 * c, true);
    if (keys.IsDown(Key::D)) AddImpulse(-0.1 * s, 0, 0.1 * c, true);
    if (keys.IsDown(Key::W)) AddImpulse(0.1 * c, 0, 0.1 * s, true);
    if (keys.IsDown(Key::S)) AddImpulse(-0.1 * c, 0, -0.1 * s, true);
    player.thrusting = keys.IsDown(Key::E);
}

void AddImpulse(double dx, double dy, double dz, bool groundOnly) {
    Player& player = WorldPlayer();
    if (groundOnly && !player.grounded) return;
    // Keeps ApplyFriction from zeroing a slow velocity in the tick of a push. UpdatePlayer sets
    // the flag again, and a refused push leaves it alone.
    player.impulseFree = false;
    player.velocity.x += dx;
    player.velocity.y += dy;
    player.velocity.z += dz;
}

void Jump() {
    Player& player = WorldPlayer();
    if (player.airTicks >= kGroundGraceTicks) return;
    AddImpulse(0, 0.5, 0, false);
    // Uses up the grace ticks, so a second jump is refused until UpdatePlayer finds contact and
    // resets the count to 0.
    player.airTicks = kGroundGraceTicks;
}

} // namespace game
