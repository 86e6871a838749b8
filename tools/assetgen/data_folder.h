// The game's data folder as the generator writes it: the sixteen textures, the sound effects and the window
// icon, callable by any program that needs the data made where it runs (the generator, the web page).
#pragma once

#include <functional>
#include <string>

namespace assetgen {

// The files the data folder holds: textures, sounds and the icon.
int DataFolderFiles();

// Paints or synthesizes file `index` (0 to DataFolderFiles() - 1: the textures, the sounds, the icon) into
// `folder`, making its subfolder as needed; false when it could not be written. A program that must not
// block for the whole folder at once (a web page drawing its progress bar) writes it file by file.
bool WriteDataFile(const std::string& folder, int index);

// Told after each file is written: how many are done, of how many.
using DataProgress = std::function<void(int done, int total)>;

// Paints and synthesizes every file of the data folder into `folder` (its textures/ and Sound/ folders made
// as needed), telling `progress` (when given) after each; false when any file could not be written.
bool WriteDataFolder(const std::string& folder, const DataProgress& progress = nullptr);

} // namespace assetgen
