// The page's implementation of the platform seam, over emscripten's html5.h: the canvas `#canvas` is the
// game's window, its WebGL context the GL context, the browser's key, mouse, pointer-lock, focus and
// visibility events the window system's. Nothing here waits: the page's animation frames run the game, and
// each frame takes what came since the last.
#include "platform/platform.h"

#include <emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <deque>
#include <map>

#include "input/player_input.h"
#include "platform/gamepad_web.h"
#include "platform/keys_web.h"
#include "platform/platform_internal.h"
#include "platform/platform_test.h"
#include "platform/platform_web.h"

namespace game {

struct Window {
    // The drawing buffer's size as the last Resize event told it, in pixels.
    int drawableWidth = 0, drawableHeight = 0;
};

namespace {

constexpr const char* kCanvas = "#canvas";

EventHandler eventHandler = nullptr;
Window* theWindow = nullptr;
std::string lastError;
// The game's events made from the page's events, not yet taken.
std::deque<Event> windowEvents;
PlayerInput playerInput;
bool windowless = false; // started by PlatformStartHeadless
bool started = false;    // the page's callbacks are set
bool inputFromProgram = false;

// The game holds the pointer (turning the view) until it lets it go (a pause, the end). The page holds it
// only under the pointer lock, which the browser grants in the player's click.
bool mouseCaptured = true;
bool pointerLocked = false;
// The page has the player's attention: it has the focus, it is visible, and it has not lost the pointer
// lock the game held. Lost, everything held is let go and FocusLost follows; the lock taken again (or the
// focus, while the game lets the pointer go) brings FocusGained.
bool windowFocused = true;
bool pageHasFocus = true, pageVisible = true;
int relativeX = 0, relativeY = 0; // the locked pointer's motion summed since it was last taken

// The labels of the player's keyboard layout, by the browser's code of each key's place.
std::map<std::string, std::string> keyLabels;

void SetError(const std::string& text) { lastError = text; }

// What the game must hear while PlatformCreateWindow runs: the window made, and its first size.
void HandToTheGame(const Event& event) {
    if (eventHandler) eventHandler(event);
}

// --- the page's side, in JavaScript ---

// Whether the keyboard's focus is in a field of the page (its own text, not the game's keys).
EM_JS(int, js_typing_in_a_field, (), {
    var active = document.activeElement;
    if (!active) return 0;
    var tag = active.tagName;
    return (tag === "INPUT" || tag === "TEXTAREA" || tag === "SELECT" || active.isContentEditable) ? 1 : 0;
});

// A click on the canvas takes the keyboard from any field of the page (its default, which the game's
// handler prevents, would have).
EM_JS(void, js_leave_the_field, (), {
    var active = document.activeElement;
    if (active && active !== document.body && typeof active.blur === "function") active.blur();
});

// The canvas's top left corner in the page's CSS pixels, from the viewport's.
EM_JS(double, js_canvas_left, (), {
    var canvas = document.querySelector("#canvas");
    return canvas ? canvas.getBoundingClientRect().left : 0;
});
EM_JS(double, js_canvas_top, (), {
    var canvas = document.querySelector("#canvas");
    return canvas ? canvas.getBoundingClientRect().top : 0;
});

EM_JS(void, js_show_cursor, (int show), {
    var canvas = document.querySelector("#canvas");
    if (canvas) canvas.style.cursor = show ? "" : "none";
});

EM_JS(void, js_show_message, (const char* caption, const char* text, int isError), {
    if (typeof Module["arenaShowMessage"] === "function")
        Module["arenaShowMessage"](UTF8ToString(caption), UTF8ToString(text), !!isError);
});

// --- the canvas and its size ---

// The drawing buffer's size the canvas's CSS size asks for on this screen: CSS pixels times the device's
// pixel ratio.
bool WantedSize(int& width, int& height) {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    const double ratio = emscripten_get_device_pixel_ratio();
    width = static_cast<int>(std::lround(cssWidth * ratio));
    height = static_cast<int>(std::lround(cssHeight * ratio));
    return width > 0 && height > 0;
}

// A Resize event when the canvas's wanted size differs from the size last told (the drawing buffer is
// made that size first); false when it is the same.
bool CanvasResize(Event& out) {
    if (!theWindow) return false;
    int width = 0, height = 0;
    if (!WantedSize(width, height)) return false; // hidden, or laid out at no size
    if (width == theWindow->drawableWidth && height == theWindow->drawableHeight) return false;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    theWindow->drawableWidth = width;
    theWindow->drawableHeight = height;
    out = ResizeEvent(width, height);
    return true;
}

void QueueCanvasResize() {
    Event resize;
    if (CanvasResize(resize)) windowEvents.push_back(resize);
}

// A point of the page (CSS pixels from the viewport's top left) in the drawing buffer's pixels from the
// canvas's top left.
void DrawablePoint(double clientX, double clientY, int& x, int& y) {
    double cssWidth = 0, cssHeight = 0;
    x = y = 0;
    if (!theWindow || emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth <= 0 || cssHeight <= 0)
        return;
    x = static_cast<int>((clientX - js_canvas_left()) * theWindow->drawableWidth / cssWidth);
    y = static_cast<int>((clientY - js_canvas_top()) * theWindow->drawableHeight / cssHeight);
}

// --- focus ---

void LoseFocus() {
    if (!windowFocused) return;
    // Whatever the player held is let go, in the game and its recording: the page hears nothing more of the
    // keys, buttons and pad until it has the player again, so nothing may stay held.
    windowFocused = false;
    relativeX = relativeY = 0;
    for (const Event& released : playerInput.router().ReleaseAll()) windowEvents.push_back(released);
    windowEvents.push_back(Event(EventKind::FocusLost));
}

void GainFocus() {
    if (windowFocused) return;
    // What the pointer did meanwhile turns nothing.
    windowFocused = true;
    relativeX = relativeY = 0;
    windowEvents.push_back(Event(EventKind::FocusGained));
}

// Whether the game holds the pointer now: a replay's viewer never does.
bool GameHoldsPointer() { return mouseCaptured && !inputFromProgram; }

// The focus or the page's visibility came back: the game has the player again, unless it holds the pointer,
// which only the player's click on the canvas takes again.
void PageBack() {
    if (pageHasFocus && pageVisible && (!GameHoldsPointer() || pointerLocked)) GainFocus();
}

// Asks for the lock now; the browser grants it only in the player's gesture (a click or a key), so the
// handlers of those ask again while the game holds the pointer without it. Never deferred: a request left
// waiting would take the pointer at a later click even after the game has let it go (a pause).
void RequestPointerLock() {
    if (!theWindow || inputFromProgram || pointerLocked) return;
    emscripten_request_pointerlock(kCanvas, EM_FALSE);
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    pageHasFocus = false;
    LoseFocus();
    return EM_FALSE;
}

EM_BOOL OnFocus(int, const EmscriptenFocusEvent*, void*) {
    pageHasFocus = true;
    PageBack();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* ev, void*) {
    pageVisible = !ev->hidden;
    if (pageVisible)
        PageBack();
    else
        LoseFocus();
    return EM_FALSE;
}

// The lock lost while the game held the pointer (Escape, or the browser's own doing) is the player leaving;
// let go by the game itself (a pause), it is nothing.
EM_BOOL OnPointerLockChange(int, const EmscriptenPointerlockChangeEvent* ev, void*) {
    const bool locked = ev->isActive && std::string(ev->id) == "canvas";
    if (locked == pointerLocked) return EM_FALSE;
    pointerLocked = locked;
    relativeX = relativeY = 0;
    if (locked) {
        PageBack();
    } else if (GameHoldsPointer()) {
        LoseFocus();
    }
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    QueueCanvasResize();
    return EM_FALSE;
}

EM_BOOL OnFullscreenChange(int, const EmscriptenFullscreenChangeEvent*, void*) {
    QueueCanvasResize();
    return EM_FALSE;
}

// --- keys and buttons ---

// Keys whose default the browser keeps whatever the game binds: its own (reload, full screen, the
// developer tools), Escape (which lets the pointer go), and every key with Control, Alt or the system's
// key held (the browser's shortcuts: Ctrl+W, Ctrl+T, Alt+Left ...).
bool BrowsersOwnKey(const EmscriptenKeyboardEvent& ev, Key key) {
    if (key == Key::None || key == Key::F5 || key == Key::F11 || key == Key::F12 || key == Key::Escape) return true;
    const bool modifier = key == Key::Control || key == Key::Alt || key == Key::Shift;
    return !modifier && (ev.ctrlKey || ev.altKey || ev.metaKey);
}

EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* ev, void*) {
    if (js_typing_in_a_field()) return EM_FALSE;
    const Key place = KeyOfCode(ev->code);
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down && place != Key::Escape && GameHoldsPointer()) RequestPointerLock();
    // Escape is the browser's in a page: it lets the pointer go and never quits the game. It reaches the
    // options panel and a recording's viewer (whom it stops), and nothing else.
    const bool escapeForTheGame =
        place == Key::Escape && playerInput.menuInput() != MenuInput::Panel && !inputFromProgram;
    // A press reaches the game (or the viewer) only while the page has the player; a release goes where its
    // press went.
    if (place != Key::None && !escapeForTheGame && (windowFocused || !down))
        playerInput.OnKey(place, down, ev->repeat != 0, windowEvents);
    // Space must not scroll the page, nor Tab move the focus off the canvas.
    return BrowsersOwnKey(*ev, place) ? EM_FALSE : EM_TRUE;
}

