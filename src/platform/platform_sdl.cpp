// The SDL2 implementation of the platform seam: the only file of the game that includes SDL.
#include "platform/platform.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <bitset>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <thread>
#include <sys/resource.h>
#include <unistd.h>

#include "input/bindings.h"
#include "input/player_input.h"
#include "platform/gamepad.h"
#include "platform/platform_internal.h"
#include "platform/pointer_x11.h"
#include "platform/platform_test.h"

namespace game {

struct Window {
    SDL_Window* sdl = nullptr;
    bool fullscreen = false;
    // The drawable's size as the last Resize event told it, in pixels.
    int drawableWidth = 0, drawableHeight = 0;
};

namespace {

EventHandler eventHandler = nullptr;
std::string iconPath;
Window* theWindow = nullptr;
std::string lastError;
// The game's events made from the window system's last event, not yet taken (one event of the window
// system may make two: the focus lost, then the new size it came with).
std::deque<Event> windowEvents;
// The player's bindings (which control each key and button works) and who takes the keys and buttons now.
PlayerInput playerInput;
// Pointer motion read as the pointer was put back at a new centre, kept for the next tick.
int keptMotionX = 0, keptMotionY = 0;
int chosenFormat = 0;
bool windowless = false; // started by PlatformStartHeadless
// A replay: the game's input is what the program posts and feeds; the window's own events wait for
// PlatformPollWindowEvent and the real pointer turns nothing.
bool inputFromProgram = false;

// Mouse look on X11 measures the pointer against the point it was put at and moves it back by what it
// measured (pointer_x11.h). Elsewhere it sums SDL's relative motion; where neither works, it reads how far
// the pointer moved from the window's centre, where every tick puts it back.
bool relativeMouse = false;
// The game holds the pointer (hidden, turning the view) until it lets it go (a pause, the end); a window
// without the focus holds nothing.
bool mouseCaptured = true;
bool windowFocused = true;
int swapInterval = 1; // the frames each swap waits for: 1 with vsync, 0 without
int relativeX = 0, relativeY = 0;
// Set when the window gains focus or changes size: the pointer was put at a centre that may no longer be
// the window's, so the next reading is the centre and that tick turns by nothing.
bool ignoreNextMotion = false;


void SetError(const std::string& text) { lastError = text; }

// What the game must hear while PlatformCreateWindow runs: the window made, and its first size.
void HandToTheGame(const Event& event) {
    if (eventHandler) eventHandler(event);
}

// The attributes tried for the GL visual, best first.
struct FormatStep {
    int depth, stencil, accum;
};
const FormatStep kFormatSteps[] = {
    {32, 8, 16}, {24, 8, 16}, {32, 8, 0}, {24, 8, 0}, {16, 0, 0}, {0, 0, 0},
};

void ApplyFormatStep(const PixelFormatRequest& request, const FormatStep& step) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, request.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, request.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, request.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, request.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, request.doubleBuffer ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, step.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, step.stencil);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, step.accum);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, step.accum);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, step.accum);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, 0);
}

Uint32 WindowFlags(WindowStyle style) {
    switch (style) {
    case WindowStyle::Framed: return SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    case WindowStyle::Desktop:
        return SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    case WindowStyle::FullScreen: break;
    }
    return SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
}

