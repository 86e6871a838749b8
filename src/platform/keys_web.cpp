// The codes the browser gives the keys, beside the desktop's names of them on a US keyboard.
#include "platform/keys_web.h"

namespace game {

namespace {

struct CodedKey {
    const char* code;
    Key key;
    const char* label;
};

// The keys outside the runs of letters, digits and function keys; where two places make one key (the left
// and right Shift), the first is the key's own.
const CodedKey kCodedKeys[] = {
    {"Enter", Key::Return, "Return"},         {"NumpadEnter", Key::Return, "Return"},
    {"Escape", Key::Escape, "Escape"},        {"Space", Key::Space, "Space"},
    {"Backspace", Key::Backspace, "Backspace"}, {"Tab", Key::Tab, "Tab"},
    {"ShiftLeft", Key::Shift, "Left Shift"},  {"ShiftRight", Key::Shift, "Left Shift"},
    {"ControlLeft", Key::Control, "Left Ctrl"}, {"ControlRight", Key::Control, "Left Ctrl"},
    {"AltLeft", Key::Alt, "Left Alt"},        {"AltRight", Key::Alt, "Left Alt"},
    {"Pause", Key::Pause, "Pause"},           {"ArrowLeft", Key::Left, "Left"},
    {"ArrowUp", Key::Up, "Up"},               {"ArrowRight", Key::Right, "Right"},
    {"ArrowDown", Key::Down, "Down"},         {"Delete", Key::Delete, "Delete"},
};

// The number after a prefix ("F12" after "F"), digits only; -1 otherwise.
int NumberAfter(const std::string& code, const char* prefix) {
    const std::string head = prefix;
    if (code.size() <= head.size() || code.size() > head.size() + 2 || code.compare(0, head.size(), head) != 0)
        return -1;
    int number = 0;
    for (std::size_t i = head.size(); i < code.size(); ++i) {
        if (code[i] < '0' || code[i] > '9') return -1;
        number = number * 10 + (code[i] - '0');
    }
    return number;
}

} // namespace

Key KeyOfCode(const std::string& code) {
    if (code.size() == 4 && code.compare(0, 3, "Key") == 0 && code[3] >= 'A' && code[3] <= 'Z') return LetterKey(code[3]);
    if (code.size() == 6 && code.compare(0, 5, "Digit") == 0 && code[5] >= '0' && code[5] <= '9')
        return DigitKey(code[5] - '0');
    const int function = NumberAfter(code, "F");
    if (function >= 1 && function <= 12 && code[1] != '0') return FunctionKey(function);
    for (const CodedKey& coded : kCodedKeys) {
        if (code == coded.code) return coded.key;
    }
    return Key::None;
}

std::string CodeOfKey(Key key) {
    if (key >= Key::A && key <= Key::Z) return std::string("Key") + static_cast<char>('A' + (KeyNumber(key) - KeyNumber(Key::A)));
    if (key >= Key::Digit0 && key <= Key::Digit9) return "Digit" + std::to_string(KeyNumber(key) - KeyNumber(Key::Digit0));
    if (key >= Key::F1 && key <= Key::F12) return "F" + std::to_string(1 + KeyNumber(key) - KeyNumber(Key::F1));
    for (const CodedKey& coded : kCodedKeys) {
        if (coded.key == key) return coded.code;
    }
    return "";
}

std::string UsKeyLabel(Key key) {
    if ((key >= Key::A && key <= Key::Z) || (key >= Key::Digit0 && key <= Key::Digit9) ||
        (key >= Key::F1 && key <= Key::F12))
        return KeyName(key);
    for (const CodedKey& coded : kCodedKeys) {
        if (coded.key == key) return coded.label;
    }
    return "";
}

} // namespace game
