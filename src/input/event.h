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
    FocusLost,     // the window lost the keyboard's focus, after the up events of all the player held
    Quit,          // exitCode: the event loop ends; it reaches no handler
    // While the options panel takes the player's input (the game paused), the keys, buttons and pointer
    // reach the panel as these, never the game, and no recording holds them.
    MenuKey,       // key: a key pressed (or repeated by the system), by its place
    MenuButton,    // button, x, y: a mouse button pressed, at that point of the drawable (pixels from top left)
    MenuPointer,   // x, y: the pointer moved there
    MenuAction,    // action: a gamepad's button or the mouse wheel, in the panel's own words
};

// What a gamepad's buttons and the mouse wheel ask of the options panel.
enum class MenuAction : std::uint8_t { None, Up, Down, Left, Right, Accept, Back, Clear, Open };

struct Event {
    EventKind kind = EventKind::None;
    Key key = Key::None;           // KeyDown, KeyUp
    int width = 0, height = 0;     // Resize
    unsigned timer = 0;            // Timer
    int exitCode = 0;              // Quit
    WindowHandle window = nullptr; // WindowCreated
    int x = 0, y = 0;              // MenuButton, MenuPointer
    int button = 0;                // MenuButton: 1 left, 2 middle, 3 right, 4 and 5 the side buttons
    MenuAction action = MenuAction::None; // MenuAction

    Event() = default;
    explicit Event(EventKind eventKind) : kind(eventKind) {}
};

inline Event KeyEvent(Key key, bool down) {
    Event event(down ? EventKind::KeyDown : EventKind::KeyUp);
    event.key = key;
    return event;
}

inline Event MenuActionEvent(MenuAction action) {
    Event event(EventKind::MenuAction);
    event.action = action;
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
