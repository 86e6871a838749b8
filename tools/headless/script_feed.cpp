// Script lines into the headless game.
#include "headless/script_feed.h"

#include "app/shell.h"
#include "headless/input.h"
#include "platform/platform.h"
#include "player/player.h"
#include "weapons/weapons.h"

namespace headless {

using namespace game;

void ScriptFeed::Feed(long period) {
    while (next_ < script_.lines.size() && script_.lines[next_].tick <= period) Apply(script_.lines[next_++]);
}

void ScriptFeed::Apply(const ScriptLine& line) {
    const ScriptValues& v = line.values;
    switch (line.command) {
    case ScriptCommand::Key: PressKey(line.key, line.down); break;
    case ScriptCommand::LButton: PostInput(line.down ? MSG_LBUTTONDOWN : MSG_LBUTTONUP); break;
    case ScriptCommand::RButton: PostInput(MSG_RBUTTONDOWN); break;
    case ScriptCommand::Mouse: PlatformFeedMouseMotion(static_cast<int>(v[0]), static_cast<int>(v[1])); break;
    case ScriptCommand::Place: PlacePlayer(v[0], v[1], v[2], v[3], v[4]); break;
    case ScriptCommand::Probe:
        probes_.push_back({v[0], v[1], GroundProbe(Point3D(v[0], 100, v[1]), Point3D(v[0], -1, v[1]))});
        break;
    case ScriptCommand::Ammo: ammo[static_cast<int>(v[0])] = static_cast<int>(v[1]); break;
    case ScriptCommand::Health: player.health = static_cast<int>(v[0]); break;
    case ScriptCommand::Energy: player.energy = static_cast<int>(v[0]); break;
    case ScriptCommand::Collect: WalkOntoNearestPickup(static_cast<int>(v[0])); break;
    case ScriptCommand::Alarm: AlarmEveryMonster(); break;
    case ScriptCommand::Sensitivity: SetMouseSensitivity(v[0]); break;
    case ScriptCommand::Arena: SetNextArenaCount(static_cast<unsigned>(v[0])); break;
    case ScriptCommand::Invert: SetInvertMouse(v[0] != 0); break;
    case ScriptCommand::Start:
    case ScriptCommand::Mark:
    case ScriptCommand::Check: // compared by the program that runs the script
    case ScriptCommand::End: break;
    }
}

} // namespace headless
