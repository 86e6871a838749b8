// Where the game's data lives: the folder named by an environment variable, the installed share folder
// beside the program, or the working directory; the game then runs from there.
#pragma once

#include <string>

namespace game {

// The data folder the game should use, or "" for the working directory. `variable` names the
// environment variable that overrides everything; `shareName` the folder under ../share beside the
// running program (an installed game: bin/NAME and share/NAME/textures/...).
std::string FindDataFolder(const char* variable, const char* shareName);

// Changes the working directory to the folder (nothing for ""); false with a one-line error.
bool EnterDataFolder(const std::string& folder, std::string& error);

// The path made absolute against the working directory as it is now (empty stays empty), so that a
// file named on the command line stays the same file after EnterDataFolder.
std::string AbsolutePath(const std::string& path);

} // namespace game
