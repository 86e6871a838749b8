// The player: mouse look, walking and jumping rules, one tick of physics, and taking damage.
#include <gtest/gtest.h>

#include <cmath>

#include "input/input.h"
#include "math/random.h"
#include "player/player.h"
#include "scene/scene.h"
#include "support/shapes.h"
#include "support/world.h"

namespace game {
namespace {

// Each test starts from a fresh player, no keys down and an empty world, and leaves it that way.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetWorld(); }
    void TearDown() override { testsupport::ResetWorld(); }
    // A level floor at height 0 over the whole arena.
    static void AddFloor() { testsupport::AddFloorScene(0, 0, 0, 400, 400); }
};

// Adding 0.2 to 6.2 gives 6.4, past a full turn, so one turn comes off and about 0.117 is left.
// Taking 0.2 from 0.1 gives -0.1, so one turn is added and yaw becomes about 6.183.
TEST_F(PlayerTest, YawWrapsOnceEachWay) {
    WorldPlayer().yaw = 6.2;
    MouseLook(0.2, 0);
    EXPECT_NEAR(WorldPlayer().yaw, 6.4 - 6.283185307, 1e-12);
    WorldPlayer().yaw = 0.1;
    MouseLook(-0.2, 0);
    EXPECT_NEAR(WorldPlayer().yaw, -0.1 + 6.283185307, 1e-12);
    // Exactly a full turn is kept; only beyond it wraps.
    WorldPlayer().yaw = 6.283185307;
    // A zero move adds nothing, so the wrap is judged on exactly the yaw set by hand.
    MouseLook(0, 0);
    EXPECT_EQ(WorldPlayer().yaw, 6.283185307);
}

TEST_F(PlayerTest, PitchStopsAtAQuarterTurnAndLookDirFollows) {
    // A move of 5 is held at the upper stop. From there -10 would lead to about -8.43 and is held
    // at the lower stop instead.
    MouseLook(0, 5);
    EXPECT_EQ(WorldPlayer().pitch, 1.570796326);
    MouseLook(0, -10);
    EXPECT_EQ(WorldPlayer().pitch, -1.570796326);
    // Level the view first: with pitch still at the lower stop the look direction would point
    // almost straight down and z could not come out as 1.
    WorldPlayer().pitch = 0;
    MouseLook(1.570796326, 0);
    // The quarter-turn constant is about 8e-10 short of the exact angle, so its cosine is not
    // quite zero; the 1e-9 tolerance leaves room for that.
    EXPECT_NEAR(WorldPlayer().lookDir.x, 0, 1e-9);
    EXPECT_NEAR(WorldPlayer().lookDir.z, 1, 1e-9);
    EXPECT_EQ(WorldPlayer().lookDir.y, 0);
}

TEST_F(PlayerTest, WalkingImpulsesOnlyOnTheGround) {
    struct Case {
        Key key;
        char name;
        Point3D change; // at yaw 0
    } cases[] = {{Key::W, 'W', {0.1, 0, 0}}, {Key::S, 'S', {-0.1, 0, 0}}, {Key::A, 'A', {0, 0, -0.1}},
                 {Key::D, 'D', {0, 0, 0.1}}};
    for (const Case& c : cases) {
        for (bool grounded : {true, false}) {
            // A fresh player for each combination keeps the impulse of one key from adding to the
            // next.
            WorldPlayer() = Player();
            WorldPlayer().grounded = grounded;
            // The flag starts true so that a walking impulse shows by clearing it. In the air the
            // key is ignored, and the flag must stay true.
            WorldPlayer().impulseFree = true;
            WorldKeys().Press(c.key);
            KeyboardMove();
            // Released before the checks so that the next case reads its own key alone.
            WorldKeys().Release(c.key);
            const Point3D expected = grounded ? c.change : Point3D();
            EXPECT_NEAR(WorldPlayer().velocity.x, expected.x, 1e-15) << c.name << grounded;
            EXPECT_EQ(WorldPlayer().velocity.y, 0);
            EXPECT_NEAR(WorldPlayer().velocity.z, expected.z, 1e-15) << c.name << grounded;
            EXPECT_EQ(WorldPlayer().impulseFree, !grounded);
        }
    }
}

TEST_F(PlayerTest, OppositeKeysCancelAndWalkingIgnoresPitch) {
    WorldPlayer().grounded = true;
    // Looking straight up would leave almost no horizontal push if walking followed the look
    // direction. The full 0.1 along x shows that yaw alone steers it, while A and D add -0.1 and
    // 0.1 along z.
    WorldPlayer().pitch = 1.570796326;
    for (Key key : {Key::A, Key::D, Key::W})
        WorldKeys().Press(key);
    KeyboardMove();
    EXPECT_NEAR(WorldPlayer().velocity.x, 0.1, 1e-15);
    EXPECT_EQ(WorldPlayer().velocity.y, 0);
    EXPECT_NEAR(WorldPlayer().velocity.z, 0, 1e-15);
}

TEST_F(PlayerTest, ThrustKeyIsReadEveryTick) {
    WorldKeys().Press(Key::E);
    KeyboardMove();
    EXPECT_TRUE(WorldPlayer().thrusting);
    // The flag follows the key on each call and is not latched: the next KeyboardMove after the
    // release has to clear it.
    WorldKeys().Release(Key::E);
    KeyboardMove();
    EXPECT_FALSE(WorldPlayer().thrusting);
}

TEST_F(PlayerTest, JumpOnlyWithinFourTicksOfContact) {
    // This is the last count at which a jump is still accepted. The jump moves airTicks up to the
    // limit itself, which is what refuses the second press; otherwise the speed could grow to 1.0.
    WorldPlayer().airTicks = kGroundGraceTicks - 1;
    Jump();
    EXPECT_EQ(WorldPlayer().velocity.y, 0.5);
    EXPECT_EQ(WorldPlayer().airTicks, kGroundGraceTicks);
    // A second press right after is refused.
    Jump();
    EXPECT_EQ(WorldPlayer().velocity.y, 0.5);
}

TEST_F(PlayerTest, SpeedIsDividedByTheSquaredSpeed) {
    // Ten air ticks put the player past the grace period, so friction does not blur the numbers.
    WorldPlayer().velocity = Point3D(0, 2.04, 0); // 2 after gravity: squared speed 4
    WorldPlayer().airTicks = 10;
    UpdatePlayer();
    EXPECT_DOUBLE_EQ(WorldPlayer().velocity.y, 0.5);
    // The position moves by the speed left after the division: the player starts at height 98 and
    // rises by 0.5, not by 2.
    EXPECT_DOUBLE_EQ(WorldPlayer().position.y, 98.5);
    // Squared speed exactly 1 is left alone.
    WorldPlayer().velocity = Point3D(0, 1.04, 0);
    UpdatePlayer();
    EXPECT_DOUBLE_EQ(WorldPlayer().velocity.y, 1);
}

TEST_F(PlayerTest, AirTicksKeepGroundRulesForFourFreeTicks) {
    // Nothing to touch: each tick is a free tick.
    WorldPlayer().velocity = Point3D(0.5, 0, 0);
    const double damped[] = {0.5 * 0.85, 0.5 * 0.85 * 0.85, 0.5 * 0.85 * 0.85 * 0.85, 0.5 * 0.85 * 0.85 * 0.85 * 0.85};
    // The grace limit is 5, so ticks 1 to 4 still count as grounded and each multiplies the speed
    // by 0.85, from 0.5 to 0.425 and on to about 0.261. The fifth tick turns the player airborne
    // and leaves x alone.
    for (int tick = 1; tick < kGroundGraceTicks; ++tick) {
        UpdatePlayer();
        EXPECT_EQ(WorldPlayer().airTicks, tick);
        EXPECT_TRUE(WorldPlayer().grounded) << tick;
        EXPECT_NEAR(WorldPlayer().velocity.x, damped[tick - 1], 1e-15) << tick;
    }
    UpdatePlayer();
    EXPECT_EQ(WorldPlayer().airTicks, kGroundGraceTicks);
    EXPECT_FALSE(WorldPlayer().grounded);
    EXPECT_NEAR(WorldPlayer().velocity.x, damped[3], 1e-15); // no friction in the air
    EXPECT_TRUE(WorldPlayer().impulseFree);
}

TEST_F(PlayerTest, JumpFromStandingRisesThenFallsWithoutFriction) {
    AddFloor();
    WorldPlayer().position = Point3D(100, 1, 100);
    // Height 1 is where the player rests on a floor at 0. A fresh player is still within the grace
    // period, so the jump is accepted and sets the speed to 0.5; after that each tick takes off
    // just the 0.04 of gravity.
    Jump();
    UpdatePlayer(); // free tick 6: already airborne, the jump set airTicks to 5
    EXPECT_FALSE(WorldPlayer().grounded);
    EXPECT_DOUBLE_EQ(WorldPlayer().velocity.y, 0.46);
    EXPECT_DOUBLE_EQ(WorldPlayer().position.y, 1.46);
    UpdatePlayer();
    EXPECT_DOUBLE_EQ(WorldPlayer().velocity.y, 0.42);
}

TEST_F(PlayerTest, RestingOnTheFloorStopsSlowMotionUnlessPushed) {
    AddFloor();
    struct Case {
        bool impulse;
        double vx;
    } cases[] = {{false, 0}, {true, 0.05 * 0.85}};
    for (const Case& c : cases) {
        WorldPlayer() = Player();
        WorldPlayer().position = Point3D(100, 1, 100);
        WorldPlayer().velocity = Point3D(0.05, 0, 0);
        // The flag decides the outcome: when it is true the leftover 0.05 is stopped dead, and
        // when it is false the same speed only loses its friction and becomes 0.0425, so a push
        // from standing is not swallowed.
        WorldPlayer().impulseFree = !c.impulse;
        UpdatePlayer();
        EXPECT_EQ(WorldPlayer().airTicks, 0);
        EXPECT_TRUE(WorldPlayer().grounded);
        EXPECT_DOUBLE_EQ(WorldPlayer().velocity.x, c.vx) << c.impulse;
        EXPECT_EQ(WorldPlayer().velocity.y, 0) << "the floor took the fall";
        EXPECT_EQ(WorldPlayer().position.y, 1);
    }
}

TEST_F(PlayerTest, WalkingSettlesAtTheFrictionSpeed) {
    AddFloor();
    WorldPlayer().position = Point3D(100, 1, 100);
    // Set by hand because the first KeyboardMove comes before any UpdatePlayer, and walking is
    // ignored off the ground.
    WorldPlayer().grounded = true;
    WorldKeys().Press(Key::W);
    for (int tick = 0; tick < 200; ++tick) {
        KeyboardMove();
        UpdatePlayer();
    }
    // Each tick adds 0.1 and then multiplies by 0.85, so the speed settles where v = (v + 0.1) *
    // 0.85, about 0.567. After 200 ticks the remaining gap has shrunk by 0.85 to the power 200,
    // far below the tolerance.
    EXPECT_NEAR(WorldPlayer().velocity.x, 0.085 / 0.15, 1e-9);
}

TEST_F(PlayerTest, ThrustLiftsOnlyWithEnergyLeft) {
    WorldPlayer().airTicks = 10;
    WorldPlayer().thrusting = true;
    UpdatePlayer();
    // Thrust adds 0.08 upward and gravity takes 0.04.
    EXPECT_NEAR(WorldPlayer().velocity.y, 0.04, 1e-15);
    WorldPlayer() = Player();
    WorldPlayer().airTicks = 10;
    WorldPlayer().thrusting = true;
    // Zero energy already counts as empty, so gravity acts alone.
    WorldPlayer().energy = 0;
    UpdatePlayer();
    EXPECT_DOUBLE_EQ(WorldPlayer().velocity.y, -0.04);
}

TEST_F(PlayerTest, ThrustFollowsTheCameraUp) {
    WorldPlayer().airTicks = 10;
    WorldPlayer().thrusting = true;
    WorldPlayer().yaw = 0;
    WorldPlayer().pitch = 1.570796326 / 3; // 30 degrees up
    UpdatePlayer();
    // The camera's up vector is (-0.5, 0.866, 0) here. Its horizontal part counts at 0.04 and its
    // vertical part at 0.08, giving -0.02 along x and about 0.029 along y once gravity is taken
    // off.
    EXPECT_NEAR(WorldPlayer().velocity.x, -0.04 * 0.5, 1e-9);
    EXPECT_NEAR(WorldPlayer().velocity.y, 0.08 * std::sqrt(3.0) / 2 - 0.04, 1e-9);
    EXPECT_NEAR(WorldPlayer().velocity.z, 0, 1e-15);
}

TEST_F(PlayerTest, HurtPushesUpwardAndCostsThreefoldWhenOverdrawn) {
    struct Case {
        int energy;
        int lost;
    } cases[] = {{20000, 7}, {0, 7}, {-1, 21}};
    for (const Case& c : cases) {
        WorldPlayer() = Player();
        WorldPlayer().energy = c.energy;
        // Starting from 0 shows that the 10 found afterwards was set by the hurt.
        WorldPlayer().contactCooldown = 0;
        WorldPlayer().impulseFree = true;
        SetRandomState(1);
        // The push is the given vector times 0.4, not normalised, with its downward y turned
        // upward: (1, -1, -2) becomes (0.4, 0.4, -0.8). Energy of exactly 0 still costs the plain
        // 7; only a negative value triples it to 21.
        HurtPlayer(Point3D(1, -1, -2), 7);
        EXPECT_EQ(WorldPlayer().health, 100 - c.lost) << c.energy;
        EXPECT_DOUBLE_EQ(WorldPlayer().velocity.x, 0.4);
        EXPECT_DOUBLE_EQ(WorldPlayer().velocity.y, 0.4);
        EXPECT_DOUBLE_EQ(WorldPlayer().velocity.z, -0.8);
        EXPECT_EQ(WorldPlayer().hurtFlash, 1.0);
        EXPECT_EQ(WorldPlayer().contactCooldown, 10);
        EXPECT_TRUE(WorldPlayer().impulseFree) << "a hurt is not an impulse";
        // One draw picks the hurt sound.
        const std::uint32_t afterOneDraw = testsupport::StateAfterDraws(1, 1);
        // Seeded again because the first hurt has already drawn. Even a hurt without push or
        // damage must draw exactly once.
        SetRandomState(1);
        HurtPlayer(Point3D(), 0);
        EXPECT_EQ(RandomState(), afterOneDraw);
    }
}

TEST_F(PlayerTest, HurtsGoOnAfterDeath) {
    WorldPlayer().health = 3;
    HurtPlayer(Point3D(), 10);
    EXPECT_EQ(WorldPlayer().health, -7);
    // The first hurt has left health below zero and has just set the contact cooldown, yet the
    // second still costs its full 10: HurtPlayer itself refuses on neither.
    HurtPlayer(Point3D(), 10);
    EXPECT_EQ(WorldPlayer().health, -17);
}

} // namespace
} // namespace game
