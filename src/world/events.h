// What a world does with the player's events between its ticks, and what it leaves to the program that
// plays it: a program turns its window system's events (or a recording's lines) into these.
#pragma once

#include "input/event.h"
#include "world/world.h"

namespace game {

// What an event asks of the program, beyond what it did to the world.
enum class ProgramRequest {
    None,
    Tick,       // a timer period has passed and the game is not paused: one tick is due
    NewArena,   // the player is dead and asked for a new arena: build one from a start count of the program's
    Quit,       // Escape, or the window's close button
    Screenshot, // F12
    SpareSound, // X plays the spare sound
};

// What one pass of a program's event loop came to: the player quit, the period passed without a tick (the
// game is paused, or no timer event came), or the tick ran.
enum class LoopStep { Quit, Idle, Ticked };

// Keys go down and up in the world's key table, the toggles and the weapon keys act, the buttons fire and
// jump, and a timer period refreshes the monster quota and counts itself. Events of the window (its
// creation, size and focus) do nothing to the world.
ProgramRequest ApplyEvent(World& world, const Event& event);

} // namespace game
