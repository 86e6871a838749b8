// What a game does when the page it plays in loses the focus (the pointer let go by Escape, another tab,
// another window): it pauses by a recorded P, as the player would, and opens the options panel once the
// pause has taken hold; when the player leaves the panel, a pause that was the page's own ends the same way.
#pragma once

#include <functional>
#include <string>

#include "input/event.h"
#include "world/world.h"

namespace game {

class FocusPause {
public:
    // A key pressed and let go as the player's: recorded, then applied to the game.
    using PressKey = std::function<void(Key)>;

    // The focus went. A running game is asked to pause (P), never with a P that would end or cancel a
    // pause; the panel waits for the pause. The rules cannot pause while the HUD is hidden: nothing is
    // pressed then, and the answer is the line that says so (else empty).
    std::string OnFocusLost(const World& world, const PressKey& press);
    // After each frame of the game: the panel once paused, and the game again (P) once the player has left
    // the panel of the page's own pause. A pause the player ended meanwhile is forgotten.
    void Follow(const World& world, const PressKey& press);
    // A new game: nothing pending.
    void Reset() { *this = FocusPause(); }

    bool panelWanted() const { return panelWanted_; }

private:
    bool pausedByPage_ = false;
    bool panelWanted_ = false;
    bool panelByPage_ = false;
};

} // namespace game
