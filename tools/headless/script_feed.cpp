// A test script's set-up lines into the headless game; its input goes the way a recording's does.
#include "headless/script_feed.h"

#include "headless/input.h"
#include "player/player.h"
#include "actors/weapons.h"
#include "actors/actors_state.h"

namespace headless {

using namespace game;

void ScriptFeed::ApplySetUp(const ScriptLine& line) {
    const ScriptValues& v = line.values;
    switch (line.command) {
    case ScriptCommand::Place: PlacePlayer(v[0], v[1], v[2], v[3], v[4]); break;
    case ScriptCommand::Probe:
        probes_.push_back({v[0], v[1], GroundProbe(Point3D(v[0], 100, v[1]), Point3D(v[0], -1, v[1]))});
        break;
    case ScriptCommand::Ammo:
        WorldActors().ammo[static_cast<int>(v[0])] = static_cast<int>(v[1]);
        break;
    case ScriptCommand::Health:
        WorldPlayer().health = static_cast<int>(v[0]);
        break;
    case ScriptCommand::Energy:
        WorldPlayer().energy = static_cast<int>(v[0]);
        break;
    case ScriptCommand::Collect: WalkOntoNearestPickup(static_cast<int>(v[0])); break;
    case ScriptCommand::Alarm: AlarmEveryMonster(); break;
    default: break;
    }
}

} // namespace headless
