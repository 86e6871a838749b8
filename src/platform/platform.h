// The platform seam: window, display mode, GL context, events, cursor, message boxes,
// clock and file access. Game code sees only this header; the SDL implementation sits beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "input/bindings.h"
#include "input/event.h"
#include "input/key.h"

namespace game {

// The game's handler of what the platform must tell it at once: the window made, and its first size, before
// PlatformCreateWindow returns. Every other event the program takes with PlatformPollEvent.
using EventHandler = void (*)(const Event& event);

// The pixel format the game asks for; the platform falls back step by step to what the driver has.
struct PixelFormatRequest {
    int colorBits = 32, redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 0;
    int accumBits = 64, depthBits = 32, stencilBits = 8;
    bool doubleBuffer = true;
};

// --- window and display ---
// Runs without any window system (the simulator): no events come, nothing is shown (a message box is only
// its line on stderr), and GL calls reach whatever context the caller made current, or none.
void PlatformStartHeadless(EventHandler handler);
// Starts the window system, whose events go to handler, with the window icon from that data file (none
// when null); false (with PlatformLastError set) when there is no display.
bool PlatformStartWindowSystem(EventHandler handler, const char* iconFile);
// FullScreen: a borderless window at (x, y), made to cover the screen by PlatformChangeDisplayMode.
// Desktop: covers the screen at the desktop's own resolution from the start, no mode change.
// Framed: a window with the desktop's usual frame the player can resize, placed in the middle of the screen.
enum class WindowStyle { FullScreen, Desktop, Framed };
// Creates the window; WindowCreated reaches the event handler before this returns, then Resize with the
// drawable's size. Resize comes again whenever that size changes (resize, full-screen switch, mode change,
// a new desktop resolution).
WindowHandle PlatformCreateWindow(const char* title, int x, int y, int width, int height,
                                  WindowStyle style = WindowStyle::FullScreen);
void PlatformDestroyWindow(WindowHandle window);
// Shows the game's window in another style as it plays (no new window, no new GL context): FullScreen
// changes the display mode to width x height, Desktop covers the screen at the desktop's resolution, Framed
// is a framed window of that size in the middle of the screen. Resize follows with the drawable's new size.
void PlatformSetWindowStyle(WindowHandle window, WindowStyle style, int width, int height);
// Makes a framed window this size; Resize follows with the drawable's new size.
void PlatformSetWindowSize(WindowHandle window, int width, int height);
// Temporary full-screen mode change; false when no mode fits (the closest full-screen surface is used).
bool PlatformChangeDisplayMode(WindowHandle window, int width, int height);
// Puts the desktop's own display mode back and releases the mouse. Safe to call more than once,
// and also from the signal handlers.
void PlatformRestoreDisplayMode();
void PlatformShowWindow(WindowHandle window);
void PlatformSetFocus(WindowHandle window);
const char* PlatformLastError();

// --- GL context ---
// Picks the pixel format for the window: 0 when none fits, otherwise a positive format number.
int PlatformChoosePixelFormat(WindowHandle window, const PixelFormatRequest& request);
bool PlatformSetPixelFormat(WindowHandle window, int format);
// A context for the window; null on failure.
void* PlatformCreateGLContext(WindowHandle window);
bool PlatformMakeCurrent(WindowHandle window, void* context);
void PlatformDeleteGLContext(void* context);
void PlatformSwapBuffers(WindowHandle window);
// true: each swap waits for the display's refresh (where the driver can); false: it never waits.
void PlatformSetVsync(bool vsync);

// --- events ---
// Removes and returns one waiting event of the window system (and the close an interrupt signal asks for);
// none while the input comes from the program.
bool PlatformPollEvent(Event& event);
void PlatformWaitEvent();                       // sleeps until an event is waiting
void PlatformWaitEventTimeout(int milliseconds); // the same, for at most that long (none when 0 or less)
// Which control each key and mouse button of the player works from now on; the window's keys and buttons
// reach the game as the controls' own events (posted events are the game's words already). A key or button
// held whose part the new bindings change is let go: its up event comes with the next events taken, and it
// does nothing more until it is pressed again. So does everything held when the window loses the focus.
void PlatformSetBindings(const Bindings& bindings);
// Who takes the player's keys, mouse buttons, pointer and pad buttons: the game (Off); the game, but for the
// two that open the options panel (Opener: Tab, unless it works a control, and a pad's Y button); or the
// options panel alone (Panel), as MenuKey, MenuButton, MenuPointer and MenuAction events. A key or button
// is let go to the side that had its press, so no control stays held and none is let go that was not held.
void PlatformSetMenuInput(MenuInput mode);
// A key's label as the player's own keyboard layout prints it (the key in W's place is "Z" on a French
// layout); empty when the layout gives it none.
std::string PlatformKeyLabel(Key place);
// How fast a gamepad's right stick turns the view: 1 is 20 pixels of mouse motion a tick at full tilt.
void PlatformSetPadLookSpeed(double speed);
// true: the game's input comes from the program alone (a replay). PlatformPollEvent then returns nothing
// and the pointer turns nothing; the window's own events (keys, buttons, size, focus, close) wait for
// PlatformPollWindowEvent.
void PlatformTakeInputFromProgram(bool fromProgram);
// The window system's next event (and the close an interrupt signal asks for), whoever takes the game's
// input: what the viewer of a replay does.
bool PlatformPollWindowEvent(Event& event);
// The interrupt, terminate, hang-up, quit, user or alarm signal that asked the game to close (0 if none): the
// process ends with it after the normal shutdown (PlatformEndBySignal).
int PlatformPendingSignal();
// Ends the process by that signal, as if it had never been caught (without a core file).
void PlatformEndBySignal(int sig);
// The program's last words when the display is lost while it plays (its state file): called once, between
// two ticks, before the game ends with its own line and status. It must not call the platform.
void PlatformSetDisplayLostHandler(void (*lastWords)());

// --- cursor ---
// The mouse motion since the last call, in counts (x right, y down): the relative motion summed, which
// nothing loses. Where the window system has no relative mode, the pointer's distance from the centre of
// the window, where it is warped back; the first reading after the window gains the focus or a new size is
// then zero. Nothing is taken while the mouse is let go, or while the input comes from the program.
void PlatformTakeMouseMotion(int& dx, int& dy);
// The same motion, left for the next PlatformTakeMouseMotion: what the drawn view turns by before a tick
// takes it.
void PlatformPeekMouseMotion(int& dx, int& dy);
// true: the game holds the pointer (hidden; its motion turns the view); false lets it go to the player
// (shown; its motion turns nothing). Held from the start; the focus lost lets it go until it comes back.
void PlatformCaptureMouse(bool capture);
// Puts the pointer at the centre of the window, where PlatformTakeMouseMotion measures from.
void PlatformCentreCursor();
void PlatformShowCursor(bool show);

// --- message boxes ---
enum class BoxIcon { Error, Warning };
// Writes "caption: text" to stderr (with the detail, if any, in brackets), then shows a modal box
// with the text (where a display exists).
void PlatformMessageBox(const char* text, const char* caption, BoxIcon icon, const char* detail = nullptr);

// --- clock ---
struct SystemTime {
    int year, month, day, hour, minute, second, millisecond;
};
SystemTime PlatformUtcTime();
// The most memory the process has held at once (resident set), in kB.
long PlatformPeakMemoryKb();
// Hands the heap's free pages back to the system, so that a world freed and built again does not leave
// the process holding both.
void PlatformReturnFreeMemory();

// --- files ---
// Opens a data file named with the game's own path text ("textures\\00.bmp"): the backslash
// becomes the system's separator here and nowhere else.
std::string PlatformDataPath(const std::string& gamePath);
// Opens a data file for reading. Only a regular file is opened, and the opening never waits: a FIFO,
// a device or a folder in its place gives null, with PlatformLastError saying why.
std::FILE* PlatformOpenFile(const std::string& gamePath, const char* mode);
// True when the data file exists and is a regular file that can be read.
bool PlatformDataFileReadable(const std::string& gamePath);
// The whole data file, opened as PlatformOpenFile does; false when it cannot be read or holds more
// than maxBytes.
bool PlatformReadDataFile(const std::string& gamePath, std::size_t maxBytes, std::vector<std::uint8_t>& bytes);

// A decoded BMP: packed RGB triples, rows in the file's order (bottom row first for an ordinary BMP).
struct BmpImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};
// The largest side a texture bitmap may have.
constexpr int kMaxBmpSide = 4096;
// False when the file is missing or not a readable bitmap; PlatformLastError says why.
bool PlatformReadBmp(const std::string& gamePath, BmpImage& image);
// Decodes a bitmap held in memory. Its header is checked against its size before anything is decoded:
// uncompressed, 4, 8, 16, 24 or 32 bits a pixel, sides from 1 to kMaxBmpSide, every row inside the data.
bool PlatformDecodeBmp(const std::uint8_t* bytes, std::size_t size, BmpImage& image);

} // namespace game
