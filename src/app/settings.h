// The player's settings file: how the game is shown and paced, the mouse, the volume and the screenshots'
// folder.
#pragma once

#include <string>
#include <vector>

#include "app/settings_lines.h"
#include "app/shell.h"
#include "input/bindings.h"

namespace game {

// The file is read whole; a larger one is refused.
constexpr long kMaxSettingsBytes = 64 * 1024;
// The window sizes a settings file or --size may ask for.
constexpr long kMinWindowSide = 320;
constexpr long kMaxWindowSide = 16384;
// The largest window side the game draws: beyond it a frame costs gigabytes and seconds.
constexpr int kMaxDrawnWindowSide = 8192;

// Holds the window's size to what the game draws, each side at most maxSide; the line that says so when it
// changed, else empty.
std::string CapWindowSize(DisplaySettings& display, int maxSide = kMaxDrawnWindowSide);

struct GameSettings {
    DisplaySettings display;
    FramePacing frames;
    double sensitivity = kDefaultMouseSensitivity;
    bool invertMouse = false;
    double padLookSpeed = 1; // a gamepad's right stick: 1 turns as 20 pixels of mouse motion a tick
    double volume = 1;       // the listener's gain, 0 (silent) to 1
    std::string screenshots; // the folder F12 writes into; empty: no screenshots
    Bindings bindings = DefaultBindings(); // the [controls] section: the keys and buttons of each control
};

// The settings before any file: the game's own values and the screenshots in ~/Pictures/Arena.
GameSettings DefaultSettings();

// $XDG_CONFIG_HOME/arena/settings.ini, or ~/.config/arena/settings.ini when the variable is unset, empty or
// a relative path; empty when neither it nor HOME is set.
std::string DefaultSettingsPath();

// Reads the file over the settings given. Each fault is one line "FILE:LINE: what" in faults (line 0 for
// the file as a whole); a bad line leaves its key as it was. False when the file could not be read at all.
bool ReadSettingsFile(const std::string& path, GameSettings& settings, std::vector<std::string>& faults);
// The same reading over text already in memory; name stands for the file in the faults.
void ReadSettingsText(const std::string& text, const std::string& name, GameSettings& settings,
                      std::vector<std::string>& faults);

// The settings the game starts with: from the file chosen (--settings) or else the usual one, which is
// written with the defaults when it does not exist yet (an existing file is never rewritten; a symbolic
// link to no file yet is written through). Every fault is one line in faults, and the settings it spoils
// keep their defaults.
GameSettings LoadSettings(const std::string& chosenFile, std::vector<std::string>& faults);

// The file the game writes on its first run: every key at the value given, with a comment line each; a
// screenshots folder in the home is written "~/...", and every line is one the reader takes.
std::string SettingsFileText(const GameSettings& settings);
// Writes that text as a new file (through ChangeSettingsFile: under the lock, folders made as needed,
// never half a file). Never replaces an existing file. False with error on a fault.
bool WriteSettingsFile(const std::string& path, const GameSettings& settings, std::string& error);

// The keys before the [controls] section, in the order the first-run file writes them.
std::vector<std::string> SettingKeyNames();
// A key's value as the file writes it ("0.75", "true", "window"); empty for a key the file does not have.
std::string SettingValueText(const GameSettings& settings, const std::string& key);
// A control's keys and buttons as the [controls] section writes them ("W, Up"; empty when unbound).
std::string ControlValueText(const Bindings& bindings, Control control);
// One key's value, as a line of that section ("" or "controls") holding it sets it, into the settings; a
// control's keys and buttons are taken from any other control that had them, as the options panel binds.
// Empty when the value fits, else what is wrong (and the settings are as they were).
std::string SetSettingText(const std::string& section, const std::string& key, const std::string& value,
                           GameSettings& settings);
// The whole of the settings file, bounded as the reader bounds it; false with the fault.
bool ReadWholeSettingsFile(const std::string& path, std::string& text, std::string& fault);

// The values of the keys, shared with the command line; each false when the text does not fit.
bool ParseDisplayChoice(const std::string& text, DisplayChoice& choice);
bool ParseWindowSize(const std::string& text, int& width, int& height);
bool ParseRenderScale(const std::string& text, double& scale);
bool ParseFieldOfView(const std::string& text, double& degrees);
bool ParseFrameCap(const std::string& text, int& maxFps);
bool ParseVolume(const std::string& text, double& volume);
bool ParseOnOff(const std::string& text, bool& on);

} // namespace game
