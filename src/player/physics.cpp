// Player physics (gravity, thrust, speed limit, sliding, friction) and the damage the player takes.

#include "collision/collision.h"
#include "math/game_math.h"
#include "math/random.h"
#include "player/player.h"
#include "scene/scene.h"
#include "player/hearing.h"

namespace game {

namespace {

constexpr double kGravity = 0.04;
constexpr double kPlayerRadius = 1.0;

void ApplyThrust() {
    Player& player = WorldPlayer();
    if (!player.thrusting || player.energy <= 0) return;
    // Along the camera's up direction: 0.04 sideways, 0.08 vertically.
    const double sp = Sin(player.pitch), cp = Cos(player.pitch);
    AddImpulse(-0.04 * Cos(player.yaw) * sp, 0.08 * cp, -0.04 * Sin(player.yaw) * sp, false);
}

// Divides by the squared speed, not the speed: a speed of 2 drops to 0.5.
void LimitSpeed() {
    Player& player = WorldPlayer();
    const double s = LengthSq(player.velocity);
    if (s > 1) {
        player.velocity.x /= s;
        player.velocity.y /= s;
        player.velocity.z /= s;
    }
}

void ApplyFriction() {
    Player& player = WorldPlayer();
    if (player.impulseFree && LengthSq(player.velocity) < 0.01) player.velocity = Point3D();
    Scale(player.velocity, player.velocity, 0.85);
}

} // namespace

void UpdatePlayer() {
    Player& player = WorldPlayer();
    player.velocity.y -= kGravity;
    ApplyThrust();
    LimitSpeed();
    const bool touched = SphereSlide(WorldScene().sceneList, player.position, player.velocity, kPlayerRadius);
    player.grounded = touched;
    bool airborne = false;
    if (!touched) {
        player.airTicks += 1;
        airborne = player.airTicks >= kGroundGraceTicks;
    } else {
        player.airTicks = 0;
    }
    if (!airborne) {
        player.grounded = true;
        ApplyFriction();
    }
    player.impulseFree = true;
    Add(player.position, player.position, player.velocity);
}

void HurtPlayer(const Point3D& push, int amount) {
    Player& player = WorldPlayer();
    // Always thrown upward, whatever the push's own height.
    player.velocity.x += 0.4 * push.x;
    player.velocity.z += 0.4 * push.z;
    player.velocity.y += 0.4;
    player.health -= player.energy < 0 ? 3 * amount : amount;
    player.hurtFlash = 1.0;
    Hear(NextRandom() % 3 + kSlotFirstHurt); // one of the three hurt grunts
    player.contactCooldown = 10;
}

void AgeHurtFlashAndEnergy() {
    Player& player = WorldPlayer();
    player.hurtFlash *= 0.985;
    if (player.thrusting) {
        player.energy -= 10;
    } else if (player.energy < kMaxEnergy) {
        player.energy += 1;
    }
}

} // namespace game
