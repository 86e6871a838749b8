// Reads the game's options; every fault is one clear line.
#include "app/options.h"

#include "app/numbers.h"
#include "app/shell.h"

#ifndef GAME_VERSION
#define GAME_VERSION "0"
#endif

namespace game {

namespace {

bool ParseStart(const std::string& value, GameOptions& options) {
    long count = 0;
    if (ParseWholeNumber(value, {0, kMaxStartCount}, count) != NumberFault::None) return false;
    options.start = static_cast<unsigned>(count);
    options.startGiven = true;
    return true;
}

bool ParseSensitivity(const std::string& value, GameOptions& options) {
    double scale = 0;
    if (ParseRealNumber(value, kMouseSensitivityRange, scale) != NumberFault::None) return false;
    options.sensitivity = scale;
    return true;
}

// An option that takes a value; an empty string when it fits, else the whole message after the name.
std::string ParseValue(const std::string& option, const std::string& value, GameOptions& options) {
    if (option == "--start") {
        if (!ParseStart(value, options)) {
            return "--start wants a whole number from 0 to " + std::to_string(kMaxStartCount) + ", not '" +
                   value + "'";
        }
    } else if (option == "--sensitivity") {
        if (!ParseSensitivity(value, options)) {
            return "--sensitivity wants radians per pixel above 0 and at most 0.1 (default 0.003), not '" + value + "'";
        }
    } else {
        (option == "--record" ? options.record : options.state) = value;
    }
    return "";
}

bool TakesValue(const std::string& option) {
    return option == "--start" || option == "--record" || option == "--state" || option == "--sensitivity";
}

} // namespace

std::string ProgramName(const char* argv0) {
    const std::string path = argv0 && *argv0 ? argv0 : "game";
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string GameUsage(const std::string& program) {
    return "usage: " + program +
           " [--windowed] [--sensitivity X] [--start N] [--record FILE] [--state FILE]\n"
           "A first-person arena shooter: ten waves of ball monsters in a closed arena.\n"
           "It runs full screen at 1280x1024; see the README for the controls.\n"
           "  --windowed        play in a 1280x1024 window with a frame; the display mode stays as it is\n"
           "  --sensitivity X   mouse look in radians per pixel, above 0 and at most 0.1 (default 0.003)\n"
           "  --start N         play the arena of random-start count N (0 to " +
           std::to_string(kMaxStartCount) +
           ") instead of the clock's\n"
           "  --record FILE     write every input to FILE as it is played, for the simulator to replay\n"
           "  --state FILE      write the final state as JSON to FILE when the game quits\n"
           "  --version         show the version\n"
           "  --help            show this text\n"
           "Data: textures/, Sound/ and icon1.bmp are read from the folder named by ARENA_DATA, else from\n"
           "../share/arena beside the program when that exists, else from the working directory.\n";
}

std::string GameVersion(const std::string& program) { return program + " " GAME_VERSION; }

bool ParseGameOptions(int argc, const char* const* argv, GameOptions& options, std::string& error) {
    const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "--windowed") {
            options.windowed = true;
        } else if (!TakesValue(option)) {
            error = program + ": unknown option '" + option + "' (see --help)";
            return false;
        } else if (i + 1 >= argc) {
            error = program + ": " + option + " needs a value";
            return false;
        } else {
            const std::string fault = ParseValue(option, argv[++i], options);
            if (!fault.empty()) {
                error = program + ": " + fault;
                return false;
            }
        }
    }
    return true;
}

} // namespace game