// The browser's mouse buttons (0 left, 1 middle, 2 right, 3 and 4 the side buttons) as the game's.
int GameButton(unsigned short domButton) { return domButton <= 4 ? domButton + 1 : 0; }

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* ev, void*) {
    if (inputFromProgram) return EM_FALSE;
    js_leave_the_field();
    // The click that takes the pointer again does only that.
    if (mouseCaptured && !pointerLocked) {
        emscripten_request_pointerlock(kCanvas, EM_FALSE);
        return EM_TRUE;
    }
    int x = 0, y = 0;
    DrawablePoint(ev->clientX, ev->clientY, x, y);
    const int button = GameButton(ev->button);
    if (button != 0 && windowFocused) playerInput.OnButton(button, true, x, y, windowEvents);
    return EM_TRUE;
}

EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* ev, void*) {
    if (inputFromProgram) return EM_FALSE;
    const int button = GameButton(ev->button);
    if (button != 0) playerInput.OnButton(button, false, 0, 0, windowEvents);
    return EM_FALSE;
}

// The pointer's motion turns the view while the page holds it; while the panel is open, the panel hears
// where the pointer is.
EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* ev, void*) {
    if (pointerLocked && mouseCaptured && !inputFromProgram) {
        relativeX += static_cast<int>(ev->movementX);
        relativeY += static_cast<int>(ev->movementY);
    }
    if (playerInput.menuInput() != MenuInput::Panel || pointerLocked) return EM_FALSE;
    Event moved(EventKind::MenuPointer);
    DrawablePoint(ev->clientX, ev->clientY, moved.x, moved.y);
    windowEvents.push_back(moved);
    return EM_FALSE;
}