// Creates the SDL window with the best GL visual the driver has; the step number is remembered
// as the "pixel format". Without any GL visual a plain window is made and the format stays 0.
SDL_Window* CreateWindowWithBestFormat(const char* title, int x, int y, int w, int h, WindowStyle style) {
    const PixelFormatRequest request;
    const Uint32 flags = WindowFlags(style);
    if (style == WindowStyle::Framed) x = y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect desktop;
    // Made at the desktop's own place and size, it covers the screen even where no window manager
    // carries out the full-screen request.
    if (style == WindowStyle::Desktop && SDL_GetDisplayBounds(0, &desktop) == 0) {
        x = desktop.x;
        y = desktop.y;
        w = desktop.w;
        h = desktop.h;
    }
    int stepNumber = 1;
    for (const FormatStep& step : kFormatSteps) {
        ApplyFormatStep(request, step);
        if (SDL_Window* win = SDL_CreateWindow(title, x, y, w, h, flags | SDL_WINDOW_OPENGL)) {
            chosenFormat = stepNumber;
            return win;
        }
        ++stepNumber;
    }
    SetError(std::string("no OpenGL visual: ") + SDL_GetError());
    chosenFormat = 0;
    return SDL_CreateWindow(title, x, y, w, h, flags);
}

// The window system refuses a large icon outright (the whole program dies of it), so the icon's
// sides are held far below that.
constexpr int kMaxIconSide = 256;
constexpr std::size_t kMaxIconFileBytes = std::size_t{kMaxIconSide} * kMaxIconSide * 4 + 2048;

// A missing or unusable icon is skipped with one line on stderr: the game runs without it.
void SetWindowIcon(SDL_Window* win) {
    if (iconPath.empty()) return;
    const std::string path = PlatformDataPath(iconPath);
    std::vector<std::uint8_t> bytes;
    std::string error;
    SDL_Surface* icon = nullptr;
    if (!PlatformReadDataFile(iconPath, kMaxIconFileBytes, bytes)) {
        error = lastError;
    } else {
        BmpHeader header;
        icon = LoadCheckedBmp(bytes.data(), bytes.size(), kMaxIconSide, header, error);
    }
    if (!icon) {
        std::fprintf(stderr, "Icon \"%s\" skipped: %s\n", path.c_str(), error.c_str());
        return;
    }
    SDL_SetWindowIcon(win, icon);
    SDL_FreeSurface(icon);
}

// The game's key for a key of the keyboard by its place (where it sits on a US keyboard), whatever the
// layout prints on it; Key::None for the keys the game does not know.
Key KeyAtPlace(SDL_Scancode place) {
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) {
        return LetterKey(static_cast<char>('A' + (place - SDL_SCANCODE_A)));
    }
    // The digits' row runs 1 to 9, then 0.
    if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) return DigitKey(1 + (place - SDL_SCANCODE_1));
    if (place >= SDL_SCANCODE_F1 && place <= SDL_SCANCODE_F12) return FunctionKey(1 + (place - SDL_SCANCODE_F1));
    switch (place) {
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return Key::Shift;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return Key::Control;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return Key::Alt;
    case SDL_SCANCODE_PAUSE: return Key::Pause;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    default: return Key::None;
    }
}

// The place of a key of the game: the first scancode KeyAtPlace gives it for.
SDL_Scancode PlaceOfKey(Key key) {
    for (int code = SDL_SCANCODE_UNKNOWN + 1; code < SDL_NUM_SCANCODES; ++code) {
        const SDL_Scancode place = static_cast<SDL_Scancode>(code);
        if (KeyAtPlace(place) == key) return place;
    }
    return SDL_SCANCODE_UNKNOWN;
}

// A point of the window in the drawable's pixels (larger than the window's own on a high-density screen).
void DrawablePoint(int windowX, int windowY, int& x, int& y);

void QueueWindowEvent(EventKind kind) { windowEvents.push_back(Event(kind)); }

void TrackMotion(const SDL_MouseMotionEvent& motion) {
    if (!relativeMouse || !mouseCaptured) return;
    relativeX += motion.xrel;
    relativeY += motion.yrel;
}

void WindowCentre(int& x, int& y);

// A new size or place of the window: the pointer goes to its new centre. Measured on X11, the motion not yet
// taken is kept for the next tick; elsewhere the next reading is the new centre.
void RecentrePointer() {
    if (!x11_pointer::Active()) {
        ignoreNextMotion = true;
        return;
    }
    if (inputFromProgram || !mouseCaptured || !windowFocused) return;
    int dx = 0, dy = 0, x = 0, y = 0;
    x11_pointer::Read(dx, dy);
    keptMotionX += dx;
    keptMotionY += dy;
    WindowCentre(x, y);
    x11_pointer::Place(x, y);
}

