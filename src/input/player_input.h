// The player's keys and mouse buttons on their way in, the same on every platform: to the options panel while
// it takes them (as MenuKey and MenuButton events), otherwise through the player's bindings to the game. A
// key or button is let go to the side that had its press, so no control stays held and none is let go that
// was not held.
#pragma once

#include <bitset>
#include <deque>

#include "input/bindings.h"
#include "input/event.h"
#include "input/key.h"

namespace game {

class PlayerInput {
public:
    InputRouter& router() { return router_; }
    const InputRouter& router() const { return router_; }
    // Who takes the keys and buttons from now on.
    void SetMenuInput(MenuInput mode) { menu_ = mode; }
    MenuInput menuInput() const { return menu_; }

    // A key of that place going down or up (repeat: held down, the system repeating it); its events into out.
    void OnKey(Key place, bool down, bool repeat, std::deque<Event>& out);
    // A mouse button (1 left, 2 middle, 3 right, 4 and 5 the side buttons) going down or up, at that point of
    // the drawable (pixels from its top left), which the panel is told of a press.
    void OnButton(int button, bool down, int x, int y, std::deque<Event>& out);

private:
    // The key that opens the panel while the game is paused, unless the player gave it a control.
    bool IsOpenerKey(Key place) const;

    InputRouter router_;
    MenuInput menu_ = MenuInput::Off;
    // The keys and buttons that went down to the options panel: their release goes there too, never to
    // the game.
    std::bitset<kKeyNumbers> keysInMenu_;
    std::bitset<kMouseButtons + 1> buttonsInMenu_;
};

} // namespace game
