// The options panel of the pause screen: the settings a player changes while playing and each control's
// keys, worked by keyboard, mouse and pad. A change takes effect at once and is written to the settings
// file at once (only its own line).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/settings_edit.h"
#include "input/event.h"
#include "render/menu.h"

namespace game {

// The settings the panel starts from (those in force: the file's, with the command line's over them) and
// the file it writes each change to (none: the changes last for this game only).
void SetOptionsSettings(const GameSettings& settings, const std::string& path);

// Who writes each change into the settings file (by default WriteSettingChanges, the file on the disk): a
// game whose settings are kept elsewhere copies them around the file's own writer.
using SettingsWriter = std::function<bool(const std::string& path, const std::vector<SettingChange>& changes,
                                          std::string& error, std::string& note)>;
void SetOptionsSettingsWriter(SettingsWriter writer);
// Leaves out the lines that mean nothing where the game is not shown in a window of its own (a web page):
// the display (with the window's size) and vsync.
void LeaveOutWindowLines();

bool OptionsPanelOpen();
void OpenOptionsPanel();
void CloseOptionsPanel();

// A key, button, pointer or pad event of the panel (MenuKey, MenuButton, MenuPointer, MenuAction): what
// it opens, chooses, changes or binds. True when the panel's picture changed.
bool HandleMenuEvent(const Event& event);

// What the panel shows now.
MenuPicture OptionsPanelPicture();

// How the player's layout labels a key or button ("Z" for W's place on a French keyboard, "MOUSE 4"); the
// game's own name for it when the layout's label has letters the game's font lacks.
std::string InputLabel(BoundInput input);

} // namespace game
