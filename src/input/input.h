// The player's input as the window procedure leaves it and the controls read it.
#pragma once

namespace game {

extern int keys[256]; // 1 while the key with that virtual-key code is down

// A letter key's virtual-key code is its capital letter's character code; an index of type int, never char,
// whose sign would depend on the compiler.
constexpr int LetterKey(char capital) { return static_cast<unsigned char>(capital); }

} // namespace game