// The wheel steps through the panel's lines.
EM_BOOL OnWheel(int, const EmscriptenWheelEvent* ev, void*) {
    if (playerInput.menuInput() != MenuInput::Panel || ev->deltaY == 0) return EM_FALSE;
    windowEvents.push_back(MenuActionEvent(ev->deltaY < 0 ? MenuAction::Up : MenuAction::Down));
    return EM_TRUE;
}

// The context menu of a right click would take the pointer from the game.
EM_JS(void, js_keep_context_menu_off_the_canvas, (), {
    var canvas = document.querySelector("#canvas");
    if (canvas) canvas.addEventListener("contextmenu", function(e) { e.preventDefault(); });
});

void SetCallbacks(bool on) {
    const auto* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    const auto* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, on ? OnMouseDown : nullptr);
    emscripten_set_mouseup_callback(document, nullptr, EM_TRUE, on ? OnMouseUp : nullptr);
    emscripten_set_mousemove_callback(document, nullptr, EM_TRUE, on ? OnMouseMove : nullptr);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, on ? OnWheel : nullptr);
    // The page's own focus, not that of an element in it: focus and blur do not bubble, so a listener on the
    // window that does not capture hears only the window's.
    emscripten_set_blur_callback(window, nullptr, EM_FALSE, on ? OnBlur : nullptr);
    emscripten_set_focus_callback(window, nullptr, EM_FALSE, on ? OnFocus : nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, on ? OnVisibility : nullptr);
    emscripten_set_pointerlockchange_callback(document, nullptr, EM_TRUE, on ? OnPointerLockChange : nullptr);
    emscripten_set_resize_callback(window, nullptr, EM_TRUE, on ? OnResize : nullptr);
    emscripten_set_fullscreenchange_callback(document, nullptr, EM_TRUE, on ? OnFullscreenChange : nullptr);
}

