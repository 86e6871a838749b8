// The soak's command line.
#pragma once

#include <string>

namespace soak {

struct Options {
    std::string scenario = "swarm";
    long ticks = 3000;
    long start = 1;        // the random-start count
    long maxGrowthKb = -1; // -1: memory is reported, not checked
};

// False with error "soak: what is wrong" on an unknown option, a missing value or a bad one.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error);

extern const char* const kUsage;

} // namespace soak
