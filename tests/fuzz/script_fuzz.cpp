// Fuzz target: the reader of scripts and recordings, with the promises the simulator relies on.
#include <cmath>
#include <string>

#include "app/script.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::Script script;
    std::string error;
    if (!game::ParseScript(text, "fuzz", script, error)) {
        fuzz::Check(error.rfind("fuzz:", 0) == 0, "an error names the script and its line");
        return 0;
    }
    int tick = 0;
    for (const game::ScriptLine& line : script.lines) {
        fuzz::Check(line.tick >= tick, "ticks never go backwards");
        fuzz::Check(line.tick <= script.endTick, "the end tick is the last");
        tick = line.tick;
        for (double value : line.values) fuzz::Check(std::isfinite(value), "every number finite");
        if (line.command == game::ScriptCommand::Key) {
            fuzz::Check(game::KeyCode(game::KeyName(line.key)) == line.key, "key names go both ways");
        }
        if (line.command == game::ScriptCommand::Ammo) {
            fuzz::Check(line.values[0] >= 0 && line.values[0] <= 3, "ammunition of one of the four weapons");
        }
        if (line.command == game::ScriptCommand::Check || line.command == game::ScriptCommand::End) {
            fuzz::Check(line.values[0] == line.tick, "a check point runs the game up to its own tick");
        }
        if (line.command == game::ScriptCommand::End) {
            fuzz::Check(script.endLine == line.line && script.endTick == line.tick, "the end is the script's end");
        }
        if (script.endLine != 0 && line.line > script.endLine) {
            fuzz::Check(line.command == game::ScriptCommand::Mark, "only the closing mark follows the end");
        }
        if (line.command == game::ScriptCommand::Collect) {
            fuzz::Check(line.values[0] >= 0 && line.values[0] <= 5, "one of the six pickup kinds");
        }
    }
    return 0;
}