// --- events ---

// What the page's pads and its canvas have to say since the last events were taken.
void SampleThePage() {
    if (!started) return;
    // The browser's pads go quiet while the page is hidden or without the focus, as a window's pads do.
    if (windowFocused && !inputFromProgram) SampleWebPads(playerInput.router(), playerInput.menuInput(), windowEvents);
    QueueCanvasResize();
}

bool TakeWindowEvent(Event& event) {
    if (windowEvents.empty()) SampleThePage();
    if (windowEvents.empty()) return false;
    event = windowEvents.front();
    windowEvents.pop_front();
    return true;
}

} // namespace

// --- window and display ---

void PlatformStartHeadless(EventHandler handler) {
    eventHandler = handler;
    windowless = true;
}

bool PlatformStartWindowSystem(EventHandler handler, const char*) {
    eventHandler = handler;
    double width = 0, height = 0;
    if (emscripten_get_element_css_size(kCanvas, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) {
        SetError("the page has no canvas #canvas to draw in");
        return false;
    }
    if (!started) SetCallbacks(true);
    js_keep_context_menu_off_the_canvas();
    started = true;
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) pageVisible = !visibility.hidden;
    return true;
}

WindowHandle PlatformCreateWindow(const char*, int, int, int width, int height, WindowStyle) {
    if (!started) {
        SetError("cannot create the window: the page's events are not started");
        return nullptr;
    }
    theWindow = new Window;
    Event created(EventKind::WindowCreated);
    created.window = theWindow;
    HandToTheGame(created);
    Event size;
    if (!CanvasResize(size)) {
        // A canvas laid out at no size yet draws at the size asked for until the page gives it one.
        emscripten_set_canvas_element_size(kCanvas, width, height);
        theWindow->drawableWidth = width;
        theWindow->drawableHeight = height;
        size = ResizeEvent(width, height);
    }
    HandToTheGame(size);
    return theWindow;
}

void PlatformDestroyWindow(WindowHandle window) {
    if (!window) return;
    PlatformRestoreDisplayMode();
    StopWebPads();
    if (started) SetCallbacks(false);
    started = false;
    if (window == theWindow) theWindow = nullptr;
    delete window;
}

