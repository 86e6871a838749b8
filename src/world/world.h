// The world: everything one game is at a moment, as one object. The state document and its hash describe
// it; two worlds share nothing and can be run side by side, each from its own start count and input.
#pragma once

#include <cstdint>

#include "actors/actors_state.h"
#include "actors/rules.h"
#include "arena/terrain.h"
#include "collision/collision.h"
#include "cues/cues.h"
#include "effects/effects.h"
#include "input/input.h"
#include "math/game_math.h"
#include "math/random.h"
#include "player/player.h"
#include "scene/scene.h"

namespace game {

struct World {
    RandomGenerator random;
    SceneState scene;       // the arena's static geometry
    TerrainNormals terrain; // the vertex normals the terrain's triangles point into
    CollisionState collision;
    ActorsState actors;
    Player player;
    KeyTable keys; // the keys held, as the player's key events left them
    EffectsState effects;
    CueState cues;

    unsigned startCount = 0;     // the random-start count of the arena in play
    int periods = 0;             // timer periods passed, paused or not
    int restarts = 0;            // new arenas after a death so far
    std::uint8_t pauseState = 0; // 0 running, 1 pause requested, 2 paused
    int showHud = 1;
    int showPointer = 0;
    int tickCount = 0;
    // The version of the rules it plays by: the newest for a new game, a recording's own for its replay.
    // The sine, cosine and exponential are the rules' (MathOf): the game's own, or for a recording made
    // before the game had them, the C library's.
    RulesVersion rules = kNewestRules;

    World() = default;
    // The lists hold pointers into each other (the triangles into the normals, the index into the scenes):
    // a world stays where it was made.
    World(const World&) = delete;
    World& operator=(const World&) = delete;
};

// The parts of a world bound on this thread: the functions of the game's folders act on the bound world.
struct WorldParts {
    RandomGenerator* random = nullptr;
    SceneState* scene = nullptr;
    CollisionState* collision = nullptr;
    ActorsState* actors = nullptr;
    Player* player = nullptr;
    KeyTable* keys = nullptr;
    EffectsState* effects = nullptr;
    CueState* cues = nullptr;
    MathVersion math = MathVersion::Own;
};

// Binds every part of the world on this thread; returns the parts bound before.
WorldParts BindWorld(World& world);
// Binds those parts again (what BindWorld returned, to undo it).
void BindParts(const WorldParts& parts);

// Binds a world for as long as it lives, then binds what was bound before: a tick binds the world it runs.
class WorldBinding {
  public:
    explicit WorldBinding(World& world) : before_(BindWorld(world)) {}
    ~WorldBinding() { BindParts(before_); }
    WorldBinding(const WorldBinding&) = delete;
    WorldBinding& operator=(const WorldBinding&) = delete;

  private:
    WorldParts before_;
};

} // namespace game
