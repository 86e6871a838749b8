// Clearing the last arena and putting the player back as a new game has it.
#include "app/world_reset.h"

#include "app/shell.h"
#include "collision/collision.h"
#include "effects/effects.h"
#include "actors/monsters.h"
#include "player/player.h"
#include "scene/builders.h"
#include "scene/scene.h"
#include "sound/sound.h"
#include "actors/missiles.h"
#include "actors/pickups.h"
#include "actors/weapons.h"

namespace game {

void ClearArena() {
    DropSceneIndex();
    ClearStaticWorld();
    ClearMonsters();
    ClearPickups();
    ClearEffects();
    missiles.clear();
    ResetBuilderSettings();
    ResetSoundBank();
}

void ResetPlayer() {
    player = Player();
    ResetWeapons();
    tickCount = 0;
    pauseState = 0;
}

} // namespace game
