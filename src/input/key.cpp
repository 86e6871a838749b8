// The keys' names, as scripts, recordings and the settings write them.
#include "input/key.h"

namespace game {

namespace {

struct NamedKey {
    const char* name;
    Key key;
};

// The keys named by a word; letters, digits and function keys are named by their letter, digit or number.
const NamedKey kNamedKeys[] = {
    {"Space", Key::Space},   {"Enter", Key::Return}, {"Escape", Key::Escape},   {"Tab", Key::Tab},
    {"Back", Key::Backspace}, {"Shift", Key::Shift}, {"Control", Key::Control}, {"Alt", Key::Alt},
    {"Pause", Key::Pause},   {"Left", Key::Left},    {"Up", Key::Up},           {"Right", Key::Right},
    {"Down", Key::Down},     {"Delete", Key::Delete}, {"NextWeapon", Key::NextWeapon}, {"PreviousWeapon", Key::PreviousWeapon},
};

// How far a key lies from the first key of its run (the letters, the digits, the function keys).
int PlaceInRun(Key key, Key first) { return KeyNumber(key) - KeyNumber(first); }

// The number of a function key's name after its F: digits only (leading zeros too), 1 to 12; 0 otherwise.
int FunctionKeyNumber(const std::string& digits) {
    if (digits.empty() || digits.size() > 9) return 0;
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= 12 ? number : 0;
}

} // namespace

std::string KeyName(Key key) {
    if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + PlaceInRun(key, Key::A)));
    if (key >= Key::Digit0 && key <= Key::Digit9) {
        return std::string(1, static_cast<char>('0' + PlaceInRun(key, Key::Digit0)));
    }
    if (key >= Key::F1 && key <= Key::F12) return "F" + std::to_string(1 + PlaceInRun(key, Key::F1));
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) return named.name;
    }
    return "";
}

Key KeyByName(const std::string& name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return LetterKey(name[0]);
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return DigitKey(name[0] - '0');
    if (name.size() >= 2 && name[0] == 'F') {
        if (const int number = FunctionKeyNumber(name.substr(1))) return FunctionKey(number);
    }
    for (const NamedKey& named : kNamedKeys) {
        if (name == named.name) return named.key;
    }
    return Key::None;
}

} // namespace game
