// The player's input as the window procedure leaves it and the controls read it.
#pragma once

namespace game {

extern int keys[256]; // 1 while the key with that virtual-key code is down

} // namespace game
