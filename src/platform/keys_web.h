// The page's keys: a key's place as the browser names it (KeyboardEvent.code, "KeyW", "Digit1", "ShiftLeft")
// to the same key of the game the desktop's scancodes give, so that bindings and recordings are the same
// in the page and on the desktop; and each key's label as a US keyboard prints it.
#pragma once

#include <string>

#include "input/key.h"

namespace game {

// The game's key at the place of that code; Key::None for the keys the game does not know.
Key KeyOfCode(const std::string& code);
// The first code KeyOfCode gives that key for; empty for a key with no place on the keyboard.
std::string CodeOfKey(Key key);
// The key's label on a US keyboard, as the desktop names it there ("W", "Left Shift", "Return").
std::string UsKeyLabel(Key key);

} // namespace game
