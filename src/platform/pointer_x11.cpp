// The X11 pointer, read and moved in the screen's own coordinates.
#include "platform/pointer_x11.h"

#include <utility>

#include "platform/platform.h"

#ifdef GAME_X11_POINTER
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#endif

namespace game {

namespace {
void (*displayLostHandler)() = nullptr;
} // namespace

void PlatformSetDisplayLostHandler(void (*lastWords)()) { displayLostHandler = lastWords; }

namespace x11_pointer {

#ifdef GAME_X11_POINTER

namespace {

Display* display = nullptr;

// The X server went away (it was stopped, or its connection broke): nothing can be shown or restored any
// more. One line of the game's own, the program's last words, and the status that means it, instead of the X
// library's words. The tick asks nothing of the window system, so the world is between two ticks here.
int OnDisplayLost(Display*) {
    static const char kLine[] = "game: the display was lost: the game ends\n";
    [[maybe_unused]] const ssize_t written = write(2, kLine, sizeof kLine - 1);
    if (void (*lastWords)() = std::exchange(displayLostHandler, nullptr)) lastWords();
    _exit(kDisplayLostStatus);
}
::Window window = 0;
int originX = 0, originY = 0; // in the root window's coordinates
bool placed = false;           // the origin is where the pointer was put

// The pointer's place on the screen, in the root window's coordinates; false when X cannot tell.
bool PointerOnScreen(int& x, int& y) {
    ::Window root = 0, child = 0;
    int windowX = 0, windowY = 0;
    unsigned buttons = 0;
    return XQueryPointer(display, window, &root, &child, &x, &y, &windowX, &windowY, &buttons) != 0;
}

} // namespace

bool Start(SDL_Window* sdlWindow) {
    Stop();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    window = info.info.x11.window;
    XSetIOErrorHandler(OnDisplayLost);
    return display != nullptr;
}

void Stop() {
    display = nullptr;
    window = 0;
    placed = false;
}

bool Active() { return display != nullptr; }
bool Placed() { return placed; }

void Read(int& dx, int& dy) {
    dx = dy = 0;
    int rootX = 0, rootY = 0;
    if (!display || !placed || !PointerOnScreen(rootX, rootY)) return;
    dx = rootX - originX;
    dy = rootY - originY;
}

void MoveBack(int dx, int dy) {
    if (!display || !placed || (dx == 0 && dy == 0)) return;
    // No source or destination window: the pointer moves by the offset from wherever it is now.
    XWarpPointer(display, 0, 0, 0, 0, 0, 0, -dx, -dy);
    XFlush(display);
}

namespace {

// The root window's point for (x, y) of the window; where that lies off the screen, the middle of the window's
// part on the screen instead (X would put a pointer sent past the screen's edge on the edge, where motion
// towards the edge is lost, and a pointer outside the window clicks elsewhere). False when X cannot tell where
// the window is.
bool OnScreenPoint(int x, int y, int& rootX, int& rootY) {
    const ::Window root = DefaultRootWindow(display);
    ::Window child = 0;
    int left = 0, top = 0;
    if (!XTranslateCoordinates(display, window, root, x, y, &rootX, &rootY, &child) ||
        !XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child))
        return false;
    XWindowAttributes screen{}, own{};
    if (!XGetWindowAttributes(display, root, &screen) || !XGetWindowAttributes(display, window, &own)) return true;
    const auto onScreen = [](int& at, int windowStart, int windowSize, int screenSize) {
        if (at >= 0 && at < screenSize) return;
        const int low = std::max(windowStart, 0), high = std::min(windowStart + windowSize, screenSize) - 1;
        // A window wholly off the screen: the nearest point of the screen.
        at = low <= high ? (low + high) / 2 : std::clamp(at, 0, screenSize - 1);
    };
    onScreen(rootX, left, own.width, screen.width);
    onScreen(rootY, top, own.height, screen.height);
    return true;
}

} // namespace

void Place(int x, int y) {
    if (!display) return;
    int rootX = 0, rootY = 0;
    if (!OnScreenPoint(x, y, rootX, rootY)) return;
    XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, rootX, rootY);
    // Measured from where the pointer is after the move: where X put it, not where it was sent, so that a
    // pointer left where it was put turns nothing.
    if (!PointerOnScreen(originX, originY)) {
        originX = rootX;
        originY = rootY;
    }
    placed = true;
}

bool ScreenPosition(int& x, int& y) { return display && PointerOnScreen(x, y); }

#else

bool Start(SDL_Window*) { return false; }
void Stop() {}
bool Active() { return false; }
bool Placed() { return false; }
void Read(int& dx, int& dy) { dx = dy = 0; }
void MoveBack(int, int) {}
void Place(int, int) {}
bool ScreenPosition(int&, int&) { return false; }

#endif

} // namespace x11_pointer
} // namespace game
