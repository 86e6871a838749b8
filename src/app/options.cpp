// Reads the game's options; every fault is one clear line.
#include "app/options.h"

#include <cerrno>
#include <cstdlib>

namespace game {

const char* const kGameUsage =
    "usage: game [--start N] [--record FILE] [--state FILE]\n"
    "Runs the arena full screen from the data folder (textures/, Sound/) in the working directory.\n"
    "  --start N       play the arena of random-start count N (0 to 65535) instead of the clock's\n"
    "  --record FILE   write every input to FILE as it is played, for the simulator to replay\n"
    "  --state FILE    write the final state as JSON to FILE when the game quits\n"
    "  --help          show this text\n";

bool ParseGameOptions(int argc, const char* const* argv, GameOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option != "--start" && option != "--record" && option != "--state") {
            error = "game: unknown option '" + option + "' (see --help)";
            return false;
        }
        if (i + 1 >= argc) {
            error = "game: " + option + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (option == "--start") {
            char* end = nullptr;
            errno = 0;
            const long count = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || errno != 0 || count < 0 || count > 65535) {
                error = "game: --start wants a whole number from 0 to 65535, not '" + value + "'";
                return false;
            }
            options.start = static_cast<unsigned>(count);
            options.startGiven = true;
        } else {
            (option == "--record" ? options.record : options.state) = value;
        }
    }
    return true;
}

} // namespace game
