// Gamepads through SDL's game-controller support, plugged in and out while the game runs. A pad works the
// player's controls as keys and buttons do (the left stick past its dead zone holds the direction's key),
// and its right stick turns the view by the same motion a mouse gives, so the tick and the recording take
// a pad's game as they take any other.
#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <cmath>

#include "platform/gamepad.h"
#include "platform/platform_test.h"

namespace game {

namespace {

constexpr double kAxisFull = 32767.0;
// The left stick counts as a direction's key past a quarter of its travel.
constexpr double kMoveDeadZone = 0.25;
// The right stick turns nothing within this much of its centre; past it the turn grows as the square of
// the travel beyond, so a small push aims finely and a full one turns fast.
constexpr double kLookDeadZone = 0.15;
// The mouse motion of one tick with the right stick pushed all the way, at a look speed of 1.
constexpr double kFullTiltPixelsPerTick = 20.0;
constexpr double kTicksPerSecond = 50.0;
// A stall (a slow frame, a paused game) turns no more than this many ticks' worth.
constexpr double kMostLookTicks = 5.0;
// A trigger presses past half its travel and lets go below a quarter.
constexpr double kTriggerPress = 0.5, kTriggerRelease = 0.25;

struct StickHold {
    bool negative = false, positive = false;
    // The halves pushed while the options panel took the pad: their return goes nowhere either.
    bool negativeInMenu = false, positiveInMenu = false;
};

struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    StickHold moveX, moveY;
    bool fireTrigger = false, jumpTrigger = false;
    bool fireTriggerInMenu = false, jumpTriggerInMenu = false;
    double lookX = 0, lookY = 0; // the right stick, -1 to 1
};

Pad pad;
// The buttons whose press went to the options panel: their release goes there too.
std::bitset<SDL_CONTROLLER_BUTTON_MAX> buttonsInMenu;
double lookSpeed = 1.0;
double carryX = 0, carryY = 0; // the parts of a pixel of turn not yet handed over
Uint64 lookSince = 0;

double AxisValue(Sint16 raw) { return std::clamp(raw / kAxisFull, -1.0, 1.0); }

double LookCurve(double value) {
    const double travel = std::fabs(value);
    if (travel <= kLookDeadZone) return 0;
    const double beyond = (travel - kLookDeadZone) / (1 - kLookDeadZone);
    return std::copysign(beyond * beyond, value);
}

void Queue(bool routed, const Event& event, std::deque<Event>& out) {
    if (routed) out.push_back(event);
}

void Work(InputRouter& router, PadInput input, bool down, std::deque<Event>& out) {
    Event event;
    Queue(router.FromPad(input, down, event), event, out);
}

// Whether a push goes to the options panel (which takes the pad while it is open) rather than the game; its
// return goes where the push went.
bool PushTakenByMenu(bool now, MenuInput menu, bool& inMenu) {
    if (now) {
        inMenu = menu == MenuInput::Panel;
        return inMenu;
    }
    const bool wasInMenu = inMenu;
    inMenu = false;
    return wasInMenu;
}

// One half of a stick axis crossing the dead zone holds or lets go of its control; while the options panel
// is open, it steps through the panel instead.
void StickHalf(InputRouter& router, bool& held, bool& inMenu, bool now, PadInput input, MenuAction step,
               MenuInput menu, std::deque<Event>& out) {
    if (held == now) return;
    held = now;
    if (PushTakenByMenu(now, menu, inMenu)) {
        if (now) out.push_back(MenuActionEvent(step));
        return;
    }
    Work(router, input, now, out);
}

// A stick swung from one side to the other lets the first direction go before it holds the second.
void MoveAxis(InputRouter& router, StickHold& hold, double value, PadInput negative, PadInput positive,
              bool across, MenuInput menu, std::deque<Event>& out) {
    const bool toNegative = value < -kMoveDeadZone, toPositive = value > kMoveDeadZone;
    const MenuAction negativeStep = across ? MenuAction::Left : MenuAction::Up;
    const MenuAction positiveStep = across ? MenuAction::Right : MenuAction::Down;
    if (!toNegative) StickHalf(router, hold.negative, hold.negativeInMenu, false, negative, negativeStep, menu, out);
    if (!toPositive) StickHalf(router, hold.positive, hold.positiveInMenu, false, positive, positiveStep, menu, out);
    StickHalf(router, hold.negative, hold.negativeInMenu, toNegative, negative, negativeStep, menu, out);
    StickHalf(router, hold.positive, hold.positiveInMenu, toPositive, positive, positiveStep, menu, out);
}

// A trigger pulled while the options panel is open does nothing, nor does its release.
void Trigger(InputRouter& router, bool& held, bool& inMenu, double value, PadInput input, MenuInput menu,
             std::deque<Event>& out) {
    const bool now = held ? value > kTriggerRelease : value > kTriggerPress;
    if (now == held) return;
    held = now;
    if (PushTakenByMenu(now, menu, inMenu)) return;
    Work(router, input, now, out);
}

void Axis(InputRouter& router, int axis, Sint16 raw, MenuInput menu, std::deque<Event>& out) {
    const double value = AxisValue(raw);
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        MoveAxis(router, pad.moveX, value, PadInput::StickLeft, PadInput::StickRight, true, menu, out);
        break;
    case SDL_CONTROLLER_AXIS_LEFTY:
        MoveAxis(router, pad.moveY, value, PadInput::StickForward, PadInput::StickBack, false, menu, out);
        break;
    case SDL_CONTROLLER_AXIS_RIGHTX: pad.lookX = value; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: pad.lookY = value; break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        Trigger(router, pad.fireTrigger, pad.fireTriggerInMenu, value, PadInput::RightTrigger, menu, out);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        Trigger(router, pad.jumpTrigger, pad.jumpTriggerInMenu, value, PadInput::LeftTrigger, menu, out);
        break;
    default: break;
    }
}

