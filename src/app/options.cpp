// Reads the game's options; every fault is one clear line.
#include "app/options.h"

#include "app/numbers.h"
#include "app/settings.h"
#include "app/shell.h"
#include "text/quote.h"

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
    options.sensitivityGiven = true;
    return true;
}

bool ParseDisplay(const std::string& value, GameOptions& options) {
    if (!ParseDisplayChoice(value, options.display)) return false;
    options.displayGiven = true;
    return true;
}

bool ParseSize(const std::string& value, GameOptions& options) {
    return options.sizeGiven = ParseWindowSize(value, options.windowWidth, options.windowHeight);
}

bool ParseScale(const std::string& value, GameOptions& options) {
    return options.renderScaleGiven = ParseRenderScale(value, options.renderScale);
}

bool ParseGain(const std::string& value, GameOptions& options) {
    return options.volumeGiven = ParseVolume(value, options.volume);
}

bool TakeText(const std::string& value, std::string& field) {
    field = value;
    return !value.empty();
}

// One recording to play, watched or timed.
bool TakeRecording(const std::string& value, bool timed, GameOptions& options) {
    if (!options.replay.empty()) return false;
    options.timedemo = timed;
    return TakeText(value, options.replay);
}

// An option that takes a value: its reader and what it wants, for the message when the value does not fit.
struct ValueOption {
    const char* name;
    bool (*parse)(const std::string& value, GameOptions& options);
    const char* wants;
};

const ValueOption kValueOptions[] = {
    {"--start", ParseStart, "a whole number from 0 to 65535"},
    {"--sensitivity", ParseSensitivity, "radians per pixel above 0 and at most 0.1 (default 0.003)"},
    {"--display", ParseDisplay, "mode, desktop or window"},
    {"--size", ParseSize, "WIDTHxHEIGHT, each 320 to 16384"},
    {"--render-scale", ParseScale, "a fraction of the window from 0.25 to 1"},
    {"--volume", ParseGain, "a volume from 0 (silent) to 1"},
    {"--record", [](const std::string& v, GameOptions& o) { return TakeText(v, o.record); }, "a file"},
    {"--state", [](const std::string& v, GameOptions& o) { return TakeText(v, o.state); }, "a file"},
    {"--settings", [](const std::string& v, GameOptions& o) { return TakeText(v, o.settingsFile); },
     "a file"},
    {"--screenshots", [](const std::string& v, GameOptions& o) { return TakeText(v, o.screenshots); },
     "a folder"},
    {"--replay", [](const std::string& v, GameOptions& o) { return TakeRecording(v, false, o); },
     "one recording (a file or a shipped demo's name), given once"},
    {"--timedemo", [](const std::string& v, GameOptions& o) { return TakeRecording(v, true, o); },
     "one recording (a file or a shipped demo's name), given once"},
};

const ValueOption* FindValueOption(const std::string& name) {
    for (const ValueOption& option : kValueOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

// A bad value is quoted, but only its first few dozen characters.
std::string Quoted(const std::string& value) {
    constexpr size_t kShown = 40;
    return QuoteForMessage(value, kShown);
}

// Options that cannot go together: a replay plays the recording's input, so it records nothing.
bool CheckCombination(const std::string& program, const GameOptions& options, std::string& error) {
    if (options.replay.empty() || options.record.empty()) return true;
    error = program + ": --record cannot be used with " + (options.timedemo ? "--timedemo" : "--replay");
    return false;
}

} // namespace

std::string ProgramName(const char* argv0) {
    const std::string path = argv0 && *argv0 ? argv0 : "game";
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string GameUsage(const std::string& program) {
    return "usage: " + program + " [OPTION]...\n"
           "A first-person arena shooter: ten waves of ball monsters in a closed arena.\n"
           "See the README for the controls; F12 takes a screenshot.\n"
           "Showing the game (the settings file's values unless given here):\n"
           "  --display MODE      mode: full screen at 1280x1024 (default); desktop: full screen at the\n"
           "                      desktop's size; window: a framed window\n"
           "  --windowed          the same as --display window\n"
           "  --size WxH          the window's size with --display window (default 1280x1024)\n"
           "  --render-scale X    draw the 3D view at this fraction of the window, 0.25 to 1 (default 1)\n"
           "Mouse and sound:\n"
           "  --sensitivity X     mouse look in radians per pixel, above 0 and at most 0.1 (default 0.003)\n"
           "  --invert-mouse      moving the mouse up looks down\n"
           "  --volume X          sound volume from 0 (silent) to 1 (default 1)\n"
           "Files:\n"
           "  --screenshots DIR   the folder F12 writes screenshots into (default ~/Pictures/Arena)\n"
           "  --settings FILE     read the settings from FILE instead of\n"
           "                      $XDG_CONFIG_HOME/arena/settings.ini (~/.config/arena/settings.ini),\n"
           "                      which the first run writes with every setting at its default\n"
           "  --start N           play the arena of random-start count N (0 to " +
           std::to_string(kMaxStartCount) +
           ") instead of the clock's\n"
           "  --record FILE       write every input to FILE as it is played, with check points, to replay\n"
           "  --replay FILE|NAME  watch a recording in the window at real speed, with its sound; NAME finds\n"
           "                      a demo shipped in the data folder (walk, fight). P pauses, F held plays\n"
           "                      four ticks for each one, Escape stops. Says whether the game still\n"
           "                      matches the recording\n"
           "  --timedemo FILE|NAME  play a recording as fast as it can be drawn, then print its frames,\n"
           "                      frame rate, 1% low and slowest frame, and the same verdict\n"
           "  --state FILE        write the final state as JSON to FILE when the game quits\n"
           "  --version           show the version\n"
           "  --help              show this text\n"
           "Exit status: 0 after a normal quit, 1 when the game cannot start, 2 for a bad option or a file\n"
           "that cannot be read or written, 3 when a replay differs from its recording.\n"
           "Data: textures/, Sound/, demos/ and icon1.bmp are read from the folder named by ARENA_DATA,\n"
           "else from ../share/games/arena (or ../share/arena) beside the program, else from the working\n"
           "directory.\n";
}

void ApplyGameOptions(const GameOptions& options, GameSettings& settings) {
    if (options.displayGiven) settings.display.display = options.display;
    if (options.sizeGiven) {
        settings.display.windowWidth = options.windowWidth;
        settings.display.windowHeight = options.windowHeight;
    }
    if (options.renderScaleGiven) settings.display.renderScale = options.renderScale;
    if (options.sensitivityGiven) settings.sensitivity = options.sensitivity;
    if (options.invertMouse) settings.invertMouse = true;
    if (options.volumeGiven) settings.volume = options.volume;
    if (!options.screenshots.empty()) settings.screenshots = options.screenshots;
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
            options.windowed = options.displayGiven = true;
            options.display = DisplayChoice::Window;
        } else if (option == "--invert-mouse") {
            options.invertMouse = true;
        } else if (const ValueOption* known = FindValueOption(option)) {
            if (i + 1 >= argc) {
                error = program + ": " + option + " needs a value";
                return false;
            }
            const std::string value = argv[++i];
            if (!known->parse(value, options)) {
                error = program + ": " + option + " wants " + known->wants + ", not " + Quoted(value);
                return false;
            }
        } else {
            error = program + ": unknown option '" + option + "' (see --help)";
            return false;
        }
    }
    return CheckCombination(program, options, error);
}

} // namespace game
