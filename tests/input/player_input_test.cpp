// The player's keys and buttons between the options panel and the game: the panel takes what is pressed
// while it is open and hears of the release, a key held in the game repeats and lets go there, Tab opens the
// panel unless it works a control, and a click reaches the panel with its point.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "input/player_input.h"

namespace game {
namespace {

std::string Joined(std::deque<Event>& events) {
    std::string text;
    for (const Event& event : events) {
        std::string seen;
        switch (event.kind) {
        case EventKind::KeyDown: seen = "key " + KeyName(event.key) + " down"; break;
        case EventKind::KeyUp: seen = "key " + KeyName(event.key) + " up"; break;
        case EventKind::FireDown: seen = "lbutton down"; break;
        case EventKind::FireUp: seen = "lbutton up"; break;
        case EventKind::MenuKey: seen = "panel key " + KeyName(event.key); break;
        case EventKind::MenuButton:
            seen = "panel button " + std::to_string(event.button) + " at " + std::to_string(event.x) + "," +
                   std::to_string(event.y);
            break;
        default: seen = "other"; break;
        }
        text += (text.empty() ? "" : ", ") + seen;
    }
    events.clear();
    return text.empty() ? "-" : text;
}

struct Step {
    MenuInput menu;
    const char* does; // "W down", "W repeat", "W up", "button 1 down 30 40"
    const char* seen;
};

void ExpectSteps(PlayerInput& input, std::initializer_list<Step> steps, const char* what) {
    std::deque<Event> out;
    for (const Step& step : steps) {
        input.SetMenuInput(step.menu);
        std::istringstream words(step.does);
        std::string first, second;
        words >> first >> second;
        if (first == "button") {
            std::string way;
            int x = 0, y = 0;
            words >> way >> x >> y;
            input.OnButton(std::stoi(second), way == "down", x, y, out);
        } else {
            input.OnKey(KeyByName(first), second != "up", second == "repeat", out);
        }
        EXPECT_EQ(Joined(out), step.seen) << what << ": " << step.does;
    }
}

TEST(PlayerInput, ThePanelHearsTheReleaseOfWhatItTookAndTheGameOfWhatItHad) {
    PlayerInput input;
    ExpectSteps(input,
                {{MenuInput::Off, "W down", "key W down"},
                 {MenuInput::Panel, "W repeat", "key W down"}, // held in the game: it repeats there
                 {MenuInput::Panel, "W up", "key W up"},
                 {MenuInput::Panel, "Up down", "panel key Up"},
                 {MenuInput::Off, "Up up", "-"}, // the panel had the press
                 {MenuInput::Panel, "button 1 down 30 40", "panel button 1 at 30,40"},
                 {MenuInput::Off, "button 1 up 0 0", "-"},
                 {MenuInput::Off, "button 1 down 0 0", "lbutton down"},
                 {MenuInput::Panel, "button 1 up 0 0", "lbutton up"}},
                "panel");
}

TEST(PlayerInput, TabOpensThePanelUnlessItWorksAControl) {
    PlayerInput input;
    ExpectSteps(input,
                {{MenuInput::Opener, "Tab down", "panel key Tab"},
                 {MenuInput::Opener, "Tab up", "-"},
                 {MenuInput::Opener, "W down", "key W down"}},
                "opener");
    Bindings bindings = DefaultBindings();
    bindings.of(Control::Jump)[1] = BoundInput::OfKey(Key::Tab);
    input.router().Bind(bindings);
    ExpectSteps(input, {{MenuInput::Opener, "Tab down", "other"}}, "Tab jumps");
}

} // namespace
} // namespace game
