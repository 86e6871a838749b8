// The game's command line: which arena to play, and where to record the game and its final state.
#pragma once

#include <string>

namespace game {

struct GameOptions {
    bool startGiven = false;
    unsigned start = 0;   // the random-start count; the clock's when not given
    std::string record;   // the recording's file, or none
    std::string state;    // where the final state goes at a normal quit, or nowhere
    bool help = false;
};

// False with one line in error on an unknown or malformed option.
bool ParseGameOptions(int argc, const char* const* argv, GameOptions& options, std::string& error);

extern const char* const kGameUsage;

} // namespace game
