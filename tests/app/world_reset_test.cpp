// The game's reset between arenas, which the tests' clean world is built on too: every list and counter
// the last arena left goes, the player and the weapons are a new game's, and the keys held and the HUD and
// pointer toggles stay, for they are the player's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/shell.h"
#include "world/arenas.h"
#include "effects/effects.h"
#include "input/input.h"
#include "actors/monsters.h"
#include "player/player.h"
#include "scene/builders.h"
#include "scene/scene.h"
#include "support/shapes.h"
#include "support/world.h"
#include "actors/missiles.h"
#include "actors/pickups.h"
#include "actors/weapons.h"
#include "actors/actors_state.h"

namespace game {
namespace {

// Something left behind in every part of the state an arena's play changes.
void PlayAnArena() {
    // The values set here mostly differ from what the tests expect after a reset, so a field the
    // reset forgets shows up as a failed check. Each list checked later gets an entry for the same
    // reason: a count of zero proves nothing about a list that was empty all along.
    testsupport::AddSquareScene(Point3D(0, 0, 0), testsupport::Facing::Up);
    WorldScene().normalPool.add(PooledPoint{Point3D(0, 1, 0)});
    WorldActors().monsters.add(BallMonster());
    WorldActors().alarm = 3;
    WorldActors().swarmPressure = 2;
    WorldActors().nearCount = 5;
    WorldActors().spawnCredits = 4;
    WorldActors().wave = 7;
    WorldActors().monsterQuota = 12;
    WorldActors().pickups[2].add(Pickup{Point3D(1, 2, 3), Point3D(0, 1, 0)});
    WorldActors().missiles.add(Missile());
    WorldEffects().shotLines.add(ShotLine());
    WorldEffects().flashes.add(Flash());
    WorldEffects().meshEffects.add(MeshEffect());
    WorldScene().currentTexture = 5;
    WorldScene().textureScale = 3;
    WorldScene().textureMode = 2;
    WorldScene().boxFaceTextures[1] = 4;
    WorldPlayer().position = Point3D(7, 8, 9);
    WorldPlayer().velocity = Point3D(1, 0, 0);
    WorldPlayer().health = -20;
    WorldPlayer().energy = 5;
    WorldPlayer().contactCooldown = 0;
    WorldPlayer().airTicks = 30;
    WorldActors().curWeapon = 3;
    WorldActors().ammo[0] = 0;
    WorldActors().cooldown[2] = 9;
    WorldActors().fireHeld = true;
    // Held and latched fire are separate flags, and both are set so that a reset clearing just one
    // of them is caught.
    WorldActors().fireLatched = true;
    GameWorld().tickCount = 4321;
    GameWorld().pauseState = 2;
    // The key and the two toggles below are the part that must survive. The toggles take the
    // opposite of the values TearDown puts back, so a reset that wrongly restored them would be
    // seen.
    WorldKeys().Press(Key::W);
    GameWorld().showHud = 0;
    GameWorld().showPointer = 1;
}

class WorldReset : public ::testing::Test {
protected:
    // Runs after each test, even one stopped by a fatal check, so the state left by PlayAnArena
    // does not reach the next test.
    void TearDown() override {
        testsupport::ResetWorld();
        GameWorld().showHud = 1;
        GameWorld().showPointer = 0;
    }
};

TEST_F(WorldReset, LeavesNothingOfTheLastArena) {
    PlayAnArena();
    ClearArena(GameWorld());
    EXPECT_EQ(WorldScene().sceneList.count, 0);
    EXPECT_EQ(WorldScene().normalPool.count, 0);
    EXPECT_EQ(WorldActors().monsters.count, 0);
    // PlayAnArena leaves these at 3, 2, 5, 4 and 7, a sum of 21. None is negative there, so one
    // left uncleared still makes the sum differ from zero.
    EXPECT_EQ(WorldActors().alarm + WorldActors().swarmPressure + WorldActors().nearCount +
                  WorldActors().spawnCredits + WorldActors().wave,
              0);
    // The quota stands apart from the sum above because it returns to a starting value instead of
    // being expected to add nothing.
    EXPECT_EQ(WorldActors().monsterQuota, kStartMonsterQuota);
    for (const PickupList& list : WorldActors().pickups)
        EXPECT_EQ(list.count, 0);
    EXPECT_EQ(WorldActors().missiles.count + WorldEffects().shotLines.count + WorldEffects().flashes.count +
                  WorldEffects().meshEffects.count,
              0);
    EXPECT_EQ(WorldScene().currentTexture, 0);
    EXPECT_EQ(WorldScene().textureScale, 1.0);
    EXPECT_EQ(WorldScene().textureMode, 0);
    // Just one face was changed, to 4, so without the reset at most five of the six entries could
    // be zero.
    EXPECT_EQ(std::count(std::begin(WorldScene().boxFaceTextures), std::end(WorldScene().boxFaceTextures), 0),
              6);
}

TEST_F(WorldReset, GivesANewGamesPlayerWeaponsAndTickCount) {
    // The starting ammo is set and copied out before PlayAnArena empties the first entry; a copy
    // taken later would hold the used-up amount as the expected one.
    SetStartingAmmo();
    const std::vector<int> startingAmmo(std::begin(WorldActors().ammo), std::end(WorldActors().ammo));
    PlayAnArena();
    // ResetPlayer is called without ClearArena here, so these checks show that it restores the
    // player, weapons, tick count and pause state by itself.
    ResetPlayer(GameWorld());
    // A default-constructed Player supplies the expected values, so a change to the starting
    // health or energy needs no edit here.
    const Player fresh;
    EXPECT_TRUE(Equal(WorldPlayer().position, fresh.position));
    EXPECT_TRUE(Equal(WorldPlayer().velocity, fresh.velocity));
    EXPECT_EQ(WorldPlayer().health, fresh.health);
    EXPECT_EQ(WorldPlayer().energy, fresh.energy);
    EXPECT_EQ(WorldPlayer().contactCooldown, fresh.contactCooldown);
    EXPECT_EQ(WorldPlayer().airTicks, fresh.airTicks);
    EXPECT_EQ(WorldActors().curWeapon, 0);
    EXPECT_EQ(std::vector<int>(std::begin(WorldActors().ammo), std::end(WorldActors().ammo)), startingAmmo);
    EXPECT_EQ(std::count(std::begin(WorldActors().cooldown), std::end(WorldActors().cooldown), 0),
              kWeaponCount);
    EXPECT_FALSE(WorldActors().fireHeld);
    EXPECT_FALSE(WorldActors().fireLatched) << "a click in the last arena fires nothing in the new one";
    EXPECT_EQ(GameWorld().tickCount, 0);
    EXPECT_EQ(GameWorld().pauseState, 0);
}

TEST_F(WorldReset, KeepsThePlayersKeysAndToggles) {
    PlayAnArena();
    // Both resets run, since either one could wrongly touch the keys or toggles.
    ClearArena(GameWorld());
    ResetPlayer(GameWorld());
    EXPECT_TRUE(WorldKeys().IsDown(Key::W));
    EXPECT_EQ(GameWorld().showHud, 0);
    EXPECT_EQ(GameWorld().showPointer, 1);
    // The tests' own reset goes further than the game's and also releases the keys, so the W
    // pressed above is no longer down.
    testsupport::ResetWorld();
    EXPECT_FALSE(WorldKeys().IsDown(Key::W)) << "a test's clean world holds no key down";
}

} // namespace
} // namespace game
