// The simulator's command line.
#pragma once

#include <string>

namespace sim {

struct Options {
    unsigned start = 0;
    bool startGiven = false;
    long ticks = -1; // -1: to the script's end
    bool render = false;
    std::string script;
    std::string dump;
    std::string screenshot; // the last frame as a binary PPM (needs --render)
    std::string trace;      // one CSV line per tick with the time of each tick step
    bool help = false;
};

// False with error "sim: what is wrong" on a bad option.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

extern const char* const kUsage;

} // namespace sim
