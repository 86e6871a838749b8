// The game's command line: which arena to play, how to show it, the mouse, the sound, and where to record.
#pragma once

#include <string>

#include "app/settings.h"
#include "app/shell.h"

namespace game {

struct GameOptions {
    bool startGiven = false;
    unsigned start = 0;           // the random-start count; the clock's when not given
    std::string record;           // the recording's file, or none
    std::string state;            // where the final state goes at a normal quit, or nowhere
    bool windowed = false;        // a framed window at the game's size instead of full screen
    double sensitivity = kDefaultMouseSensitivity; // mouse look, radians per pixel
    std::string settingsFile;     // --settings: read this file instead of the usual one
    // What the command line sets over the settings file; each only when given.
    bool sensitivityGiven = false;
    bool displayGiven = false;
    DisplayChoice display = DisplayChoice::Mode;
    bool sizeGiven = false;
    int windowWidth = kScreenWidth, windowHeight = kScreenHeight;
    bool renderScaleGiven = false;
    double renderScale = 1;
    bool volumeGiven = false;
    double volume = 1;
    bool fieldOfViewGiven = false;
    double fieldOfView = kDefaultFieldOfView;
    bool vsyncGiven = false;
    bool vsync = true;
    bool maxFpsGiven = false;
    int maxFps = 0;
    bool invertMouse = false;
    std::string screenshots;      // empty: the settings' folder
    // A recording (a file, or the name of a shipped demo) to watch at real speed, or to time.
    std::string replay;
    bool timedemo = false;        // --timedemo: as fast as it can be drawn
    bool help = false;
    bool version = false;
};

// False with one line in error on an unknown or malformed option. The messages and the usage start
// with the program's name, the last part of argv[0].
bool ParseGameOptions(int argc, const char* const* argv, GameOptions& options, std::string& error);

// The options given on the command line over the settings read from the file.
void ApplyGameOptions(const GameOptions& options, GameSettings& settings);

// The --help text for the program of that name.
std::string GameUsage(const std::string& program);
// "NAME VERSION", the --version line.
std::string GameVersion(const std::string& program);
// The last part of a path: what the user typed to start the program.
std::string ProgramName(const char* argv0);

} // namespace game
