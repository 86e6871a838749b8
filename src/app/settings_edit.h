// Changing the settings file from the game: only the lines of the values that changed are rewritten, and
// the player's comments, order and unknown lines stay as they were.
#pragma once

#include <string>
#include <vector>

#include "app/settings.h"

namespace game {

// One key's new value: section "" for the keys before any section, "controls" for the controls' keys.
struct SettingChange {
    std::string section;
    std::string key;
    std::string value;
    bool operator==(const SettingChange& other) const {
        return section == other.section && key == other.key && value == other.value;
    }
};

// The changes that turn the file's values for `before` into those for `after`, in the first-run file's
// order: every key and control whose text differs.
std::vector<SettingChange> SettingChanges(const GameSettings& before, const GameSettings& after);

// The text with each change made. A key's last line in its section becomes "key = value" (its indent, an
// inline "; comment" and the line's own ending kept); a key the section lacks is added after the section's
// last key line (after its heading when it has none, and a missing section is added at the end with it).
// Every other line stays byte for byte.
std::string EditSettingsText(const std::string& text, const std::vector<SettingChange>& changes);

// Makes the changes in the file: read whole (bounded as the reader bounds it), changed, written to a
// temporary file in the same folder, flushed to the disk and renamed over the file, so a failure leaves the
// file as it was. A file that does not exist yet is written whole from `settings` (the first-run text).
// False with the reason on a fault.
bool WriteSettingChanges(const std::string& path, const std::vector<SettingChange>& changes,
                         const GameSettings& settings, std::string& error);

} // namespace game
