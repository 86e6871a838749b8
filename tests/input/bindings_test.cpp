// What the game sees of each key and mouse button under the player's bindings.
#include <gtest/gtest.h>

#include <string>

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

} // namespace
} // namespace game