// The page lays the canvas out: a full-screen style asks the browser for full screen (granted in the
// player's gesture, so it waits for the next), a framed one leaves it. Resize follows from the canvas.
void PlatformSetWindowStyle(WindowHandle window, WindowStyle style, int, int) {
    if (!window) return;
    if (style == WindowStyle::Framed) {
        emscripten_exit_fullscreen();
    } else {
        emscripten_request_fullscreen(kCanvas, EM_TRUE);
    }
    QueueCanvasResize();
}

// The canvas's size is the page's layout's: the game cannot set it.
void PlatformSetWindowSize(WindowHandle, int, int) {}

bool PlatformChangeDisplayMode(WindowHandle, int, int) { return false; }

void PlatformRestoreDisplayMode() {
    if (pointerLocked) emscripten_exit_pointerlock();
    js_show_cursor(1);
}

void PlatformShowWindow(WindowHandle) {}

void PlatformSetFocus(WindowHandle window) {
    if (window) PlatformCaptureMouse(mouseCaptured);
}

const char* PlatformLastError() { return lastError.c_str(); }

void PlatformSetLastError(const std::string& text) { lastError = text; }

// --- GL context ---

int PlatformChoosePixelFormat(WindowHandle window, const PixelFormatRequest&) { return window ? 1 : 0; }

bool PlatformSetPixelFormat(WindowHandle window, int format) { return window && format == 1; }

// A WebGL context with depth and stencil, without antialiasing (the desktop's pictures have none) and with
// an opaque canvas. The drawing buffer need not be kept after the frame: a screenshot reads it before the
// frame returns to the browser.
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE CreatePageContext(const char* selector, bool alpha, bool stencil,
                                                  bool preserveDrawingBuffer) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = alpha ? EM_TRUE : EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = stencil ? EM_TRUE : EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = preserveDrawingBuffer ? EM_TRUE : EM_FALSE;
    attributes.majorVersion = 2;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector, &attributes);
    if (context > 0) return context;
    attributes.majorVersion = 1;
    return emscripten_webgl_create_context(selector, &attributes);
}

void* PlatformCreateGLContext(WindowHandle window) {
    if (!window) return nullptr;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = CreatePageContext(kCanvas, false, true, false);
    if (context <= 0) {
        SetError("cannot create a WebGL context: the browser has none");
        return nullptr;
    }
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(context));
}

bool PlatformMakeCurrent(WindowHandle window, void* context) {
    if (!window) return false;
    const auto handle = static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(context));
    return emscripten_webgl_make_context_current(handle) == EMSCRIPTEN_RESULT_SUCCESS;
}

void PlatformDeleteGLContext(void* context) {
    if (context)
        emscripten_webgl_destroy_context(
            static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(context)));
}

// The browser shows the frame when the animation frame returns.
void PlatformSwapBuffers(WindowHandle) {}

// The animation frames follow the display's refresh whatever is asked.
void PlatformSetVsync(bool) {}

// --- events ---

bool PlatformPollEvent(Event& event) { return !inputFromProgram && TakeWindowEvent(event); }

bool PlatformPollWindowEvent(Event& event) { return TakeWindowEvent(event); }

// A page never waits: the next animation frame comes when it comes.
void PlatformWaitEvent() {}

void PlatformWaitEventTimeout(int) {}

void PlatformSetBindings(const Bindings& bindings) {
    // What the new bindings take from a held key or button is let go in the game and its recording now.
    for (const Event& released : playerInput.router().Bind(bindings)) windowEvents.push_back(released);
}

void PlatformSetMenuInput(MenuInput mode) { playerInput.SetMenuInput(mode); }

std::string PlatformKeyLabel(Key place) {
    const std::string code = CodeOfKey(place);
    if (code.empty()) return "";
    const auto found = keyLabels.find(code);
    return found != keyLabels.end() ? found->second : UsKeyLabel(place);
}

void PlatformSetPadLookSpeed(double speed) { SetWebPadLookSpeed(speed); }

void PlatformTakeInputFromProgram(bool fromProgram) {
    inputFromProgram = fromProgram;
    // A replay's viewer needs no pointer lock to be heard.
    PageBack();
}

