// The events a program hands the game, in the game's own words: the window system's, the ones a program
// posts in their place (a script, a recording), and the quit.
#pragma once

#include <cstdint>

#include "input/key.h"

namespace game {

struct Window;                 // opaque: the one game window
using WindowHandle = Window*;

enum class EventKind : std::uint8_t {
    None,
    WindowCreated, // window: the game's window exists, before anything is shown
    Close,         // the window's close button, or an interrupt or terminate signal: the game shuts down
    Resize,        // width, height: the window's drawable in pixels
    KeyDown,       // key
    KeyUp,         // key
    Timer,         // timer: the id of the timer whose period has passed
    FireDown,      // the left mouse button
    FireUp,
    JumpDown,      // the right mouse button
    FocusGained,
    FocusLost,
    Quit,          // exitCode: the event loop ends; it reaches no handler
};

struct Event {
    EventKind kind = EventKind::None;
    Key key = Key::None;           // KeyDown, KeyUp
    int width = 0, height = 0;     // Resize
    unsigned timer = 0;            // Timer
    int exitCode = 0;              // Quit
    WindowHandle window = nullptr; // WindowCreated

    Event() = default;
    explicit Event(EventKind eventKind) : kind(eventKind) {}
};

inline Event KeyEvent(Key key, bool down) {
    Event event(down ? EventKind::KeyDown : EventKind::KeyUp);
    event.key = key;
    return event;
}

inline Event TimerEvent(unsigned timer) {
    Event event(EventKind::Timer);
    event.timer = timer;
    return event;
}

inline Event ResizeEvent(int width, int height) {
    Event event(EventKind::Resize);
    event.width = width;
    event.height = height;
    return event;
}

} // namespace game
