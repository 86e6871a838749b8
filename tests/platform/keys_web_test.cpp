// The page's keys by the browser's codes: each is the key the desktop's scancode of that place gives, every
// key of the game's keyboard has a code that comes back to it, and the codes the game does not know give
// no key.
#include <gtest/gtest.h>

#include "platform/keys_web.h"

namespace game {
namespace {

TEST(PageKeys, EachCodeIsTheKeyOfItsPlace) {
    struct Case {
        const char* code;
        const char* key; // the game's name, empty for none
    };
    const Case cases[] = {
        {"KeyW", "W"},         {"KeyA", "A"},         {"KeyZ", "Z"},          {"Digit0", "0"},
        {"Digit9", "9"},       {"F1", "F1"},          {"F12", "F12"},         {"Enter", "Enter"},
        {"NumpadEnter", "Enter"}, {"ShiftRight", "Shift"}, {"ControlLeft", "Control"}, {"AltRight", "Alt"},
        {"ArrowUp", "Up"},     {"Backspace", "Back"}, {"Space", "Space"},     {"Delete", "Delete"},
        {"F13", ""},           {"F0", ""},            {"F01", ""},            {"Minus", ""},
        {"KeyWW", ""},         {"keyw", ""},          {"Numpad1", ""},        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyName(KeyOfCode(c.code)), c.key) << c.code;
}

TEST(PageKeys, EveryKeyOfTheKeyboardHasACodeAndALabel) {
    int keys = 0;
    for (int number = 1; number < kKeyNumbers; ++number) {
        const Key key = static_cast<Key>(number);
        if (KeyName(key).empty() || key == Key::NextWeapon || key == Key::PreviousWeapon) continue;
        ++keys;
        const std::string code = CodeOfKey(key);
        EXPECT_EQ(KeyOfCode(code), key) << KeyName(key) << " by " << code;
        EXPECT_FALSE(UsKeyLabel(key).empty()) << KeyName(key);
    }
    EXPECT_EQ(keys, 26 + 10 + 12 + 14) << "letters, digits, function keys and the named keys";
    EXPECT_EQ(CodeOfKey(Key::NextWeapon), "") << "a pad's shoulder has no place on the keyboard";
    EXPECT_EQ(UsKeyLabel(Key::Shift), "Left Shift");
    EXPECT_EQ(UsKeyLabel(Key::Return), "Return");
}

} // namespace
} // namespace game