// A Resize event with the drawable's size in pixels (which a high-density screen makes larger than the
// window's own size), when it differs from the size last told; false when it is the same.
bool DrawableResize(Event& out) {
    if (!theWindow) return false;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(theWindow->sdl, &width, &height);
    if (width <= 0 || height <= 0) return false; // minimised
    if (width == theWindow->drawableWidth && height == theWindow->drawableHeight) return false;
    theWindow->drawableWidth = width;
    theWindow->drawableHeight = height;
    RecentrePointer();
    out = ResizeEvent(width, height);
    return true;
}

void QueueDrawableResize() {
    Event resize;
    if (DrawableResize(resize)) windowEvents.push_back(resize);
}

// Any other window event (resized, size changed, moved to another display, maximised, restored, shown,
// the focus lost) may come with a new drawable size.
void TranslateWindowEvent(const SDL_WindowEvent& ev) {
    switch (ev.event) {
    case SDL_WINDOWEVENT_CLOSE: QueueWindowEvent(EventKind::Close); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // What the pointer did elsewhere turns nothing: the next reading starts at the centre.
        windowFocused = true;
        ignoreNextMotion = true;
        relativeX = relativeY = 0;
        QueueWindowEvent(EventKind::FocusGained);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Whatever the player held is let go, in the game and its recording: the window hears nothing more of
        // the keys, buttons and pad until it has the focus again (a button let go over another window never
        // comes back), so nothing may stay held.
        windowFocused = false;
        for (const Event& released : playerInput.router().ReleaseAll()) windowEvents.push_back(released);
        QueueWindowEvent(EventKind::FocusLost);
        QueueDrawableResize();
        break;
    default: QueueDrawableResize(); break;
    }
}

// Buttons and keys reach the game through the player's bindings, as the controls' own events; while the
// options panel takes them, they reach the panel as they are.
void TranslateButton(const SDL_MouseButtonEvent& ev) {
    int x = 0, y = 0;
    DrawablePoint(ev.x, ev.y, x, y);
    playerInput.OnButton(ev.button, ev.type == SDL_MOUSEBUTTONDOWN, x, y, windowEvents);
}

void TranslateKeyEvent(const SDL_KeyboardEvent& ev) {
    playerInput.OnKey(KeyAtPlace(ev.keysym.scancode), ev.type == SDL_KEYDOWN, ev.repeat != 0, windowEvents);
}

// Where the pointer was on the screen when the panel was last told of it: a window moved or resized under a
// pointer that stayed put tells SDL of motion, which is no motion of the player's.
int menuPointerX = -1, menuPointerY = -1;

// Where the pointer is on the screen now, asked of the X server where it can be.
void PointerOnScreen(int& x, int& y) {
    if (!x11_pointer::ScreenPosition(x, y)) SDL_GetGlobalMouseState(&x, &y);
}

// The pointer where it is now is none of the player's pointing (the panel opened over it, or the window
// changed and SDL moved it to keep its place in the window): the panel hears of it once it moves from here.
void KeepMenuPointer() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) PointerOnScreen(menuPointerX, menuPointerY);
}

void TranslateMotion(const SDL_MouseMotionEvent& motion) {
    TrackMotion(motion);
    if (playerInput.menuInput() != MenuInput::Panel) return;
    int screenX = 0, screenY = 0;
    PointerOnScreen(screenX, screenY);
    if (screenX == menuPointerX && screenY == menuPointerY) return;
    menuPointerX = screenX;
    menuPointerY = screenY;
    Event moved(EventKind::MenuPointer);
    DrawablePoint(motion.x, motion.y, moved.x, moved.y);
    windowEvents.push_back(moved);
}

