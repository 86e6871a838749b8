// The options panel of the pause screen: the settings a player changes while playing and each control's
// keys, worked by keyboard, mouse and pad. A change takes effect at once and is written to the settings
// file at once (only its own line).
#pragma once

#include <string>

#include "app/settings.h"
#include "input/event.h"
#include "render/menu.h"

namespace game {

// The settings the panel starts from (those in force: the file's, with the command line's over them) and
// the file it writes each change to (none: the changes last for this game only).
void SetOptionsSettings(const GameSettings& settings, const std::string& path);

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
