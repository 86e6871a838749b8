// Where the game's data lives: the folder named by an environment variable, the installed data folder
// beside the program, or the working directory; the game then runs from there.
#pragma once

#include <string>

namespace game {

// The data folder the game should use, or "" for the working directory: `named` when it is set and not
// empty (the environment variable's value), else the folder `besideProgram` (relative to the folder that
// holds `programFile`) when it holds textures/, as an installed game has it (games/arena beside
// share/games/arena, or bin/arena beside share/arena).
std::string FindDataFolder(const char* named, const std::string& programFile, const std::string& besideProgram);

// The running program's own file, read from the kernel rather than argv[0] (which a shell may leave
// relative or bare); "" when the kernel does not say.
std::string ProgramFile();

// Changes the working directory to the folder (nothing for ""); false with a one-line error.
bool EnterDataFolder(const std::string& folder, std::string& error);

// The path made absolute against the working directory as it is now (empty stays empty), so that a
// file named on the command line stays the same file after EnterDataFolder.
std::string AbsolutePath(const std::string& path);

} // namespace game
