// The game's reset between arenas, which the tests' clean world is built on too: every list and counter
// the last arena left goes, the player and the weapons are a new game's, and the keys held and the HUD and
// pointer toggles stay, for they are the player's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/shell.h"
#include "app/world_reset.h"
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

namespace game {
namespace {

// Something left behind in every part of the state an arena's play changes.
void PlayAnArena() {
    testsupport::AddSquareScene(Point3D(0, 0, 0), testsupport::Facing::Up);
    normalPool.add(PooledPoint{Point3D(0, 1, 0)});
    monsters.add(BallMonster());
    alarm = 3;
    swarmPressure = 2;
    nearCount = 5;
    spawnCredits = 4;
    wave = 7;
    monsterQuota = 12;
    pickups[2].add(Pickup{Point3D(1, 2, 3), Point3D(0, 1, 0)});
    missiles.add(Missile());
    shotLines.add(ShotLine());
    flashes.add(Flash());
    meshEffects.add(MeshEffect());
    currentTexture = 5;
    textureScale = 3;
    textureMode = 2;
    boxFaceTextures[1] = 4;
    player.position = Point3D(7, 8, 9);
    player.velocity = Point3D(1, 0, 0);
    player.health = -20;
    player.energy = 5;
    player.contactCooldown = 0;
    player.airTicks = 30;
    curWeapon = 3;
    ammo[0] = 0;
    cooldown[2] = 9;
    fireHeld = true;
    tickCount = 4321;
    pauseState = 2;
    keys.Press(Key::W);
    showHud = 0;
    showPointer = 1;
}

class WorldReset : public ::testing::Test {
protected:
    void TearDown() override {
        testsupport::ResetWorld();
        showHud = 1;
        showPointer = 0;
    }
};

TEST_F(WorldReset, LeavesNothingOfTheLastArena) {
    PlayAnArena();
    ClearArena();
    EXPECT_EQ(sceneList.count, 0);
    EXPECT_EQ(normalPool.count, 0);
    EXPECT_EQ(monsters.count, 0);
    EXPECT_EQ(alarm + swarmPressure + nearCount + spawnCredits + wave, 0);
    EXPECT_EQ(monsterQuota, kStartMonsterQuota);
    for (const PickupList& list : pickups) EXPECT_EQ(list.count, 0);
    EXPECT_EQ(missiles.count + shotLines.count + flashes.count + meshEffects.count, 0);
    EXPECT_EQ(currentTexture, 0);
    EXPECT_EQ(textureScale, 1.0);
    EXPECT_EQ(textureMode, 0);
    EXPECT_EQ(std::count(std::begin(boxFaceTextures), std::end(boxFaceTextures), 0), 6);
}

TEST_F(WorldReset, GivesANewGamesPlayerWeaponsAndTickCount) {
    SetStartingAmmo();
    const std::vector<int> startingAmmo(std::begin(ammo), std::end(ammo));
    PlayAnArena();
    ResetPlayer();
    const Player fresh;
    EXPECT_TRUE(Equal(player.position, fresh.position));
    EXPECT_TRUE(Equal(player.velocity, fresh.velocity));
    EXPECT_EQ(player.health, fresh.health);
    EXPECT_EQ(player.energy, fresh.energy);
    EXPECT_EQ(player.contactCooldown, fresh.contactCooldown);
    EXPECT_EQ(player.airTicks, fresh.airTicks);
    EXPECT_EQ(curWeapon, 0);
    EXPECT_EQ(std::vector<int>(std::begin(ammo), std::end(ammo)), startingAmmo);
    EXPECT_EQ(std::count(std::begin(cooldown), std::end(cooldown), 0), kWeaponCount);
    EXPECT_FALSE(fireHeld);
    EXPECT_EQ(tickCount, 0);
    EXPECT_EQ(pauseState, 0);
}

TEST_F(WorldReset, KeepsThePlayersKeysAndToggles) {
    PlayAnArena();
    ClearArena();
    ResetPlayer();
    EXPECT_TRUE(keys.IsDown(Key::W));
    EXPECT_EQ(showHud, 0);
    EXPECT_EQ(showPointer, 1);
    testsupport::ResetWorld();
    EXPECT_FALSE(keys.IsDown(Key::W)) << "a test's clean world holds no key down";
}

} // namespace
} // namespace game
