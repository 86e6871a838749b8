// Player physics (gravity, thrust, speed limit, sliding, friction) and the damage the player takes.
#include <cmath>

#include "collision/collision.h"
#include "math/random.h"
#include "player/player.h"
#include "scene/scene.h"
#include "player/hearing.h"

namespace game {

namespace {

constexpr double kGravity = 0.04;
constexpr double kPlayerRadius = 1.0;

void ApplyThrust() {
    if (!WorldPlayer().thrusting || WorldPlayer().energy <= 0) return;
    // Along the camera's up direction: 0.04 sideways, 0.08 vertically.
    const double sp = std::sin(WorldPlayer().pitch), cp = std::cos(WorldPlayer().pitch);
    AddImpulse(-0.04 * std::cos(WorldPlayer().yaw) * sp, 0.08 * cp, -0.04 * std::sin(WorldPlayer().yaw) * sp,
               false);
}

// Divides by the squared speed, not the speed: a speed of 2 drops to 0.5.
void LimitSpeed() {
    const double s = LengthSq(WorldPlayer().velocity);
    if (s > 1) {
        WorldPlayer().velocity.x /= s;
        WorldPlayer().velocity.y /= s;
        WorldPlayer().velocity.z /= s;
    }
}

void ApplyFriction() {
    if (WorldPlayer().impulseFree && LengthSq(WorldPlayer().velocity) < 0.01)
        WorldPlayer().velocity = Point3D();
    Scale(WorldPlayer().velocity, WorldPlayer().velocity, 0.85);
}

} // namespace

void UpdatePlayer() {
    WorldPlayer().velocity.y -= kGravity;
    ApplyThrust();
    LimitSpeed();
    const bool touched =
        SphereSlide(WorldScene().sceneList, WorldPlayer().position, WorldPlayer().velocity, kPlayerRadius);
    WorldPlayer().grounded = touched;
    bool airborne = false;
    if (!touched) {
        WorldPlayer().airTicks += 1;
        airborne = WorldPlayer().airTicks >= kGroundGraceTicks;
    } else {
        WorldPlayer().airTicks = 0;
    }
    if (!airborne) {
        WorldPlayer().grounded = true;
        ApplyFriction();
    }
    WorldPlayer().impulseFree = true;
    Add(WorldPlayer().position, WorldPlayer().position, WorldPlayer().velocity);
}

void HurtPlayer(const Point3D& push, int amount) {
    // Always thrown upward, whatever the push's own height.
    WorldPlayer().velocity.x += 0.4 * push.x;
    WorldPlayer().velocity.z += 0.4 * push.z;
    WorldPlayer().velocity.y += 0.4;
    WorldPlayer().health -= WorldPlayer().energy < 0 ? 3 * amount : amount;
    WorldPlayer().hurtFlash = 1.0;
    Hear(NextRandom() % 3 + kSlotFirstHurt); // one of the three hurt grunts
    WorldPlayer().contactCooldown = 10;
}

void AgeHurtFlashAndEnergy() {
    WorldPlayer().hurtFlash *= 0.985;
    if (WorldPlayer().thrusting) {
        WorldPlayer().energy -= 10;
    } else if (WorldPlayer().energy < kMaxEnergy) {
        WorldPlayer().energy += 1;
    }
}

} // namespace game
