// The key table, filled by the game's event handler from its key events.
#include "input/input.h"

namespace game {

KeyTable keys;

void KeyTable::ReleaseAll() {
    for (int& down : down_) down = 0;
}

} // namespace game
