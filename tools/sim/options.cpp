// Reads the simulator's options; every fault is one line and exit status 2.
#include "options.h"

#include <functional>

#include "command_line/command_line.h"
#include "record/numbers.h"

#ifndef SIM_WITHOUT_DRAWING
#include "render/gl_state.h"
#include "render/scaled_view.h"
#endif

namespace sim {

namespace {

#ifndef SIM_WITHOUT_DRAWING
// With the renderer built in, the limits come from its own constants. The messages in
// ParseOptions' table spell the scale and the field of view out as text, so a changed limit has to
// be carried over there by hand, and into the literals of the other branch.
constexpr double kMinScale = game::kMinRenderScale;
constexpr double kMaxScale = game::kMaxRenderScale;
constexpr double kMinFov = game::kMinFieldOfView;
constexpr double kMaxFov = game::kMaxFieldOfView;
#else
// A simulator built without the renderer draws nothing, but reads its drawing options as the full one
// does, to refuse them with the same words.
constexpr double kMinScale = 0.25;
constexpr double kMaxScale = 1;
constexpr double kMinFov = 30;
constexpr double kMaxFov = 100;
#endif

} // namespace

// The extern declaration in options.h gives this constant external linkage; a const at namespace
// scope would otherwise be private to this file. The ranges and defaults in it are plain text, so
// changing kMaxSide, kMaxFramesPerTick or a default in Options needs an edit here too.
const char* const kUsage =
    "usage: sim [--start N] [--ticks T] [--script FILE] [--dump FILE] [--render] [--size WxH]\n"
    "           [--render-scale X] [--fov DEG] [--frames-per-tick K] [--screenshot FILE]\n"
    "           [--frame T FILE]...\n"
    "           [--trace FILE] [--record FILE]\n"
    "Runs the game's real start-up and tick without a window and prints its state as JSON.\n"
    "  --start N      the random-start count (draws discarded at start-up); default 0, or the script's\n"
    "  --ticks T      how many ticks to run; default: to the script's end (0 without a script)\n"
    "  --script FILE  scripted input, one command per line (see the README)\n"
    "  --dump FILE    write the full lists (probes, ...) as JSON to FILE\n"
    "  --render       draw every frame into a real OpenGL framebuffer (1280x1024) and time it\n"
    "  --size WxH     with --render: the framebuffer's size, 64 to 8192 pixels each side\n"
    "  --render-scale X  with --render: draw the 3D view at this fraction of the size, 0.25 to 1, and\n"
    "                 scale it up (the overlays stay at full size)\n"
    "  --fov DEG      with --render: the vertical field of view in degrees, 30 to 100 (default 45)\n"
    "  --frames-per-tick K  with --render: draw K frames (1 to 16, default 1) after each tick, at 0, 1/K,\n"
    "                 ... of the way from the picture of the tick before to its own, as the game draws\n"
    "                 between ticks (none after the first tick)\n"
    "  --screenshot FILE  with --render: write the last frame drawn as a binary PPM picture\n"
    "  --frame T FILE with --render: write the picture on screen once tick T has passed (the frame that tick\n"
    "                 drew, or the last one before it when the game is paused); may be given again. With\n"
    "                 K frames per tick: the K frames from tick T's picture to the next tick's, drawn in\n"
    "                 the period after T, into FILE with -0 ... -(K-1) before its extension\n"
    "  --trace FILE   write one CSV line per tick: the microseconds of each tick step and the total\n"
    "  --record FILE  write the run as the game records a game: the start count, every input, a check\n"
    "                 point every 250 ticks and the end line when the game quits (Escape); the script may\n"
    "                 hold only what a recorded game holds (no place, probe, ammo, ...)\n"
    "Exit status: 0; 1 when a file cannot be written or --render finds no OpenGL; 2 for a bad option or\n"
    "script; 3 when the game differs from a recording's check point or end line (the run stops there).\n";

namespace {

// "WxH" with both sides from kMinSide to kMaxSide.
bool ParseSize(const std::string& text, Options& options) {
    // Splits at the first x: "1280x1024" has it at index 4, which gives "1280" and "1024".
    const size_t cross = text.find('x');
    long width = 0, height = 0;
    const game::WholeRange sides{kMinSide, kMaxSide};
    const auto side = [&](std::string_view digits, long& value) {
        return game::ParseWholeNumber(digits, sides, value) == game::NumberFault::None;
    };
    const std::string_view whole(text);
    // The npos test has to come first. Without it cross + 1 would wrap to 0, both halves would be
    // the whole text, and "800" would pass as 800 by 800.
    if (cross == std::string::npos || !side(whole.substr(0, cross), width) || !side(whole.substr(cross + 1), height)) {
        return false;
    }
    // Stored only once both sides have parsed, so a bad height does not leave a new width behind.
    // The casts lose nothing, as neither side exceeds kMaxSide.
    options.width = static_cast<int>(width);
    options.height = static_cast<int>(height);
    return true;
}

// Has the same signature as the other drawing parsers because DrawingOption takes them as plain
// function pointers. The number is parsed straight into its field in the options.
bool ParseRenderScale(const std::string& text, Options& options) {
    const game::RealRange scales{kMinScale, kMaxScale, true};
    return game::ParseRealNumber(text, scales, options.renderScale) == game::NumberFault::None;
}

bool ParseFieldOfView(const std::string& text, Options& options) {
    const game::RealRange degrees{kMinFov, kMaxFov, true};
    return game::ParseRealNumber(text, degrees, options.fieldOfView) == game::NumberFault::None;
}

bool ParseFramesPerTick(const std::string& text, Options& options) {
    long frames = 0;
    // The lower bound of 1 keeps a frame count of zero out of the run; 1 itself means no frames
    // between ticks.
    if (game::ParseWholeNumber(text, {1, kMaxFramesPerTick}, frames) != game::NumberFault::None) return false;
    options.framesPerTick = static_cast<int>(frames);
    return true;
}

// An option whose value is a whole number from 0 to maximum, handed to `use`.
game::CommandOption WholeNumberOption(const char* name, const char* what, long maximum,
                                      std::function<void(long)> use) {
    // The range becomes part of the text handed to ValueOption: "a tick" turns into "a tick from 0
    // to" and the maximum.
    const std::string wants = std::string(what) + " from 0 to " + std::to_string(maximum);
    // Captures by value, since the handler runs after this function has returned. The lower bound
    // of 0 means that --ticks cannot store a negative number, which leaves -1 in Options::ticks to
    // mean "not given".
    return game::ValueOption(name, wants, [maximum, use](const std::string& value) {
        long number = 0;
        if (game::ParseWholeNumber(value, {0, maximum}, number) != game::NumberFault::None) return false;
        use(number);
        return true;
    });
}

// --size, --render-scale or --fov, which only drawing uses: `given` notes that one was.
game::CommandOption DrawingOption(const char* name, const std::string& wants,
                                  bool (*parse)(const std::string&, Options&), Options& options,
                                  bool& given) {
    // Holds references to the options and to the flag, so both must outlive the returned option.
    // The flag is set only after the value has parsed.
    return game::ValueOption(name, wants, [parse, &options, &given](const std::string& value) {
        if (!parse(value, options)) return false;
        given = true;
        return true;
    });
}

game::CommandOption FileOption(const char* name, std::string& path) {
    return game::ValueOption(name, "a file", [&path](const std::string& value) {
        path = value;
        return true;
    });
}

// --frame T FILE: the picture once tick T has passed, written to FILE; given as often as wanted.
game::CommandOption FrameOption(std::vector<FrameRequest>& frames, long& tick) {
    // The option takes two values, each with its own handler. The first only parks the tick in the
    // caller's variable, which therefore has to live as long as the option.
    game::CommandOption option =
        WholeNumberOption("--frame", "a tick", game::kMaxTick, [&tick](long first) { tick = first; });
    // Pairs the path with the tick parked just before it, so the handlers must run in this order.
    // "--frame 10 a.ppm --frame 20 b.ppm" appends {10, a.ppm} and then {20, b.ppm}.
    option.values.push_back({[&frames, &tick](const std::string& path) {
                                 frames.push_back({tick, path});
                                 return true;
                             },
                             "a file", ""});
    option.allValues = "a tick and a file";
    return option;
}

// Options that only drawing uses, given without --render.
std::string DrawingWithoutRender(const Options& options, bool viewGiven) {
    // The first match below decides the message: --screenshot and --size without --render report
    // only the screenshot.
    if (options.render) return "";
    if (!options.screenshot.empty()) return "sim: --screenshot needs --render";
    if (!options.frames.empty()) return "sim: --frame needs --render";
    // Needs the flag rather than a look at the values, because "--size 1280x1024" stores exactly
    // the defaults and would go unnoticed.
    if (viewGiven) return "sim: --size, --render-scale, --fov and --frames-per-tick need --render";
    return "";
}

} // namespace

std::string BetweenFramePath(const std::string& path, int frame) {
    const size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // Three cases count as no extension: no dot at all, a dot in a directory name ("a.b/f" gives
    // "a.b/f-2"), and a dot that starts the file name. Without a slash, npos + 1 wraps to 0, so
    // the last test also catches ".ppm" alone.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
        dot = path.size();
    return path.substr(0, dot) + "-" + std::to_string(frame) + path.substr(dot);
}

// Runs the command line through a table of handlers that write into options as they go, then
// checks the options against each other. After a failure options may be partly filled and should
// not be used.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    bool viewGiven = false;
    long frameTick = 0;
    const auto takeStart = [&options](long count) {
        options.start = static_cast<unsigned>(count);
        options.startGiven = true;
    };
    const auto takeTicks = [&options](long ticks) { options.ticks = ticks; };
    const std::string sizes =
        "WIDTHxHEIGHT, each from " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide);
    const std::vector<game::CommandOption> table = {
        game::SwitchOption("--help", [&options] { options.help = true; }),
        game::SwitchOption("-h", [&options] { options.help = true; }),
        game::SwitchOption("--render", [&options] { options.render = true; }),
        WholeNumberOption("--start", "a whole number", game::kMaxStartCount, takeStart),
        WholeNumberOption("--ticks", "a whole number", game::kMaxTick, takeTicks),
        DrawingOption("--size", sizes, ParseSize, options, viewGiven),
        DrawingOption("--render-scale", "a number from 0.25 to 1", ParseRenderScale, options, viewGiven),
        DrawingOption("--fov", "degrees from 30 to 100", ParseFieldOfView, options, viewGiven),
        FrameOption(options.frames, frameTick),
        DrawingOption("--frames-per-tick", "a whole number from 1 to " + std::to_string(kMaxFramesPerTick),
                      ParseFramesPerTick, options, viewGiven),
        FileOption("--script", options.script),
        FileOption("--dump", options.dump),
        FileOption("--screenshot", options.screenshot),
        FileOption("--trace", options.trace),
        FileOption("--record", options.record),
    };
    if (!game::ParseCommandLine("sim", table, argc, argv, error)) return false;
#ifdef SIM_WITHOUT_DRAWING
    // Both options stay in the table so that this build can refuse them by name. With both given,
    // the message for --trace replaces the one for --render.
    if (options.render) error = "sim: this simulator was built without drawing: --render needs the full build";
    if (!options.trace.empty()) error = "sim: this simulator was built without the tick's timing: --trace needs the full build";
    // Relies on error being empty when the command line was good, so the caller has to pass in an
    // empty string.
    if (!error.empty()) return false;
#endif
    // Checked only after the whole line is read, because --render may follow the options that need
    // it.
    error = DrawingWithoutRender(options, viewGiven);
    return error.empty();
}

} // namespace sim