// A page has no signals: nothing asks it to close but the page itself.
int PlatformPendingSignal() { return 0; }

void PlatformEndBySignal(int) {}

// The page's display is never lost under the game: a lost WebGL context draws nothing until it is back.
void PlatformSetDisplayLostHandler(void (*)()) {}

// --- cursor ---

void PlatformTakeMouseMotion(int& dx, int& dy) {
    int realX = 0, realY = 0, padX = 0, padY = 0;
    if (!inputFromProgram && mouseCaptured) {
        if (pointerLocked) {
            realX = relativeX;
            realY = relativeY;
        }
        WebPadLookMotion(true, padX, padY);
    }
    // A pad's stick held while the page has not the player turns nothing, as the pointer does then.
    if (!windowFocused) padX = padY = realX = realY = 0;
    dx = realX + padX;
    dy = realY + padY;
    relativeX = relativeY = 0;
}

void PlatformPeekMouseMotion(int& dx, int& dy) {
    dx = dy = 0;
    // A replay's pointer is the viewer's own, and a pointer the game let go is the player's: neither turns.
    if (!inputFromProgram && mouseCaptured && windowFocused) {
        int padX = 0, padY = 0;
        WebPadLookMotion(false, padX, padY);
        dx = (pointerLocked ? relativeX : 0) + padX;
        dy = (pointerLocked ? relativeY : 0) + padY;
    }
}

void PlatformCaptureMouse(bool capture) {
    mouseCaptured = capture;
    relativeX = relativeY = 0;
    // The stick's turn counts from now: a paused game's stick turned nothing.
    int padX = 0, padY = 0;
    WebPadLookMotion(true, padX, padY);
    if (!theWindow || inputFromProgram) return;
    if (capture) {
        RequestPointerLock();
    } else if (pointerLocked) {
        emscripten_exit_pointerlock();
    }
    // Let go while the page has the focus, the game has the player again (a pause it asked for itself).
    if (!capture) PageBack();
}

// The locked pointer has no place: its motion is counted from now.
void PlatformCentreCursor() { relativeX = relativeY = 0; }

void PlatformShowCursor(bool show) {
    if (started) js_show_cursor(show ? 1 : 0);
}

// --- message boxes ---

void PlatformMessageBox(const char* text, const char* caption, BoxIcon icon, const char* detail) {
    if (WriteMessageLine(text, caption, icon, detail)) return;
    if (windowless) return;
    // The page shows it in its own way, never in a box that stops the page.
    js_show_message(caption, text, icon == BoxIcon::Error ? 1 : 0);
}

bool PlatformTestKey(Key place, bool down) {
    if (!started || CodeOfKey(place).empty()) return false;
    playerInput.OnKey(place, down, false, windowEvents);
    return true;
}

// --- clock ---

// The page's memory only grows: its size now is the most it has held.
long PlatformPeakMemoryKb() { return static_cast<long>(emscripten_get_heap_size() / 1024); }

void PlatformReturnFreeMemory() {}

bool PlatformPointerHeld() { return pointerLocked; }

} // namespace game

extern "C" EMSCRIPTEN_KEEPALIVE void arena_set_key_label(const char* code, const char* label) {
    if (!code || !label) return;
    std::string text = label;
    // A letter's key is named by its capital, as the desktop names it.
    if (text.size() == 1 && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    game::keyLabels[code] = text;
}

namespace game {

namespace {

bool (*animationFrame)(double) = nullptr;

EM_BOOL OnAnimationFrame(double nowMs, void*) { return animationFrame(nowMs / 1000) ? EM_TRUE : EM_FALSE; }

} // namespace

void PlatformRunAnimationFrames(bool (*frame)(double nowSeconds)) {
    animationFrame = frame;
    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
}

double PlatformSecondsNow() { return emscripten_get_now() / 1000; }

} // namespace game