// The wheel steps through the panel's lines.
void TranslateWheel(const SDL_MouseWheelEvent& wheel) {
    if (playerInput.menuInput() != MenuInput::Panel || wheel.y == 0) return;
    const int sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    windowEvents.push_back(MenuActionEvent(wheel.y * sign > 0 ? MenuAction::Up : MenuAction::Down));
}

// Turns one SDL event into the game's events, queued in windowEvents; none for what the game does not see.
void Translate(const SDL_Event& ev) {
    switch (ev.type) {
    case SDL_QUIT: QueueWindowEvent(EventKind::Close); break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(ev.window); break;
    case SDL_DISPLAYEVENT: QueueDrawableResize(); break; // a new desktop resolution or orientation
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKeyEvent(ev.key); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateButton(ev.button); break;
    case SDL_MOUSEMOTION: TranslateMotion(ev.motion); break;
    case SDL_MOUSEWHEEL: TranslateWheel(ev.wheel); break;
    default:
        TranslateGamepadEvent(ev, playerInput.router(), playerInput.menuInput(), windowEvents);
        break;
    }
}

volatile std::sig_atomic_t pendingSignal = 0;

// One line on stderr, written with the only output call a signal handler may make.
void ReportFatalSignal(int sig) {
    static const char kHead[] = "Fatal signal ";
    static const char kTail[] = ": restoring the display\n";
    char text[sizeof kHead + sizeof kTail + 2];
    std::size_t n = 0;
    for (const char* c = kHead; *c; ++c) text[n++] = *c;
    if (sig >= 10) text[n++] = static_cast<char>('0' + sig / 10 % 10);
    text[n++] = static_cast<char>('0' + sig % 10);
    for (const char* c = kTail; *c; ++c) text[n++] = *c;
    const ssize_t written = write(STDERR_FILENO, text, n);
    (void)written;
}

volatile std::sig_atomic_t crashSignal = 0;

// The restore hung (the crash came while the window system was locked): die of the crash signal
// itself, which is still blocked inside its handler.
void OnCrashTimeout(int) {
    const int sig = crashSignal;
    std::signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(sig);
}

