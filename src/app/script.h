// Scripted input and recordings: one command per line, each applied before a numbered tick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

enum class ScriptCommand {
    Start,   // start N: the random-start count of the recorded game
    Mark,    // @T alone: run up to tick T
    Key,     // key NAME down|up
    Mouse,   // mouse DX DY: pointer motion read by the next tick
    LButton, // lbutton down|up
    RButton, // rbutton: the jump button
    Place,   // place X Y Z YAW PITCH: the player there, at rest
    Probe,   // probe X Z: a ground probe straight down, answered in the dump
    Ammo,    // ammo WEAPON N: that weapon's ammunition (weapon 0 to 3)
    Health,  // health N: the player's health
    Energy,  // energy N: the player's energy
    Collect, // collect KIND: the player walks onto the nearest pickup of that kind (0 to 5)
    Alarm,   // alarm: every monster turns on the player
    Sensitivity, // sensitivity X: mouse look in radians per pixel from here on
    Arena,       // arena N: the start count of the next new arena (R while dead)
    Invert,      // invert on|off: mouse look pitches the other way (on) or the usual way from here on
    Check,       // check T HASH: the state's hash once T ticks have passed, before the input of tick T
    End,         // end T HASH: the state's hash when the recorded game quit after T ticks; the last line
};

struct ScriptLine {
    int line = 0;   // 1-based line of the file
    int tick = 0;   // applied before this tick runs
    ScriptCommand command = ScriptCommand::Mark;
    unsigned key = 0;           // virtual-key code (Key)
    bool down = false;          // Key, LButton
    std::vector<double> values; // the numbers of every other command, in order (Check, End: T)
    std::uint64_t hash = 0;     // Check, End: the recorded state hash
};

struct Script {
    std::vector<ScriptLine> lines; // in file order; ticks never go backwards
    bool hasStart = false;
    unsigned start = 0;
    int endTick = 0; // the tick of the last line: a run stops before it, after applying it
    int endLine = 0; // the line of the recording's end (End), 0 without one
};

// Parses a whole script. On a fault returns false with error "NAME:LINE: what is wrong".
bool ParseScript(const std::string& text, const std::string& name, Script& script, std::string& error);
// Reads and parses a file; a file that cannot be read is "NAME:0: cannot read".
bool LoadScript(const std::string& path, Script& script, std::string& error);

// The script name of a virtual-key code ("W", "Space", "F1"); empty when it has none.
std::string KeyName(unsigned code);
// The virtual-key code of a script key name; 0 when the name is unknown.
unsigned KeyCode(const std::string& name);

} // namespace game
