// The key table, filled by the game's event handler from its key events.
#include "input/input.h"

#include <utility>

namespace game {

// The keys held of the world this thread runs.
static thread_local KeyTable* boundKeys = nullptr;

KeyTable& WorldKeys() {
    return *boundKeys;
}
KeyTable* BindKeys(KeyTable* keys) {
    return std::exchange(boundKeys, keys);
}

void KeyTable::ReleaseAll() {
    for (int& down : down_) down = 0;
}

} // namespace game
