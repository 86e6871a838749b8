// The platform seam: window, display mode, GL context, messages, cursor, timer, message boxes,
// clock and file access. Game code sees only this header; the SDL implementation sits beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace game {

// Window messages handed to the window procedure (our own numbering).
enum Message : unsigned {
    MSG_NONE = 0,
    MSG_CREATE,
    MSG_CLOSE,
    MSG_DESTROY,
    MSG_SIZE,        // lParam: the drawable's pixel width in the low 16 bits, its height in the high 16 bits
    MSG_KEYDOWN,     // wParam: virtual-key code
    MSG_KEYUP,       // wParam: virtual-key code
    MSG_TIMER,       // wParam: timer id
    MSG_LBUTTONDOWN,
    MSG_LBUTTONUP,
    MSG_RBUTTONDOWN,
    MSG_QUIT,
};

// Virtual-key codes as the game's key table knows them; letters are their capitals, digits '0'-'9'.
enum VirtualKey : unsigned {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_PAUSE = 0x13,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_F1 = 0x70,
};

struct Window;                 // opaque: the one game window
using WindowHandle = Window*;
using WindowProc = long (*)(WindowHandle window, unsigned message, unsigned long wParam, long lParam);

struct Msg {
    WindowHandle window = nullptr;
    unsigned message = MSG_NONE;
    unsigned long wParam = 0;
    long lParam = 0;
};

// The pixel format the game asks for; the platform falls back step by step to what the driver has.
struct PixelFormatRequest {
    int colorBits = 32, redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 0;
    int accumBits = 64, depthBits = 32, stencilBits = 8;
    bool doubleBuffer = true;
};

// --- window and display ---
// Runs without any window system (the simulator): messages go to proc, nothing is shown (a message box
// is only its line on stderr), and GL calls reach whatever context the caller made current, or none.
void PlatformStartHeadless(WindowProc proc);
// Starts the window system; false (with PlatformLastError set) when there is no display.
bool PlatformRegisterClass(const char* className, WindowProc proc, const char* iconFile);
// FullScreen: a borderless window at (x, y), made to cover the screen by PlatformChangeDisplayMode.
// Desktop: covers the screen at the desktop's own resolution from the start, no mode change.
// Framed: a window with the desktop's usual frame the player can resize, placed in the middle of the screen.
enum class WindowStyle { FullScreen, Desktop, Framed };
// Creates the window; MSG_CREATE reaches the window procedure before this returns, then MSG_SIZE with the
// drawable's size. MSG_SIZE comes again whenever that size changes (resize, full-screen switch, mode change,
// a new desktop resolution).
WindowHandle PlatformCreateWindow(const char* title, int x, int y, int width, int height,
                                  WindowStyle style = WindowStyle::FullScreen);
void PlatformDestroyWindow(WindowHandle window);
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

// --- messages ---
bool PlatformPeekMessage(Msg& msg);           // removes and returns one waiting message
void PlatformWaitMessage();                   // sleeps until a message is waiting
long PlatformDispatchMessage(const Msg& msg); // hands it to the window procedure
long PlatformSendMessage(WindowHandle window, unsigned message, unsigned long wParam, long lParam);
// Asks the loop to end: the quit message comes before anything else still waiting, so no tick runs
// after the shutdown that posted it.
void PlatformPostQuitMessage(int exitCode);
// Queues a message as if the window system had delivered it (the simulator's and a replay's input path).
void PlatformPostMessage(const Msg& msg);
// true: the game's input comes from the program alone (a replay). PlatformPeekMessage then returns only
// the quit message and what was posted, and PlatformTakeMouseMotion only what was fed; the window's own
// messages (keys, buttons, timer, size, close) wait for PlatformPeekWindowMessage.
void PlatformTakeInputFromProgram(bool fromProgram);
// The window system's next message (and the close an interrupt signal asks for, and the quit message),
// never a posted one: what the viewer of a replay does.
bool PlatformPeekWindowMessage(Msg& msg);
// The interrupt or terminate signal that asked the game to close (0 if none): the process ends with
// it after the normal shutdown.
int PlatformPendingSignal();

// --- cursor and timer ---
// The mouse motion since the last call, in pixels (x right, y down), and the pointer is warped back to
// the centre of the window (whatever its real size). The first reading after the window gains focus is
// zero; under relative mouse mode it is the summed motion. Motion fed by PlatformFeedMouseMotion is added.
void PlatformTakeMouseMotion(int& dx, int& dy);
// Puts the pointer at the centre of the window, where PlatformTakeMouseMotion measures from.
void PlatformCentreCursor();
// Motion delivered by the simulator and tests in place of a real pointer; taken by the next tick.
void PlatformFeedMouseMotion(int dx, int dy);
void PlatformShowCursor(bool show);
bool PlatformSetTimer(WindowHandle window, unsigned id, unsigned periodMs);
void PlatformKillTimer(WindowHandle window, unsigned id);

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