// What a button asks of the options panel: the pad's cross steps through it, A chooses, B and Start close
// it, X clears, Y opens it.
MenuAction PanelAction(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return MenuAction::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return MenuAction::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return MenuAction::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return MenuAction::Right;
    case SDL_CONTROLLER_BUTTON_A: return MenuAction::Accept;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START: return MenuAction::Back;
    case SDL_CONTROLLER_BUTTON_X: return MenuAction::Clear;
    case SDL_CONTROLLER_BUTTON_Y: return MenuAction::Open;
    default: return MenuAction::None;
    }
}

// A button pressed for the panel (every button while it is open, Y to open it) goes there, and so does
// its release; true when the panel took it.
bool ButtonToPanel(const SDL_ControllerButtonEvent& ev, MenuInput menu, std::deque<Event>& out) {
    if (ev.button >= SDL_CONTROLLER_BUTTON_MAX) return false;
    const bool down = ev.state == SDL_PRESSED;
    auto inMenu = buttonsInMenu[ev.button];
    if (!down) {
        const bool wasInMenu = inMenu;
        inMenu = false;
        return wasInMenu;
    }
    const MenuAction action = PanelAction(ev.button);
    if (menu == MenuInput::Panel || (menu == MenuInput::Opener && action == MenuAction::Open)) {
        inMenu = true;
        if (action != MenuAction::None) out.push_back(MenuActionEvent(action));
        return true;
    }
    return false;
}

void Button(InputRouter& router, const SDL_ControllerButtonEvent& ev, MenuInput menu, std::deque<Event>& out) {
    const bool down = ev.state == SDL_PRESSED;
    if (ButtonToPanel(ev, menu, out)) return;
    switch (ev.button) {
    case SDL_CONTROLLER_BUTTON_A: Work(router, PadInput::A, down, out); break;
    case SDL_CONTROLLER_BUTTON_B: Work(router, PadInput::B, down, out); break;
    case SDL_CONTROLLER_BUTTON_START: Work(router, PadInput::Start, down, out); break;
    case SDL_CONTROLLER_BUTTON_BACK: Work(router, PadInput::Back, down, out); break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: Work(router, PadInput::RightShoulder, down, out); break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: Work(router, PadInput::LeftShoulder, down, out); break;
    default: break;
    }
}

