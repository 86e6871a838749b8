// Keys and buttons to the options panel or, through the bindings, to the game.
#include "input/player_input.h"

namespace game {

namespace {

// Whether a press goes to the options panel rather than the game; a release goes where its press went.
bool PressTakenByMenu(bool taken, bool down, bool& inMenu) {
    if (!down) {
        const bool wasInMenu = inMenu;
        inMenu = false;
        return wasInMenu;
    }
    if (taken) inMenu = true;
    return inMenu;
}

} // namespace

bool PlayerInput::IsOpenerKey(Key place) const {
    if (place != Key::Tab) return false;
    for (const ControlInputs& inputs : router_.bindings().inputs) {
        for (const BoundInput& input : inputs) {
            if (input == BoundInput::OfKey(Key::Tab)) return false;
        }
    }
    return true;
}

void PlayerInput::OnButton(int button, bool down, int x, int y, std::deque<Event>& out) {
    if (button >= 1 && button <= kMouseButtons) {
        std::bitset<kMouseButtons + 1>::reference slot = buttonsInMenu_[static_cast<std::size_t>(button)];
        bool inMenu = slot;
        const bool taken = PressTakenByMenu(menu_ == MenuInput::Panel, down, inMenu);
        slot = inMenu;
        if (taken) {
            if (!down) return;
            Event press(EventKind::MenuButton);
            press.button = button;
            press.x = x;
            press.y = y;
            out.push_back(press);
            return;
        }
    }
    Event event;
    if (router_.FromButton(button, down, event)) out.push_back(event);
}

void PlayerInput::OnKey(Key place, bool down, bool repeat, std::deque<Event>& out) {
    if (place != Key::None) {
        std::bitset<kKeyNumbers>::reference slot = keysInMenu_[static_cast<std::size_t>(KeyNumber(place))];
        bool inMenu = slot;
        // The system's repeat of a key goes where its press went: a key held in the game before the panel
        // opened repeats in the game, never as a press of the panel's.
        const bool repeatInGame = repeat && !inMenu;
        const bool taken =
            !repeatInGame && (menu_ == MenuInput::Panel || (menu_ == MenuInput::Opener && IsOpenerKey(place)));
        const bool toMenu = PressTakenByMenu(taken, down, inMenu);
        slot = inMenu;
        if (toMenu) {
            if (down) {
                Event press(EventKind::MenuKey);
                press.key = place;
                out.push_back(press);
            }
            return;
        }
    }
    Event event;
    if (router_.FromKey(place, down, repeat, event)) out.push_back(event);
}

} // namespace game
