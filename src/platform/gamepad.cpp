// Gamepads through SDL's game-controller support, plugged in and out while the game runs: SDL's events are
// read here and handed to the pad's policy (input/pad.h), which the page's pads share.
#include <SDL.h>

#include <algorithm>

#include "input/pad.h"
#include "platform/gamepad.h"
#include "platform/platform_test.h"

namespace game {

namespace {

constexpr double kAxisFull = 32767.0;

SDL_GameController* controller = nullptr;
SDL_JoystickID padId = -1;
PadPolicy policy;

double AxisValue(Sint16 raw) { return std::clamp(raw / kAxisFull, -1.0, 1.0); }

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

static_assert(static_cast<int>(PadAxis::LeftX) == SDL_CONTROLLER_AXIS_LEFTX &&
                  static_cast<int>(PadAxis::RightY) == SDL_CONTROLLER_AXIS_RIGHTY &&
                  static_cast<int>(PadAxis::LeftTrigger) == SDL_CONTROLLER_AXIS_TRIGGERLEFT &&
                  static_cast<int>(PadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT &&
                  kPadAxes == SDL_CONTROLLER_AXIS_MAX,
              "the pad's axes are numbered as SDL's");
static_assert(static_cast<int>(PadButton::A) == SDL_CONTROLLER_BUTTON_A &&
                  static_cast<int>(PadButton::Start) == SDL_CONTROLLER_BUTTON_START &&
                  static_cast<int>(PadButton::RightShoulder) == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER &&
                  static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
              "the pad's buttons are numbered as SDL's");

void Axis(InputRouter& router, int axis, Sint16 raw, MenuInput menu, std::deque<Event>& out) {
    if (axis < 0 || axis >= kPadAxes) return;
    policy.Axis(static_cast<PadAxis>(axis), AxisValue(raw), router, menu, out);
}

// The buttons past the cross (a paddle, the touchpad) work nothing.
void Button(InputRouter& router, const SDL_ControllerButtonEvent& ev, MenuInput menu, std::deque<Event>& out) {
    if (ev.button >= kPadButtons) return;
    policy.Button(static_cast<PadButton>(ev.button), ev.state == SDL_PRESSED, router, menu, out);
}

void ClosePad(InputRouter& router, std::deque<Event>& out) {
    policy.Unplug(router, out);
    if (controller) SDL_GameControllerClose(controller);
    controller = nullptr;
    padId = -1;
}

// The first game controller there is, when none is open. A stick or trigger already pushed as it comes
// counts at once, as if it had just moved there.
void OpenPad(int deviceIndex, InputRouter& router, MenuInput menu, std::deque<Event>& out) {
    if (controller || !SDL_IsGameController(deviceIndex)) return;
    controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
        Axis(router, axis, SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(axis)), menu,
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
    if (controller) SDL_GameControllerClose(controller);
    controller = nullptr;
    padId = -1;
    policy.Reset();
}

bool TranslateGamepadEvent(const SDL_Event& ev, InputRouter& router, MenuInput menu, std::deque<Event>& out) {
    switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED: OpenPad(ev.cdevice.which, router, menu, out); return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (ev.cdevice.which == padId) ClosePad(router, out);
        for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) OpenPad(i, router, menu, out);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (ev.caxis.which == padId) Axis(router, ev.caxis.axis, ev.caxis.value, menu, out);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (ev.cbutton.which == padId) Button(router, ev.cbutton, menu, out);
        return true;
    default: return false;
    }
}

void SetGamepadLookSpeed(double speed) { policy.SetLookSpeed(speed); }

void GamepadLookMotion(bool take, int& dx, int& dy) { policy.LookMotion(take, Now(), dx, dy); }

// The test pad: every axis and the buttons up to the cross's right, each at SDL's own number, so that
// SDL maps them to its game-controller axes and buttons one to one.
namespace {
constexpr int kTestPadButtons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
int testPadIndex = -1;
SDL_Joystick* testPad = nullptr;
} // namespace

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
