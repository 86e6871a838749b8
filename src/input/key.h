// The keys the game knows, by its own names: the platform hands the game its key events as these, the key
// table keeps which of them are down, and scripts and recordings name them.
#pragma once

#include <cstdint>
#include <string>

namespace game {

// Each key's number is its place in the key table, which the state lists under "keysDown" and hashes whole:
// the numbers are fixed by every state recorded so far and never change. Letters and digits are numbered
// as their characters, and the function keys follow one another from F1.
enum class Key : std::uint8_t {
    None = 0,
    Backspace = 0x08,
    Tab = 0x09,
    Return = 0x0D,
    Shift = 0x10,
    Control = 0x11,
    Alt = 0x12,
    Pause = 0x13,
    Escape = 0x1B,
    Space = 0x20,
    NextWeapon = 0x21,     // a gamepad's shoulder: the weapon after the one in hand
    PreviousWeapon = 0x22, // the other shoulder: the weapon before it
    Left = 0x25,
    Up,
    Right,
    Down,
    Delete = 0x2E,
    Digit0 = '0',
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    A = 'A',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1 = 0x70,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// The places of the key table: every key's number is below this.
constexpr int kKeyNumbers = 256;

constexpr int KeyNumber(Key key) { return static_cast<int>(key); }

// The key of a capital letter, 'A' to 'Z'.
constexpr Key LetterKey(char capital) { return static_cast<Key>(KeyNumber(Key::A) + (capital - 'A')); }
// The key of a digit, 0 to 9.
constexpr Key DigitKey(int digit) { return static_cast<Key>(KeyNumber(Key::Digit0) + digit); }
// The function key of a number, 1 (F1) to 12 (F12).
constexpr Key FunctionKey(int number) { return static_cast<Key>(KeyNumber(Key::F1) + number - 1); }

static_assert(LetterKey('Z') == Key::Z && DigitKey(9) == Key::Digit9 && FunctionKey(12) == Key::F12,
              "letters, digits and function keys each follow one another");

// A key's name in scripts, recordings and the settings ("W", "Space", "F1"); empty when it has none.
std::string KeyName(Key key);
// The key of a name; Key::None when the name is unknown.
Key KeyByName(const std::string& name);

} // namespace game
