// The settings file on the disk, as every game that writes it shares it: one game at a time changes it,
// under a lock beside it, and each change replaces it whole.
#pragma once

#include <functional>
#include <string>

namespace game {

// The lock beside the file: "settings.ini.lock". It is never removed, so that every game locks the same
// file however the settings file itself is replaced.
std::string SettingsLockPath(const std::string& file);

// Makes the new text of the file from its text now (`old`, null when there is no file yet); false with the
// reason in error, and then nothing is written.
using SettingsTextChange = std::function<bool(const std::string* old, std::string& text, std::string& error)>;

// Changes the settings file. A symbolic link is followed to the file it names, which need not exist yet
// (its folders are made as needed). Under the lock, which one game holds at a time (another waits for it, a
// few seconds at most): the temporary files of a game killed while it wrote are removed, the file is read
// whole (bounded as the reader bounds it), `change` makes its new text, and that text is written to a
// temporary file of the file's own mode, flushed to the disk and renamed over the file, so that the file is
// never half written. A read-only file is refused, and a new file never replaces one that appeared
// meanwhile. A file of more than one name (hard links) is replaced under this name only, and `note` says
// so. False with the reason in error on a fault.
bool ChangeSettingsFile(const std::string& path, const SettingsTextChange& change, std::string& error,
                        std::string& note);

} // namespace game
