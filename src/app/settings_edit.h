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
// The changes that write each of these keys and every control at its value in the settings, whatever the
// file holds.
std::vector<SettingChange> SettingsAsChanges(const GameSettings& settings, const std::vector<std::string>& keys);
// What the options panel's Restore defaults makes of the settings: every value the panel shows (the volume,
// the mouse, the pad, the display, the view, the render scale, vsync and the frame cap) and every control's
// keys at their defaults, the rest as they were; and the changes that write each of them, whatever the file
// holds (a value the command line or another game put there included).
GameSettings RestoredDefaults(const GameSettings& settings);
std::vector<SettingChange> RestoredDefaultsChanges(const GameSettings& restored);

// The text with the changes made, in `edited`: the reader reads from it what it reads from the text with
// each change set in turn (SetSettingText), and nothing else. Lines are the reader's own
// (ReadSettingsLines). The line of a key (the last in its section, where the reader's value comes from)
// gets the new value in place of the old, its indent, spacing, inline comment and ending kept; where that
// would make it longer than the reader takes, the comment moves to a line of its own above it. A key the
// section lacks is added after the section's last key line (after its heading when it has none; a missing
// section is added at the end with it), in the file's line endings. A control that another change took a
// key from, or that the reader set aside for sharing one (it reads as its default), and would read
// otherwise after the change, is written with the value it had. Every other line stays byte for byte.
// False with the reason when no text does that (a value too long for a line).
bool EditSettingsText(const std::string& text, const std::vector<SettingChange>& changes, std::string& edited,
                      std::string& error);

// Makes the changes in the file, through ChangeSettingsFile (under the lock, the mode kept, never half
// written). A file that does not exist yet is the first-run file of the defaults with the changes made, so
// that it holds the changes and nothing else of this game's. False with the reason on a fault; `note` tells
// what the player should know though the change was saved.
bool WriteSettingChanges(const std::string& path, const std::vector<SettingChange>& changes, std::string& error,
                         std::string& note);

} // namespace game
