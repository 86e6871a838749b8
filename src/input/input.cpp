// The key table, filled by the game's event handler from its key events.
#include "input/input.h"

namespace game {

namespace {
// The keys held of the world this thread runs.
thread_local KeyTable* boundKeys = nullptr;
} // namespace

KeyTable& WorldKeys() {
    return *boundKeys;
}

KeyTable* BindKeys(KeyTable* keys) {
    KeyTable* before = boundKeys;
    boundKeys = keys;
    return before;
}

void KeyTable::ReleaseAll() {
    for (int& down : down_) down = 0;
}

} // namespace game
