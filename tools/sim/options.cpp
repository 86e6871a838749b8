// Reads the simulator's options; every fault is one line and exit status 2.
#include "options.h"

#include "app/numbers.h"

namespace sim {

const char* const kUsage =
    "usage: sim [--start N] [--ticks T] [--script FILE] [--dump FILE] [--render] [--size WxH]\n"
    "           [--render-scale X] [--screenshot FILE] [--frame T FILE]... [--trace FILE]\n"
    "           [--record FILE]\n"
    "Runs the game's real start-up and tick without a window and prints its state as JSON.\n"
    "  --start N      the random-start count (draws discarded at start-up); default 0, or the script's\n"
    "  --ticks T      how many ticks to run; default: to the script's end (0 without a script)\n"
    "  --script FILE  scripted input, one command per line (see the README)\n"
    "  --dump FILE    write the full lists (probes, ...) as JSON to FILE\n"
    "  --render       draw every frame into a real OpenGL framebuffer (1280x1024) and time it\n"
    "  --size WxH     with --render: the framebuffer's size, 64 to 8192 pixels each side\n"
    "  --render-scale X  with --render: draw the 3D view at this fraction of the size, 0.25 to 1, and\n"
    "                 scale it up (the overlays stay at full size)\n"
    "  --screenshot FILE  with --render: write the last frame drawn as a binary PPM picture\n"
    "  --frame T FILE with --render: write the picture on screen once tick T has passed (the frame that tick\n"
    "                 drew, or the last one before it when the game is paused); may be given again\n"
    "  --trace FILE   write one CSV line per tick: the microseconds of each tick step and the total\n"
    "  --record FILE  write the run as the game records a game: the start count, every input, a check\n"
    "                 point every 250 ticks and the end line when the game quits (Escape); the script may\n"
    "                 hold only what a recorded game holds (no place, probe, ammo, ...)\n"
    "Exit status: 0; 1 when a file cannot be written or --render finds no OpenGL; 2 for a bad option or\n"
    "script; 3 when the game differs from a recording's check point or end line (the run stops there).\n";

namespace {

// "WxH" with both sides from kMinSide to kMaxSide.
bool ParseSize(const std::string& text, Options& options, std::string& error) {
    const size_t cross = text.find('x');
    long width = 0, height = 0;
    const game::WholeRange sides{kMinSide, kMaxSide};
    const auto side = [&](std::string_view digits, long& value) {
        return game::ParseWholeNumber(digits, sides, value) == game::NumberFault::None;
    };
    const std::string_view whole(text);
    if (cross == std::string::npos || !side(whole.substr(0, cross), width) || !side(whole.substr(cross + 1), height)) {
        error = "sim: --size wants WIDTHxHEIGHT, each from " + std::to_string(kMinSide) + " to " +
                std::to_string(kMaxSide) + ", not '" + text.substr(0, 40) + "'";
        return false;
    }
    options.width = static_cast<int>(width);
    options.height = static_cast<int>(height);
    return true;
}

bool ParseRenderScale(const std::string& text, Options& options, std::string& error) {
    const game::RealRange scales{game::kMinRenderScale, game::kMaxRenderScale, true};
    if (game::ParseRealNumber(text, scales, options.renderScale) != game::NumberFault::None) {
        error = "sim: --render-scale wants a number from 0.25 to 1, not '" + text.substr(0, 40) + "'";
        return false;
    }
    return true;
}

} // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    bool sizeOrScaleGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto needValue = [&]() {
            if (value) return true;
            error = "sim: " + option + " needs a value";
            return false;
        };
        long number = 0;
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--render") {
            options.render = true;
        } else if (option == "--start" || option == "--ticks") {
            if (!needValue()) return false;
            const long maximum = option == "--start" ? game::kMaxStartCount : game::kMaxTick;
            if (game::ParseWholeNumber(value, {0, maximum}, number) != game::NumberFault::None) {
                error = "sim: " + option + " wants a whole number from 0 to " + std::to_string(maximum) + ", not '" +
                        value + "'";
                return false;
            }
            if (option == "--start") {
                options.start = static_cast<unsigned>(number);
                options.startGiven = true;
            } else {
                options.ticks = number;
            }
            ++i;
        } else if (option == "--size" || option == "--render-scale") {
            if (!needValue()) return false;
            const bool parsed =
                option == "--size" ? ParseSize(value, options, error) : ParseRenderScale(value, options, error);
            if (!parsed) return false;
            sizeOrScaleGiven = true;
            ++i;
        } else if (option == "--frame") {
            if (!needValue()) return false;
            if (game::ParseWholeNumber(value, {0, game::kMaxTick}, number) != game::NumberFault::None) {
                error = "sim: --frame wants a tick from 0 to " + std::to_string(game::kMaxTick) + ", not '" + value + "'";
                return false;
            }
            if (i + 2 >= argc) {
                error = "sim: --frame needs a tick and a file";
                return false;
            }
            options.frames.push_back({number, argv[i + 2]});
            i += 2;
        } else if (option == "--script" || option == "--dump" || option == "--screenshot" ||
                   option == "--trace" || option == "--record") {
            if (!needValue()) return false;
            (option == "--script"       ? options.script
             : option == "--dump"       ? options.dump
             : option == "--screenshot" ? options.screenshot
             : option == "--trace"      ? options.trace
                                        : options.record) = value;
            ++i;
        } else {
            error = "sim: unknown option '" + option + "' (see --help)";
            return false;
        }
    }
    if (!options.screenshot.empty() && !options.render) {
        error = "sim: --screenshot needs --render";
        return false;
    }
    if (!options.frames.empty() && !options.render) {
        error = "sim: --frame needs --render";
        return false;
    }
    if (sizeOrScaleGiven && !options.render) {
        error = "sim: --size and --render-scale need --render";
        return false;
    }
    return true;
}

} // namespace sim
