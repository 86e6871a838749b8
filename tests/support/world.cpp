// A clean game world for each test, the arena of a random-start count, and counting random draws.
#include "support/world.h"

#include "arena/arena.h"
#include "arena/terrain.h"
#include "effects/effects.h"
#include "input/input.h"
#include "math/random.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "scene/scene.h"
#include "weapons/missiles.h"
#include "weapons/pickups.h"

namespace testsupport {

using namespace game;

namespace {

void StartMonsterCounters() {
    alarm = swarmPressure = nearCount = spawnCredits = wave = 0;
    monsterQuota = 40;
}

} // namespace

void ClearWorldLists() {
    sceneList.deleteAll();
    monsters.clear();
    for (CStaticObjects& list : pickups) list.clear();
    missiles.clear();
    meshEffects.clear();
    flashes.clear();
    shotLines.clear();
}

void ResetWorld() {
    ClearWorldLists();
    player = Player();
    for (int& key : keys) key = 0;
    StartMonsterCounters();
}

void BuildArenaOfStart(unsigned startCount) {
    sceneList.deleteAll();
    RestartRandom(startCount);
    BuildTerrain();
    BuildArena();
}

std::uint32_t StateAfterDraws(std::uint32_t state, int draws) {
    const std::uint32_t saved = RandomState();
    SetRandomState(state);
    DiscardDraws(static_cast<unsigned>(draws));
    const std::uint32_t after = RandomState();
    SetRandomState(saved);
    return after;
}

} // namespace testsupport
