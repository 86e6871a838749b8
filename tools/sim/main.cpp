// sim: runs the game headless from a script and prints its state; bad options or scripts exit 2.
#include <cstdio>
#include <string>

#include "record/recorded_input.h"
#include "record/script.h"
#include "options.h"
#include "run.h"

namespace {

// A run is recorded as the game records one, so its script holds only what the game's recorder writes
// by itself: input and new arenas. Empty when it does, else the first line that is not.
std::string FirstUnrecordedLine(const game::Script& script, const std::string& name) {
    const std::string setUp = game::FirstSetUpLine(script, name);
    if (!setUp.empty()) return setUp;
    for (const game::ScriptLine& line : script.lines) {
        if (line.command == game::ScriptCommand::Sensitivity || line.command == game::ScriptCommand::Invert) {
            return name + ":" + std::to_string(line.line) +
                   ": --record cannot carry a mouse setting that changes during the run";
        }
    }
    return "";
}

} // namespace

int main(int argc, char** argv) {
    sim::Options options;
    std::string error;
    if (!sim::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(sim::kUsage, stdout);
        return 0;
    }
    game::Script script;
    if (!options.script.empty() && !game::LoadScript(options.script, script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // A run without a script is a new game, and a new game plays by the newest rules.
    if (options.script.empty()) script.rules = game::kNewestRules;
    if (!options.record.empty() && !(error = FirstUnrecordedLine(script, options.script)).empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    return sim::RunSimulation(options, script);
}
