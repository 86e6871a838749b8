// The player's input as the game's event handler leaves it and the controls read it.
#pragma once

#include <cstddef>

#include "input/key.h"

namespace game {

// Which keys are down: the event handler presses and releases them, the controls read them.
class KeyTable {
public:
    void Press(Key key) { down_[KeyNumber(key)] = 1; }
    void Release(Key key) { down_[KeyNumber(key)] = 0; }
    bool IsDown(Key key) const { return down_[KeyNumber(key)] != 0; }
    void ReleaseAll();

    // Calls visit(key) for every key down, in the order of the keys' numbers.
    template <class Visit> void ForEachDown(Visit visit) const {
        for (int number = 0; number < kKeyNumbers; ++number) {
            if (down_[number]) visit(static_cast<Key>(number));
        }
    }

    // The table as the state's hash takes it: one int for each key number, 1 while that key is down.
    const void* HashedBytes() const { return down_; }
    static constexpr std::size_t kHashedBytes = sizeof(int) * kKeyNumbers;

private:
    int down_[kKeyNumbers] = {};
};

// The keys held of the world this thread runs, and binding another (returning the one bound before).
KeyTable& WorldKeys();
KeyTable* BindKeys(KeyTable* keys);

} // namespace game
