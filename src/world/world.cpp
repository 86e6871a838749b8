// Binding a world's parts for the game's folders beneath the tick.
#include "world/world.h"

namespace game {

namespace {

// Gathers addresses, not copies, so the result holds only while the world lives; terrain and the
// counters are left out.
WorldParts PartsOf(World& world) {
    WorldParts parts;
    parts.random = &world.random;
    parts.scene = &world.scene;
    parts.collision = &world.collision;
    parts.actors = &world.actors;
    parts.player = &world.player;
    parts.keys = &world.keys;
    parts.effects = &world.effects;
    parts.cues = &world.cues;
    // A value worked out now, unlike the pointers: changing the world's rules later does not alter
    // these parts.
    parts.math = MathOf(world.rules);
    return parts;
}

// Binds `parts` and returns what was bound.
WorldParts Exchange(const WorldParts& parts) {
    WorldParts before;
    // Each call swaps one part and hands back the old one; a part added to WorldParts needs its
    // line here and in PartsOf.
    before.random = BindRandom(parts.random);
    before.scene = BindScene(parts.scene);
    before.collision = BindCollision(parts.collision);
    before.actors = BindActors(parts.actors);
    before.player = BindPlayer(parts.player);
    before.keys = BindKeys(parts.keys);
    before.effects = BindEffects(parts.effects);
    before.cues = BindCues(parts.cues);
    before.math = BindMath(parts.math);
    return before;
}

} // namespace

WorldParts BindWorld(World& world) {
    return Exchange(PartsOf(world));
}

void BindParts(const WorldParts& parts) {
    // The replaced parts are dropped, so nested bindings must be undone last first.
    Exchange(parts);
}

} // namespace game
