// sim: runs the game headless from a script and prints its state; bad options or scripts exit 2.
#include <cstdio>
#include <string>

#include "app/script.h"
#include "options.h"
#include "run.h"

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
    return sim::RunSimulation(options, script);
}