// The pad goes: whatever it held is let go (sticks, triggers and buttons), and its sticks are at rest.
void ClosePad(InputRouter& router, std::deque<Event>& out) {
    for (const Event& event : router.ReleasePad()) out.push_back(event);
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    pad = Pad();
    buttonsInMenu.reset();
}

// The first game controller there is, when none is open. A stick or trigger already pushed as it comes
// counts at once, as if it had just moved there.
void OpenPad(int deviceIndex, InputRouter& router, MenuInput menu, std::deque<Event>& out) {
    if (pad.controller || !SDL_IsGameController(deviceIndex)) return;
    pad.controller = SDL_GameControllerOpen(deviceIndex);
    if (!pad.controller) return;
    pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.controller));
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
        Axis(router, axis, SDL_GameControllerGetAxis(pad.controller, static_cast<SDL_GameControllerAxis>(axis)), menu,
             out);
    }
}

} // namespace

void StartGamepads() {
    // Without pads the keyboard and mouse still play. A pad already there is plugged in as far as the game
    // can tell: SDL tells of it first thing.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void StopGamepads() {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    pad = Pad();
    buttonsInMenu.reset();
    carryX = carryY = 0;
    lookSince = 0;
}

bool TranslateGamepadEvent(const SDL_Event& ev, InputRouter& router, MenuInput menu, std::deque<Event>& out) {
    switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED: OpenPad(ev.cdevice.which, router, menu, out); return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (ev.cdevice.which == pad.id) ClosePad(router, out);
        for (int i = 0; i < SDL_NumJoysticks() && !pad.controller; ++i) OpenPad(i, router, menu, out);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (ev.caxis.which == pad.id) Axis(router, ev.caxis.axis, ev.caxis.value, menu, out);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (ev.cbutton.which == pad.id) Button(router, ev.cbutton, menu, out);
        return true;
    default: return false;
    }
}

void SetGamepadLookSpeed(double speed) { lookSpeed = speed; }

void GamepadLookMotion(bool take, int& dx, int& dy) {
    const Uint64 now = SDL_GetPerformanceCounter();
    double ticks = 0;
    if (lookSince != 0) {
        const double seconds = static_cast<double>(now - lookSince) / static_cast<double>(SDL_GetPerformanceFrequency());
        ticks = std::min(seconds * kTicksPerSecond, kMostLookTicks);
    }
    const double pixels = lookSpeed * kFullTiltPixelsPerTick * ticks;
    const double x = carryX + LookCurve(pad.lookX) * pixels;
    const double y = carryY + LookCurve(pad.lookY) * pixels;
    dx = static_cast<int>(x);
    dy = static_cast<int>(y);
    if (!take && lookSince != 0) return;
    carryX = x - dx;
    carryY = y - dy;
    lookSince = now;
}

// The test pad: every axis and the buttons up to the cross's right, each at SDL's own number, so that
// SDL maps them to its game-controller axes and buttons one to one.
namespace {
constexpr int kTestPadButtons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
int testPadIndex = -1;
SDL_Joystick* testPad = nullptr;
} // namespace

static_assert(static_cast<int>(PadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT &&
                  static_cast<int>(PadButton::RightShoulder) == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER &&
                  static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
              "the test pad's numbers are SDL's");

bool PlatformTestAttachPad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = kTestPadButtons;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << kTestPadButtons) - 1;
    desc.name = "Test pad";
    testPadIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (testPadIndex < 0) return false;
    testPad = SDL_JoystickOpen(testPadIndex);
    return testPad != nullptr;
}

void PlatformTestSetPadAxis(PadAxis axis, int value) {
    if (testPad) SDL_JoystickSetVirtualAxis(testPad, static_cast<int>(axis), static_cast<Sint16>(value));
}

void PlatformTestSetPadButton(PadButton button, bool down) {
    if (testPad) SDL_JoystickSetVirtualButton(testPad, static_cast<int>(button), down ? 1 : 0);
}

void PlatformTestDetachPad() {
    if (!testPad) return;
    SDL_JoystickClose(testPad);
    testPad = nullptr;
    SDL_JoystickDetachVirtual(testPadIndex);
    testPadIndex = -1;
}

} // namespace game
