// A test script's set-up lines acted on the world.
#include "record/set_up.h"

#include "actors/actors_state.h"
#include "math/saturate.h"
#include "player/player.h"

namespace game {

// Carries out one script line by changing the world's player and actors directly, without running
// a tick. ApplySetUpLine binds the world it is given, then picks the action by the line's command
// and reads its numbers by position. The helpers take no world and reach the player and actors
// through WorldPlayer and WorldActors, so a world must be bound before one is called on its own.
void PlacePlayer(double x, double y, double z, double yaw, double pitch) {
    Player& player = WorldPlayer();
    player.position = Point3D(x, y, z);
    player.velocity = Point3D();
    player.yaw = yaw;
    player.pitch = pitch;
    MouseLook(0, 0); // wraps the angles and sets the view direction
}

void WalkOntoNearestPickup(int kind) {
    Player& player = WorldPlayer();
    const Pickup* nearest = nullptr;
    double best = 0;
    WorldActors().pickups[kind].forEach([&](const Pickup& t) {
        const double d = DistanceSq(t.pos, player.position);
        // Squared distances order the same as distances. The strict comparison keeps the first of
        // equals: with 9, 4, 4 the second pickup wins.
        if (!nearest || d < best) {
            nearest = &t;
            best = d;
        }
    });
    if (!nearest) return;
    Add(player.position, nearest->pos, nearest->up);
    player.velocity = Point3D();
}

void AlarmEveryMonster() {
    ActorsState& actors = WorldActors();
    // The count is tested first, so an empty list's first pointer is never followed.
    for (LinkedNode<BallMonster>* node = actors.monsters.count ? actors.monsters.first : nullptr; node;
         node = node->next) {
        node->data.target = WorldPlayer().position;
        node->data.chasing = 1;
    }
    // Raised once per call, however many monsters there are, and held at the type's limit instead
    // of overflowing.
    actors.alarm = SaturatingAdd(actors.alarm, 1);
}

void ApplySetUpLine(World& world, const ScriptLine& line, std::vector<ProbeAnswer>& probes) {
    // Must come before the switch, because the helpers act on the bound world.
    WorldBinding bound(world);
    const ScriptValues& v = line.values;
    switch (line.command) {
    case ScriptCommand::Place: PlacePlayer(v[0], v[1], v[2], v[3], v[4]); break;
    case ScriptCommand::Probe:
        probes.push_back({v[0], v[1], GroundProbe(Point3D(v[0], 100, v[1]), Point3D(v[0], -1, v[1]))});
        break;
    case ScriptCommand::Ammo: world.actors.ammo[static_cast<int>(v[0])] = static_cast<int>(v[1]); break;
    case ScriptCommand::Health: world.player.health = static_cast<int>(v[0]); break;
    case ScriptCommand::Energy: world.player.energy = static_cast<int>(v[0]); break;
    case ScriptCommand::Collect: WalkOntoNearestPickup(static_cast<int>(v[0])); break;
    case ScriptCommand::Alarm: AlarmEveryMonster(); break;
    // Commands that set nothing up leave the world and probes unchanged.
    default: break;
    }
}

} // namespace game
