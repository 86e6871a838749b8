// The simulator's command line.
#pragma once

#include <string>
#include <vector>

namespace sim {

// A picture asked for by --frame: the one on screen once timer period `tick` has passed.
struct FrameRequest {
    long tick = 0;
    std::string path;
};

// The frames --frames-per-tick accepts.
constexpr long kMaxFramesPerTick = 16;

// With more than one frame per tick, the file --frame writes the frame `frame` of: the path with "-J"
// before its extension ("a/f.ppm" gives "a/f-2.ppm").
std::string BetweenFramePath(const std::string& path, int frame);

// The sides --size accepts, in pixels.
constexpr long kMinSide = 64;
constexpr long kMaxSide = 8192;

struct Options {
    unsigned start = 0;
    bool startGiven = false;
    long ticks = -1; // -1: to the script's end
    bool render = false;
    int width = 1280, height = 1024; // the framebuffer's size for --render (--size)
    double renderScale = 1;          // the 3D view's fraction of that size (--render-scale)
    double fieldOfView = 45;         // the vertical field of view in degrees (--fov)
    int framesPerTick = 1;           // frames drawn after each tick, between it and the one before
                                     // (--frames-per-tick)
    std::string script;
    std::string dump;
    std::string screenshot; // the last frame as a binary PPM (needs --render)
    std::vector<FrameRequest> frames; // pictures at chosen ticks, as binary PPMs (needs --render)
    std::string trace;      // one CSV line per tick with the time of each tick step
    std::string record;     // the run written as the game records one: input, check points, end line
    bool help = false;
};

// False with error "sim: what is wrong" on a bad option.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

extern const char* const kUsage;

} // namespace sim