// A crash: put the desktop back as far as we still can, then die of the same signal. The alarm ends
// the attempt if the crash left the window system locked.
void OnCrashSignal(int sig) {
    crashSignal = sig;
    std::signal(SIGALRM, OnCrashTimeout);
    alarm(2);
    ReportFatalSignal(sig);
    PlatformRestoreDisplayMode();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Interrupt, terminate, hang-up, quit, the two user signals or an alarm (each of which would otherwise end the
// game where it stands): the event loop turns it into a close request, so the normal shutdown restores the
// display and writes the recording's end and the state. A second one while that is under way ends the game
// at once.
void OnTerminateSignal(int sig) {
    if (pendingSignal != 0) OnCrashSignal(sig);
    pendingSignal = sig;
}

void InstallSignalHandlers() {
    // The profilers' signals (SIGPROF, SIGVTALRM) stay theirs.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM}) std::signal(sig, OnTerminateSignal);
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, OnCrashSignal);
    // A closed standard output (the game piped into a program that has ended) fails the write, never the game.
    std::signal(SIGPIPE, SIG_IGN);
    // So does a file grown past the size limit: the write fails and says so.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace

bool PlatformStartWindowSystem(EventHandler handler, const char* iconFile) {
    eventHandler = handler;
    iconPath = iconFile ? iconFile : "";
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without a Wayland session go straight to X11 (no Wayland probe and its complaints).
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        const char* display = std::getenv("DISPLAY");
        SetError(std::string("cannot open the display") + (display ? std::string(" ") + display : "") + ": " +
                 SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL's stand-in drivers draw nowhere: without a real display the game cannot run.
    if (!std::getenv("SDL_VIDEODRIVER") && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        SetError("cannot open the display: no X11 or Wayland display is available");
        SDL_Quit();
        return false;
    }
    InstallSignalHandlers();
    StartGamepads();
    return true;
}

WindowHandle PlatformCreateWindow(const char* title, int x, int y, int width, int height, WindowStyle style) {
    SDL_Window* sdl = CreateWindowWithBestFormat(title, x, y, width, height, style);
    if (!sdl) {
        SetError(std::string("cannot create the window: ") + SDL_GetError());
        return nullptr;
    }
    SetWindowIcon(sdl);
    x11_pointer::Start(sdl);
    theWindow = new Window;
    theWindow->sdl = sdl;
    theWindow->fullscreen = style == WindowStyle::Desktop;
    Event created(EventKind::WindowCreated);
    created.window = theWindow;
    HandToTheGame(created);
    Event size;
    if (!DrawableResize(size)) size = ResizeEvent(width, height);
    HandToTheGame(size);
    return theWindow;
}

void PlatformSetWindowStyle(WindowHandle window, WindowStyle style, int width, int height) {
    if (!window || !window->sdl) return;
    SDL_Window* sdl = window->sdl;
    if (window->fullscreen) SDL_SetWindowFullscreen(sdl, 0);
    window->fullscreen = false;
    const bool framed = style == WindowStyle::Framed;
    SDL_SetWindowBordered(sdl, framed ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(sdl, framed ? SDL_TRUE : SDL_FALSE);
    SDL_Rect desktop;
    const int display = SDL_GetWindowDisplayIndex(sdl);
    switch (style) {
    case WindowStyle::Framed:
        SDL_SetWindowSize(sdl, width, height);
        SDL_SetWindowPosition(sdl, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        break;
    case WindowStyle::Desktop:
        // Placed and sized for the desktop first, for the screen without a window manager.
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &desktop) == 0) {
            SDL_SetWindowPosition(sdl, desktop.x, desktop.y);
            SDL_SetWindowSize(sdl, desktop.w, desktop.h);
        }
        window->fullscreen = SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        break;
    case WindowStyle::FullScreen: PlatformChangeDisplayMode(window, width, height); break;
    }
    QueueDrawableResize();
    KeepMenuPointer();
}

void PlatformSetWindowSize(WindowHandle window, int width, int height) {
    if (!window || !window->sdl) return;
    SDL_SetWindowSize(window->sdl, width, height);
    KeepMenuPointer();
}

void PlatformDestroyWindow(WindowHandle window) {
    if (!window) return;
    PlatformRestoreDisplayMode();
    x11_pointer::Stop();
    StopGamepads();
    SDL_DestroyWindow(window->sdl);
    if (window == theWindow) theWindow = nullptr;
    delete window;
    SDL_Quit();
}

bool PlatformChangeDisplayMode(WindowHandle window, int width, int height) {
    if (!window) return false;
    const int display = std::max(SDL_GetWindowDisplayIndex(window->sdl), 0);
    SDL_DisplayMode want;
    SDL_zero(want);
    want.w = width;
    want.h = height;
    SDL_DisplayMode closest;
    const bool exact = SDL_GetClosestDisplayMode(display, &want, &closest) != nullptr && closest.w == width &&
                       closest.h == height;
    // The window is placed and sized for the screen first, for the screen without a window manager: a window
    // made full screen there keeps its place and size. With no such mode it covers the desktop at its own
    // resolution instead.
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(display, &desktop) == 0) {
        SDL_SetWindowPosition(window->sdl, desktop.x, desktop.y);
        SDL_SetWindowSize(window->sdl, exact ? width : desktop.w, exact ? height : desktop.h);
    }
    if (exact && SDL_SetWindowDisplayMode(window->sdl, &closest) == 0 &&
        SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN) == 0) {
        window->fullscreen = true;
        return true;
    }
    if (exact && SDL_GetDisplayBounds(display, &desktop) == 0) SDL_SetWindowSize(window->sdl, desktop.w, desktop.h);
    window->fullscreen = SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    return false;
}

void PlatformRestoreDisplayMode() {
    if (!theWindow || !theWindow->sdl) return;
    if (theWindow->fullscreen) {
        theWindow->fullscreen = false;
        SDL_SetWindowFullscreen(theWindow->sdl, 0);
    }
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_SetWindowGrab(theWindow->sdl, SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
}

void PlatformShowWindow(WindowHandle window) {
    if (!window) return;
    SDL_ShowWindow(window->sdl);
    SDL_RaiseWindow(window->sdl);
}

void PlatformSetFocus(WindowHandle window) {
    if (!window) return;
    SDL_SetWindowInputFocus(window->sdl);
    PlatformCaptureMouse(mouseCaptured);
}

void PlatformCaptureMouse(bool capture) {
    mouseCaptured = capture;
    relativeX = relativeY = 0;
    // The stick's turn counts from now: a paused game's stick turned nothing.
    int padX = 0, padY = 0;
    GamepadLookMotion(true, padX, padY);
    if (!theWindow || inputFromProgram) return;
    if (!x11_pointer::Active())
        relativeMouse = SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE) == 0 && capture;
    SDL_ShowCursor(capture ? SDL_DISABLE : SDL_ENABLE);
    ignoreNextMotion = !relativeMouse;
    if (capture && !relativeMouse) PlatformCentreCursor();
}

void PlatformSetVsync(bool vsync) {
    swapInterval = vsync ? 1 : 0;
    if (SDL_GL_GetCurrentContext()) SDL_GL_SetSwapInterval(swapInterval);
}

const char* PlatformLastError() { return lastError.c_str(); }

void PlatformSetLastError(const std::string& text) { lastError = text; }

int PlatformChoosePixelFormat(WindowHandle window, const PixelFormatRequest&) {
    return window ? chosenFormat : 0;
}

bool PlatformSetPixelFormat(WindowHandle window, int format) {
    return window && format != 0 && format == chosenFormat;
}

void* PlatformCreateGLContext(WindowHandle window) {
    if (!window) return nullptr;
    SDL_GLContext context = SDL_GL_CreateContext(window->sdl);
    if (!context) {
        SetError(std::string("cannot create a GL context: ") + SDL_GetError());
        return nullptr;
    }
    return context;
}

bool PlatformMakeCurrent(WindowHandle window, void* context) {
    if (!window) return false;
    if (SDL_GL_MakeCurrent(window->sdl, static_cast<SDL_GLContext>(context)) != 0) return false;
    // The ticks keep their own time; the refresh paces only the frames, when vsync is on.
    if (context) SDL_GL_SetSwapInterval(swapInterval);
    return true;
}

void PlatformDeleteGLContext(void* context) {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

void PlatformSwapBuffers(WindowHandle window) {
    if (window && SDL_GL_GetCurrentContext()) SDL_GL_SwapWindow(window->sdl);
}

int PlatformPendingSignal() { return pendingSignal; }

void PlatformEndBySignal(int sig) {
    // A quit signal's own end writes a core file; the game has shut down in good order, so none is wanted.
    if (sig == SIGQUIT) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

namespace {

// The close request an interrupt or terminate signal makes, once.
bool TakeSignalClose(Event& event) {
    static bool closeSentForSignal = false;
    if (pendingSignal == 0 || closeSentForSignal) return false;
    closeSentForSignal = true;
    event = Event(EventKind::Close);
    return true;
}

bool TakeWindowEvent(Event& event) {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
    SDL_Event ev;
    while (windowEvents.empty() && SDL_PollEvent(&ev)) Translate(ev);
    if (windowEvents.empty()) return false;
    event = windowEvents.front();
    windowEvents.pop_front();
    return true;
}

} // namespace

bool PlatformPollEvent(Event& event) {
    return !inputFromProgram && (TakeSignalClose(event) || TakeWindowEvent(event));
}

bool PlatformPollWindowEvent(Event& event) { return TakeSignalClose(event) || TakeWindowEvent(event); }

void PlatformTakeInputFromProgram(bool fromProgram) { inputFromProgram = fromProgram; }

void PlatformWaitEvent() { PlatformWaitEventTimeout(100); }

void PlatformWaitEventTimeout(int milliseconds) {
    if (!windowEvents.empty() || !SDL_WasInit(SDL_INIT_EVENTS)) return;
    if (milliseconds > 0) SDL_WaitEventTimeout(nullptr, milliseconds);
}

void PlatformSetBindings(const Bindings& bindings) {
    // What the new bindings take from a held key or button is let go in the game and its recording now.
    for (const Event& released : playerInput.router().Bind(bindings)) windowEvents.push_back(released);
}

void PlatformSetPadLookSpeed(double speed) { SetGamepadLookSpeed(speed); }

void PlatformSetMenuInput(MenuInput mode) {
    // The panel hears of the pointer once it moves from where it is as the panel opens.
    if (mode == MenuInput::Panel && playerInput.menuInput() != MenuInput::Panel) KeepMenuPointer();
    playerInput.SetMenuInput(mode);
}

std::string PlatformKeyLabel(Key place) {
    const SDL_Scancode code = PlaceOfKey(place);
    if (code == SDL_SCANCODE_UNKNOWN || !SDL_WasInit(SDL_INIT_VIDEO)) return "";
    const SDL_Keycode key = SDL_GetKeyFromScancode(code);
    const char* name = key == SDLK_UNKNOWN ? "" : SDL_GetKeyName(key);
    return name ? name : "";
}

void PlatformStartHeadless(EventHandler handler) {
    eventHandler = handler;
    windowless = true;
}

namespace {

void WindowCentre(int& x, int& y) {
    int width = 0, height = 0;
    if (theWindow) SDL_GetWindowSize(theWindow->sdl, &width, &height);
    x = width / 2;
    y = height / 2;
}

void DrawablePoint(int windowX, int windowY, int& x, int& y) {
    x = windowX;
    y = windowY;
    int width = 0, height = 0;
    if (!theWindow) return;
    SDL_GetWindowSize(theWindow->sdl, &width, &height);
    if (width <= 0 || height <= 0 || theWindow->drawableWidth <= 0) return;
    x = static_cast<int>(static_cast<long>(windowX) * theWindow->drawableWidth / width);
    y = static_cast<int>(static_cast<long>(windowY) * theWindow->drawableHeight / height);
}

// The pointer's motion since it was last taken, taking nothing: the relative motion summed, or where the
// pointer has gone since it was last put at the centre.
void RealMotion(int& dx, int& dy) {
    dx = dy = 0;
    if (!theWindow) return;
    if (relativeMouse) {
        dx = relativeX;
        dy = relativeY;
        return;
    }
    if (ignoreNextMotion || !windowFocused) return;
    if (x11_pointer::Active()) return x11_pointer::Read(dx, dy);
    int centreX = 0, centreY = 0, windowX = 0, windowY = 0, x = 0, y = 0;
    WindowCentre(centreX, centreY);
    SDL_GetWindowPosition(theWindow->sdl, &windowX, &windowY);
    SDL_GetGlobalMouseState(&x, &y);
    dx = x - windowX - centreX;
    dy = y - windowY - centreY;
}

} // namespace

void PlatformTakeMouseMotion(int& dx, int& dy) {
    int realX = 0, realY = 0;
    if (!inputFromProgram && mouseCaptured) RealMotion(realX, realY);
    int padX = 0, padY = 0;
    if (!inputFromProgram && mouseCaptured) GamepadLookMotion(true, padX, padY);
    // A pad's stick held while the window has not the focus turns nothing, as the pointer does then.
    if (!windowFocused) padX = padY = 0;
    dx = realX + padX + keptMotionX;
    dy = realY + padY + keptMotionY;
    keptMotionX = keptMotionY = 0;
    relativeX = relativeY = 0;
    const bool ignored = ignoreNextMotion;
    ignoreNextMotion = false;
    if (inputFromProgram || !mouseCaptured || relativeMouse || !windowFocused) return;
    // Moved back by what was read, the pointer keeps what came after the reading; placed at the centre,
    // it would lose it.
    if (x11_pointer::Placed() && !ignored)
        x11_pointer::MoveBack(realX, realY);
    else
        PlatformCentreCursor();
}

void PlatformPeekMouseMotion(int& dx, int& dy) {
    dx = dy = 0;
    // A replay's pointer is the viewer's own, and a pointer the game let go is the player's: neither turns.
    if (!inputFromProgram && mouseCaptured) {
        RealMotion(dx, dy);
        int padX = 0, padY = 0;
        if (windowFocused) GamepadLookMotion(false, padX, padY);
        dx += padX;
        dy += padY;
    }
    dx += keptMotionX;
    dy += keptMotionY;
}

void PlatformCentreCursor() {
    relativeX = relativeY = 0;
    if (relativeMouse || !theWindow) return;
    int centreX = 0, centreY = 0;
    WindowCentre(centreX, centreY);
    if (x11_pointer::Active())
        x11_pointer::Place(centreX, centreY);
    else
        SDL_WarpMouseInWindow(theWindow->sdl, centreX, centreY);
}

void PlatformShowCursor(bool show) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}


namespace {

// The processes whose parent is this one (SDL shows its box in such a child, which it waits for).
std::vector<pid_t> ChildProcesses() {
    std::vector<pid_t> children;
#ifdef __linux__
    const std::string parent = std::to_string(getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc", std::filesystem::directory_options::skip_permission_denied)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // "PID (COMMAND) STATE PPID ...": the command may hold spaces and brackets, so read after the last ')'.
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(line.substr(close + 1));
        std::string state, ppid;
        fields >> state >> ppid;
        if (ppid == parent) children.push_back(static_cast<pid_t>(std::stol(name)));
    }
#endif
    return children;
}

// Shows the box and waits for its answer; a terminating signal meanwhile ends the box's process, so the
// game ends with the box instead of waiting on a box nobody answers, and leaves no process behind.
void ShowBoxUntilAnsweredOrSignalled(Uint32 flags, const char* caption, const char* text) {
    std::atomic<bool> answered{false};
    std::thread watcher([&answered] {
        while (!answered) {
            if (pendingSignal != 0) {
                for (const pid_t child : ChildProcesses()) kill(child, SIGKILL);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    SDL_ShowSimpleMessageBox(flags, caption, text, nullptr);
    answered = true;
    watcher.join();
}

} // namespace

void PlatformMessageBox(const char* text, const char* caption, BoxIcon icon, const char* detail) {
    if (WriteMessageLine(text, caption, icon, detail)) return;
    // A run without a window (sim, soak, the fuzz targets) has no one to answer a box: stderr says it all.
    if (windowless) return;
    const Uint32 flags = icon == BoxIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
    ShowBoxUntilAnsweredOrSignalled(flags, caption, text);
}

bool PlatformTestKey(Key place, bool down) {
    const SDL_Scancode code = PlaceOfKey(place);
    if (code == SDL_SCANCODE_UNKNOWN || !SDL_WasInit(SDL_INIT_EVENTS)) return false;
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.key.keysym.scancode = code;
    ev.key.keysym.sym = SDL_GetKeyFromScancode(code);
    if (theWindow) ev.key.windowID = SDL_GetWindowID(theWindow->sdl);
    return SDL_PushEvent(&ev) == 1;
}

long PlatformPeakMemoryKb() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return usage.ru_maxrss; // kB on Linux
}

void PlatformReturnFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace game
