// Reads the game's options; every fault is one clear line.
#include "app/options.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "record/numbers.h"
#include "app/settings.h"
#include "app/shell.h"
#include "command_line/command_line.h"
#include "text/quote.h"

#ifndef GAME_VERSION
// Stands in when the build defines no version of its own. It has to be a string literal, because
// GameVersion joins it to the text before it by literal concatenation.
#define GAME_VERSION "0"
#endif

namespace game {

namespace {

// Zero is a valid start count, so startGiven, not the value, tells that the option was used:
// --start 0 gives start 0 with startGiven true, while without the option main hands the replay -1.
// A refused value leaves both fields as they were.
bool ParseStart(const std::string& value, GameOptions& options) {
    long count = 0;
    // The range is checked while the number is still a long, so the cast to unsigned below never
    // sees a negative value.
    if (ParseWholeNumber(value, {0, kMaxStartCount}, count) != NumberFault::None) return false;
    options.start = static_cast<unsigned>(count);
    options.startGiven = true;
    return true;
}

// Reads into a local first, so a refused value changes neither the sensitivity nor its flag.
bool ParseSensitivity(const std::string& value, GameOptions& options) {
    double scale = 0;
    if (ParseRealNumber(value, kMouseSensitivityRange, scale) != NumberFault::None) return false;
    options.sensitivity = scale;
    options.sensitivityGiven = true;
    return true;
}

bool ParseDisplay(const std::string& value, GameOptions& options) {
    // The parser writes straight into options.display, but ApplyGameOptions copies that field only
    // when displayGiven is set, which happens only after a successful read.
    if (!ParseDisplayChoice(value, options.display)) return false;
    options.displayGiven = true;
    return true;
}

bool ParseSize(const std::string& value, GameOptions& options) {
    // One assignment sets the flag and gives the result, so sizeGiven is true exactly when this
    // value was accepted: 800x600 sets width 800, height 600 and the flag. The next parsers work
    // the same way.
    return options.sizeGiven = ParseWindowSize(value, options.windowWidth, options.windowHeight);
}

bool ParseScale(const std::string& value, GameOptions& options) {
    return options.renderScaleGiven = ParseRenderScale(value, options.renderScale);
}

bool ParseGain(const std::string& value, GameOptions& options) {
    return options.volumeGiven = ParseVolume(value, options.volume);
}

bool ParseFov(const std::string& value, GameOptions& options) {
    return options.fieldOfViewGiven = ParseFieldOfView(value, options.fieldOfView);
}

// on or off, the words the usage names; the settings file's other ways of saying yes and no work too.
bool ParseVsync(const std::string& value, GameOptions& options) {
    return options.vsyncGiven = ParseOnOff(value, options.vsync);
}

bool ParseMaxFps(const std::string& value, GameOptions& options) {
    // 0 is a real choice here (no cap), so ApplyGameOptions has to go by maxFpsGiven and not by
    // the number.
    return options.maxFpsGiven = ParseFrameCap(value, options.maxFps);
}

// An empty value is refused because an empty field means that the option was not given: main and
// CheckCombination test these paths with empty() and have no separate flag.
bool TakeText(const std::string& value, std::string& field) {
    field = value;
    return !value.empty();
}

// Sets displayGiven as well, since without it ApplyGameOptions would keep the settings file's
// display.
void ChooseWindow(GameOptions& options) {
    options.windowed = options.displayGiven = true;
    options.display = DisplayChoice::Window;
}

// An option whose value is a file or a folder, which may not be empty.
CommandOption TextOption(const char* name, const char* wants, std::string& field) {
    // The callback keeps a reference to the field, so the options object must outlive the table
    // built from it.
    return ValueOption(name, wants, [&field](const std::string& v) { return TakeText(v, field); });
}

// One recording to play, watched or timed: --replay and --timedemo name one between them.
CommandOption RecordingOption(const char* name, bool timed, GameOptions& options) {
    // Both options store into options.replay, and timedemo alone records which was used. Main
    // picks the replay's speed by it, and CheckCombination the option's name in its message.
    CommandOption option = ValueOption(name, "one recording (a file or a shipped demo's name), given once",
                                       [timed, &options](const std::string& v) {
                                           // The flag is captured by value because the parameter
                                           // is gone by the time the callback runs; the options
                                           // are captured by reference so that the result reaches
                                           // the caller.
                                           options.timedemo = timed;
                                           return TakeText(v, options.replay);
                                       });
    // The two options share this group, so giving one of each counts as giving a recording twice,
    // instead of the second name replacing the first.
    option.onceGroup = "recording";
    return option;
}

// Every option of the game and what it does to the options read so far.
std::vector<CommandOption> GameOptionTable(GameOptions& o) {
    // Turns a plain parser function into the one-argument callback that ValueOption takes, bound
    // to this options object.
    const auto parse = [&o](bool (*read)(const std::string&, GameOptions&)) {
        return [&o, read](const std::string& v) { return read(v, o); };
    };
    // The descriptions are plain text, separate from the limits the parsers apply. When a range
    // changes, change its wording here and in GameUsage too.
    return {
        SwitchOption("--help", [&o] { o.help = true; }),
        SwitchOption("-h", [&o] { o.help = true; }),
        SwitchOption("--version", [&o] { o.version = true; }),
        SwitchOption("--windowed", [&o] { ChooseWindow(o); }),
        SwitchOption("--invert-mouse", [&o] { o.invertMouse = true; }),
        ValueOption("--start", "a whole number from 0 to 65535", parse(ParseStart)),
        ValueOption("--sensitivity", "radians per pixel above 0 and at most 0.1 (default 0.003)",
                    parse(ParseSensitivity)),
        ValueOption("--display", "mode, desktop or window", parse(ParseDisplay)),
        ValueOption("--size", "WIDTHxHEIGHT, each 320 to 16384", parse(ParseSize)),
        ValueOption("--render-scale", "a fraction of the window from 0.25 to 1", parse(ParseScale)),
        ValueOption("--fov", "a vertical field of view in degrees from 30 to 100", parse(ParseFov)),
        ValueOption("--vsync", "on or off", parse(ParseVsync)),
        ValueOption("--max-fps", "a whole number of frames a second from 0 (no cap) to 1000",
                    parse(ParseMaxFps)),
        ValueOption("--volume", "a volume from 0 (silent) to 1", parse(ParseGain)),
        TextOption("--record", "a file", o.record),
        TextOption("--state", "a file", o.state),
        TextOption("--settings", "a file", o.settingsFile),
        TextOption("--screenshots", "a folder", o.screenshots),
        RecordingOption("--replay", false, o),
        RecordingOption("--timedemo", true, o),
    };
}

// Whether two paths name one file: the same file where both exist (through links too), else the same path.
bool NameOneFile(const std::string& a, const std::string& b) {
    std::error_code code;
    // Catches links and different spellings of a file that exists. A file still to be written
    // cannot be compared this way, so an error or a plain false goes on to the comparison of
    // paths.
    if (std::filesystem::equivalent(a, b, code) && !code) return true;
    const auto resolved = [&code](const std::string& path) {
        // Makes the path absolute, follows links in the part that exists and folds the rest, so
        // out.txt and sub/../out.txt come out equal before either has been written.
        return std::filesystem::weakly_canonical(std::filesystem::absolute(path, code), code).lexically_normal();
    };
    const std::filesystem::path first = resolved(a);
    // Checked before the second path is resolved, because that call reuses the same error code. A
    // path that cannot be resolved is compared as it was typed.
    if (code) return a == b;
    const std::filesystem::path second = resolved(b);
    return code ? a == b : first == second;
}

// Options that cannot go together: a replay plays the recording's input, so it records nothing; the
// recording, the state and the settings in one file would leave none of them.
bool CheckCombination(const std::string& program, const GameOptions& options, std::string& error) {
    if (!options.record.empty() && !options.state.empty() && NameOneFile(options.record, options.state)) {
        error = program + ": --record and --state name the same file " + QuoteForMessage(options.state, 64);
        return false;
    }
    // The same choice main makes for the file the options panel writes to; the two must stay
    // alike, or this check would guard a different file.
    const std::string settings = options.settingsFile.empty() ? DefaultSettingsPath() : options.settingsFile;
    // The pairs hold references to the paths in options, and the option's name travels along for
    // the message.
    for (const auto& [option, path] : {std::pair<const char*, const std::string&>{"--record", options.record},
                                       std::pair<const char*, const std::string&>{"--state", options.state}}) {
        // An empty path means an option not given, or no default settings file, so there is
        // nothing to clash with.
        if (path.empty() || settings.empty() || !NameOneFile(path, settings)) continue;
        error = program + ": " + option + " names the settings file " + QuoteForMessage(path, 64);
        return false;
    }
    // Only a replay and a recording together get past this line, to be refused below.
    if (options.replay.empty() || options.record.empty()) return true;
    error = program + ": --record cannot be used with " + (options.timedemo ? "--timedemo" : "--replay");
    return false;
}

} // namespace

// The part after the last slash, as messages show it: /usr/games/arena gives arena, and a name
// without a slash is kept whole. A null or empty argv[0] gives "game".
std::string ProgramName(const char* argv0) {
    const std::string path = argv0 && *argv0 ? argv0 : "game";
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Ends with its own newline, since main prints it with fputs, which adds none. Only the largest
// start count comes from a constant; the other ranges and defaults are written out by hand.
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
           "  --fov DEG           the vertical field of view in degrees, 30 to 100 (default 45); a wider\n"
           "                      screen sees more at the sides\n"
           "  --vsync on|off      each frame waits for the display's refresh (default on)\n"
           "  --max-fps N         at most N frames a second, 0 to 1000; 0: no cap beyond vsync (default 0)\n"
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
           "that cannot be read or written, 3 when a replay differs from its recording, 4 when the display\n"
           "was lost while the game played.\n"
           "Data: textures/, Sound/, demos/ and icon1.bmp are read from the folder named by ARENA_DATA,\n"
           "else from ../share/games/arena (or ../share/arena) beside the program, else from the working\n"
           "directory.\n";
}

// Main calls this after reading the settings file, so an option that was not given must leave the
// file's value alone.
void ApplyGameOptions(const GameOptions& options, GameSettings& settings) {
    if (options.displayGiven) settings.display.display = options.display;
    if (options.sizeGiven) {
        settings.display.windowWidth = options.windowWidth;
        settings.display.windowHeight = options.windowHeight;
    }
    if (options.renderScaleGiven) settings.display.renderScale = options.renderScale;
    if (options.fieldOfViewGiven) settings.display.fieldOfView = options.fieldOfView;
    // Tested by the flag because false is a choice too: --vsync off has to override a file that
    // turns it on.
    if (options.vsyncGiven) settings.frames.vsync = options.vsync;
    if (options.maxFpsGiven) settings.frames.maxFps = options.maxFps;
    if (options.sensitivityGiven) settings.sensitivity = options.sensitivity;
    // The option can only switch inversion on; leaving it out keeps what the file says.
    if (options.invertMouse) settings.invertMouse = true;
    if (options.volumeGiven) settings.volume = options.volume;
    if (!options.screenshots.empty()) settings.screenshots = options.screenshots;
}

// Gives the program's name, a space and the version, for example "game 0" with the fallback above.
// Main adds the newline.
std::string GameVersion(const std::string& program) { return program + " " GAME_VERSION; }

// The table's callbacks fill options while the arguments are read, and the combinations are
// checked only once all of that has succeeded, so an earlier error message is not overwritten.
// After a false result options may be partly filled; main then exits with status 2 without using
// them.
bool ParseGameOptions(int argc, const char* const* argv, GameOptions& options, std::string& error) {
    const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
    return ParseCommandLine(program, GameOptionTable(options), argc, argv, error) &&
           CheckCombination(program, options, error);
}

} // namespace game
