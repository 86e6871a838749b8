// The browser's gamepads, sampled once for each batch of events taken: the first pad with the standard
// layout works the game. The standard layout numbers the buttons 0 A, 1 B, 2 X, 3 Y, 4 and 5 the shoulders,
// 6 and 7 the triggers (analog), 8 Back, 9 Start, 10 and 11 the sticks' presses, 12 to 15 the cross, 16 the
// guide; and the axes 0 and 1 the left stick, 2 and 3 the right.
#include "platform/gamepad_web.h"

#include <emscripten/html5.h>

#include <array>
#include <cstring>

#include "input/pad.h"

namespace game {

namespace {

constexpr int kStandardButtons = 17, kStandardAxes = 4;
constexpr int kLeftTriggerButton = 6, kRightTriggerButton = 7;

// The game's button at each standard button's number (the triggers are axes to the game).
constexpr int kNoButton = -1;
constexpr std::array<int, kStandardButtons> kButtonOf = {
    static_cast<int>(PadButton::A),          static_cast<int>(PadButton::B),
    static_cast<int>(PadButton::X),          static_cast<int>(PadButton::Y),
    static_cast<int>(PadButton::LeftShoulder), static_cast<int>(PadButton::RightShoulder),
    kNoButton,                               kNoButton,
    static_cast<int>(PadButton::Back),       static_cast<int>(PadButton::Start),
    static_cast<int>(PadButton::LeftStick),  static_cast<int>(PadButton::RightStick),
    static_cast<int>(PadButton::DpadUp),     static_cast<int>(PadButton::DpadDown),
    static_cast<int>(PadButton::DpadLeft),   static_cast<int>(PadButton::DpadRight),
    static_cast<int>(PadButton::Guide),
};
constexpr std::array<PadAxis, kStandardAxes> kAxisOf = {PadAxis::LeftX, PadAxis::LeftY, PadAxis::RightX,
                                                        PadAxis::RightY};

PadPolicy policy;
long padIndex = -1;     // the browser's number of the pad in use; -1 for none
std::array<bool, kStandardButtons> buttonsDown{};
std::array<double, kStandardAxes + 2> axes{}; // the sticks, then the left and right trigger

// The pad of the browser's number `index`, when it is there with the standard layout.
bool ReadPad(int index, EmscriptenGamepadEvent& state) {
    return emscripten_get_gamepad_status(index, &state) == EMSCRIPTEN_RESULT_SUCCESS && state.connected &&
           std::strcmp(state.mapping, "standard") == 0 && state.numButtons >= kStandardButtons - 1 &&
           state.numAxes >= kStandardAxes;
}

void Unplug(InputRouter& router, std::deque<Event>& out) {
    policy.Unplug(router, out);
    padIndex = -1;
    buttonsDown.fill(false);
    axes.fill(0);
}

// A stick or trigger counts when it moves, and once when the pad comes (a stick already pushed as it comes
// counts at once); a button counts as it goes down or up, the press that made the browser show the pad too.
void Follow(const EmscriptenGamepadEvent& state, bool fresh, InputRouter& router, MenuInput menu,
            std::deque<Event>& out) {
    for (int axis = 0; axis < kStandardAxes + 2; ++axis) {
        const double value = axis < kStandardAxes ? state.axis[axis]
                             : axis == kStandardAxes ? state.analogButton[kLeftTriggerButton]
                                                     : state.analogButton[kRightTriggerButton];
        if (!fresh && value == axes[static_cast<std::size_t>(axis)]) continue;
        axes[static_cast<std::size_t>(axis)] = value;
        const PadAxis padAxis = axis < kStandardAxes ? kAxisOf[static_cast<std::size_t>(axis)]
                                : axis == kStandardAxes ? PadAxis::LeftTrigger
                                                        : PadAxis::RightTrigger;
        policy.Axis(padAxis, value, router, menu, out);
    }
    for (int button = 0; button < kStandardButtons && button < state.numButtons; ++button) {
        const int padButton = kButtonOf[static_cast<std::size_t>(button)];
        const bool down = state.digitalButton[button] != 0;
        if (padButton == kNoButton || down == buttonsDown[static_cast<std::size_t>(button)]) continue;
        buttonsDown[static_cast<std::size_t>(button)] = down;
        policy.Button(static_cast<PadButton>(padButton), down, router, menu, out);
    }
}

double NowSeconds() { return emscripten_get_now() / 1000.0; }

} // namespace

void SampleWebPads(InputRouter& router, MenuInput menu, std::deque<Event>& out) {
    // A browser without the Gamepad API plays on without pads.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    EmscriptenGamepadEvent state;
    if (padIndex >= 0) {
        if (ReadPad(static_cast<int>(padIndex), state)) {
            Follow(state, false, router, menu, out);
            return;
        }
        Unplug(router, out);
    }
    const int pads = emscripten_get_num_gamepads();
    for (int index = 0; index < pads; ++index) {
        if (!ReadPad(index, state)) continue;
        padIndex = index;
        Follow(state, true, router, menu, out);
        return;
    }
}

void StopWebPads() {
    policy.Reset();
    padIndex = -1;
    buttonsDown.fill(false);
    axes.fill(0);
}

void SetWebPadLookSpeed(double speed) { policy.SetLookSpeed(speed); }

void WebPadLookMotion(bool take, int& dx, int& dy) { policy.LookMotion(take, NowSeconds(), dx, dy); }

} // namespace game
