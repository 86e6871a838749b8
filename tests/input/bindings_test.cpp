// What the game sees of each key and mouse button under the player's bindings.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "input/bindings.h"

namespace game {
namespace {

// An event as the recording writes it, or "-" for none.
std::string Seen(bool routed, const Event& event) {
    if (!routed) return "-";
    switch (event.kind) {
    case EventKind::KeyDown: return "key " + KeyName(event.key) + " down";
    case EventKind::KeyUp: return "key " + KeyName(event.key) + " up";
    case EventKind::FireDown: return "lbutton down";
    case EventKind::FireUp: return "lbutton up";
    case EventKind::JumpDown: return "rbutton";
    default: return "other";
    }
}

struct Step {
    const char* input; // a key or button name
    bool down;
    const char* seen;
};

// Plays the steps through a router of those bindings and compares what the game sees.
void ExpectRouted(const Bindings& bindings, std::initializer_list<Step> steps, const char* what) {
    InputRouter router(bindings);
    for (const Step& step : steps) {
        BoundInput input;
        ASSERT_TRUE(InputByName(step.input, input)) << step.input;
        Event event;
        const bool routed = input.kind == BoundInput::Kind::Key
                                ? router.FromKey(static_cast<Key>(input.code), step.down, false, event)
                                : router.FromButton(input.code, step.down, event);
        EXPECT_EQ(Seen(routed, event), step.seen) << what << ": " << step.input << (step.down ? " down" : " up");
    }
}

TEST(InputRouter, TheDefaultsAreTheGamesOwnInput) {
    ExpectRouted(DefaultBindings(),
                 {{"W", true, "key W down"},
                  {"W", false, "key W up"},
                  {"MouseLeft", true, "lbutton down"},
                  {"MouseLeft", false, "lbutton up"},
                  {"MouseRight", true, "rbutton"},
                  {"MouseRight", false, "-"},
                  {"F", true, "key F down"}, // no control's: it reaches the game as itself
                  {"Mouse4", true, "-"}},
                 "defaults");
}

TEST(InputRouter, AReboundControlIsSeenAsItsOwnInput) {
    Bindings bindings = DefaultBindings();
    bindings.of(Control::Forward) = {BoundInput::OfKey(Key::Up), BoundInput()};
    bindings.of(Control::Thrust) = {BoundInput::OfButton(4), BoundInput()};
    bindings.of(Control::Fire) = {BoundInput::OfKey(Key::Control), BoundInput()};
    bindings.of(Control::Jump) = {BoundInput::OfKey(Key::Shift), BoundInput()};
    ExpectRouted(bindings,
                 {{"Up", true, "key W down"},
                  {"Up", false, "key W up"},
                  {"W", true, "-"}, // forward's own key, bound elsewhere, walks no more
                  {"Mouse4", true, "key E down"},
                  {"Mouse4", false, "key E up"},
                  {"Control", true, "lbutton down"},
                  {"Control", false, "lbutton up"},
                  {"MouseLeft", true, "-"},
                  {"Shift", true, "rbutton"},
                  {"Shift", false, "-"}},
                 "rebound");
}

// A host that keeps F12 for itself (a browser's developer tools): no control has it by default, so it does
// nothing in the game, and the screenshot a player binds elsewhere is still F12 to the game.
TEST(InputRouter, AnInputTheHostKeepsIsNoControlsByDefault) {
    KeepInputsFromDefaults({BoundInput::OfKey(Key::F12)});
    const Bindings defaults = DefaultBindings();
    EXPECT_TRUE(DefaultInput(Control::Screenshot).empty());
    EXPECT_EQ(DefaultInput(Control::Pause), BoundInput::OfKey(Key::P)) << "the others keep theirs";
    Bindings bound = defaults;
    bound.of(Control::Screenshot) = {BoundInput::OfKey(Key::F9), BoundInput()};
    KeepInputsFromDefaults({});
    ExpectRouted(defaults, {{"F12", true, "-"}, {"P", true, "key P down"}}, "the host's defaults");
    ExpectRouted(bound, {{"F9", true, "key F12 down"}, {"F9", false, "key F12 up"}}, "bound by the player");
    EXPECT_EQ(DefaultInput(Control::Screenshot), BoundInput::OfKey(Key::F12)) << "the desktop's default";
}

TEST(InputRouter, AControlOfTwoInputsIsDownWhileEitherIs) {
    Bindings bindings = DefaultBindings();
    bindings.of(Control::Forward) = {BoundInput::OfKey(Key::W), BoundInput::OfKey(Key::Up)};
    ExpectRouted(bindings,
                 {{"W", true, "key W down"},
                  {"Up", true, "-"},
                  {"W", false, "-"},
                  {"Up", false, "key W up"},
                  {"Up", false, "-"}},
                 "two inputs");
}

TEST(InputRouter, AHeldKeysRepeatReachesTheGameAsBefore) {
    InputRouter router;
    Event event;
    ASSERT_TRUE(router.FromKey(Key::W, true, false, event));
    ASSERT_TRUE(router.FromKey(Key::W, true, true, event));
    EXPECT_EQ(Seen(true, event), "key W down");
    ASSERT_TRUE(router.FromKey(Key::W, false, false, event));
    EXPECT_EQ(Seen(true, event), "key W up");
}

// The pad's inputs by the names the cases below give them.
bool PadInputByName(const std::string& name, PadInput& input) {
    static const char* const kNames[kPadInputs] = {"StickForward", "StickBack", "StickLeft",     "StickRight",
                                                   "RightTrigger", "LeftTrigger", "A",         "B",
                                                   "Start",        "Back",        "RightShoulder", "LeftShoulder"};
    for (int number = 0; number < kPadInputs; ++number) {
        if (name == kNames[number]) {
            input = static_cast<PadInput>(number);
            return true;
        }
    }
    return false;
}

// Bindings written as "forward=Up,W fire=Control" over the defaults; "defaults" is the defaults alone.
Bindings BindingsOf(const std::string& text) {
    Bindings bindings = DefaultBindings();
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (word == "defaults") continue;
        const size_t equals = word.find('=');
        Control control = Control::Forward;
        EXPECT_TRUE(equals != std::string::npos && ControlByName(word.substr(0, equals), control)) << word;
        ControlInputs inputs{};
        std::istringstream names(word.substr(equals + 1));
        size_t slot = 0;
        for (std::string name; std::getline(names, name, ',') && slot < inputs.size(); ++slot)
            EXPECT_TRUE(InputByName(name, inputs[slot])) << name;
        bindings.of(control) = inputs;
    }
    return bindings;
}

std::string Joined(const std::vector<Event>& events) {
    std::string text;
    for (const Event& event : events) text += (text.empty() ? "" : ", ") + Seen(true, event);
    return text.empty() ? "-" : text;
}

// One thing the player does ("W down", "W repeat", "MouseLeft up", "pad B down", "bind forward=Up",
// "focus lost"), through the router; what the game sees of it, each event as the recording writes it.
std::string Do(InputRouter& router, const std::string& step) {
    std::istringstream words(step);
    std::string first, second, third;
    words >> first >> second >> third;
    if (first == "bind") return Joined(router.Bind(BindingsOf(step.substr(5))));
    if (first == "focus") return Joined(router.ReleaseAll());
    Event event;
    if (first == "pad") {
        PadInput input = PadInput::A;
        EXPECT_TRUE(PadInputByName(second, input)) << step;
        return Seen(router.FromPad(input, third == "down", event), event);
    }
    BoundInput input;
    EXPECT_TRUE(InputByName(first, input)) << step;
    const bool down = second != "up";
    const bool routed = input.kind == BoundInput::Kind::Key
                            ? router.FromKey(static_cast<Key>(input.code), down, second == "repeat", event)
                            : router.FromButton(input.code, down, event);
    return Seen(routed, event);
}

struct LetGoCase {
    const char* what;
    const char* bindings;
    std::vector<std::pair<const char*, const char*>> steps; // what the player does, what the game sees
};

// A held input that new bindings or the focus lost take from its part is let go at once, in the game's words
// (and so in the recording), and does nothing more until it is pressed again: its repeats and its release
// are nobody's, and it never works the control it was not pressed for.
TEST(InputRouter, WhatTheBindingsOrTheFocusTakeFromAHeldInputIsLetGoAtOnce) {
    const LetGoCase cases[] = {
        {"a key held across the rebind that takes it from its control",
         "defaults",
         {{"W down", "key W down"},
          {"bind forward=Up", "key W up"},
          {"W repeat", "-"},
          {"W up", "-"},
          {"Up down", "key W down"},
          {"Up up", "key W up"},
          {"W down", "-"}}},
        {"a key held across the rebind that gives it to another control",
         "defaults",
         {{"W down", "key W down"},
          {"bind forward=Up back=W", "key W up"},
          {"W repeat", "-"},
          {"W up", "-"},
          {"W down", "key S down"},
          {"W up", "key S up"}}},
        {"a key held across a rebind of another control",
         "defaults",
         {{"W down", "key W down"},
          {"bind fire=MouseLeft,Control", "-"},
          {"W repeat", "key W down"},
          {"W up", "key W up"}}},
        {"a control held by two inputs, one of them rebound",
         "forward=W,Up",
         {{"W down", "key W down"},
          {"Up down", "-"},
          {"bind forward=Up", "-"},
          {"W up", "-"},
          {"Up up", "key W up"}}},
        {"a key of no control's held across the rebind that binds it",
         "defaults",
         {{"F down", "key F down"},
          {"bind forward=F", "key F up"},
          {"F up", "-"},
          {"F down", "key W down"}}},
        {"a button held across a rebind",
         "defaults",
         {{"MouseLeft down", "lbutton down"},
          {"bind fire=Control", "lbutton up"},
          {"MouseLeft up", "-"},
          {"Control down", "lbutton down"}}},
        {"a stick and a key held across restore defaults",
         "forward=Up",
         {{"pad StickForward down", "key W down"},
          {"Up down", "-"},
          {"bind defaults", "-"},
          {"Up up", "-"},
          {"pad StickForward up", "key W up"}}},
        {"keys, buttons and a pad held as the focus goes",
         "defaults",
         {{"W down", "key W down"},
          {"F down", "key F down"},
          {"MouseLeft down", "lbutton down"},
          {"MouseRight down", "rbutton"},
          {"pad RightTrigger down", "-"},
          {"pad B down", "key E down"},
          {"pad RightShoulder down", "key NextWeapon down"},
          {"focus lost", "key F up, key W up, lbutton up, key E up, key NextWeapon up"},
          {"W repeat", "-"},
          {"W up", "-"},
          {"MouseLeft up", "-"},
          {"pad RightTrigger up", "-"},
          {"pad B up", "-"},
          {"focus lost", "-"},
          {"MouseLeft down", "lbutton down"},
          {"pad B down", "key E down"}}},
    };
    for (const LetGoCase& c : cases) {
        InputRouter router(BindingsOf(c.bindings));
        for (const auto& [step, seen] : c.steps) EXPECT_EQ(Do(router, step), seen) << c.what << ": " << step;
    }
}

// An unplugged pad lets go of what it held, buttons as well as sticks, and nothing of the keyboard's.
TEST(InputRouter, AnUnpluggedPadLetsGoOfItsOwnInputsOnly) {
    InputRouter router;
    EXPECT_EQ(Do(router, "pad StickLeft down"), "key A down");
    EXPECT_EQ(Do(router, "pad Start down"), "key P down");
    EXPECT_EQ(Do(router, "pad A down"), "rbutton");
    EXPECT_EQ(Do(router, "D down"), "key D down");
    EXPECT_EQ(Joined(router.ReleasePad()), "key A up, key P up");
    EXPECT_EQ(Do(router, "pad StickLeft up"), "-");
    EXPECT_EQ(Do(router, "D up"), "key D up");
}

} // namespace
} // namespace game
