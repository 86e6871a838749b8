// A clean game world for each test, the arena of a random-start count, and counting random draws.
#include "support/world.h"

#include "arena/arena.h"
#include "arena/terrain.h"
#include "effects/effects.h"
#include "input/input.h"
#include "math/random.h"
#include "actors/monsters.h"
#include "player/player.h"
#include "scene/scene.h"
#include "actors/missiles.h"
#include "actors/pickups.h"

namespace testsupport {

using namespace game;

namespace {

// The generator's state before its first draw: the game never seeds it.
constexpr std::uint32_t kFirstRandomState = 1;

void StartMonsterCounters() {
    alarm = swarmPressure = nearCount = spawnCredits = wave = 0;
    monsterQuota = 40;
}

} // namespace

void ClearWorldLists() {
    sceneList.deleteAll();
    monsters.clear();
    for (PickupList& list : pickups) list.clear();
    missiles.clear();
    meshEffects.clear();
    flashes.clear();
    shotLines.clear();
}

void ResetWorld() {
    ClearWorldLists();
    player = Player();
    keys.ReleaseAll();
    StartMonsterCounters();
}

void BuildArenaOfStart(unsigned startCount) {
    sceneList.deleteAll();
    SetRandomState(kFirstRandomState);
    for (unsigned i = 0; i < startCount; ++i) game::NextRandom();
    BuildTerrain();
    BuildArena();
}

std::uint32_t StateAfterDraws(std::uint32_t state, int draws) {
    const std::uint32_t saved = RandomState();
    SetRandomState(state);
    for (int i = 0; i < draws; ++i) game::NextRandom();
    const std::uint32_t after = RandomState();
    SetRandomState(saved);
    return after;
}

} // namespace testsupport
