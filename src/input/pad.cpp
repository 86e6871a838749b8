// A gamepad works the player's controls as keys and buttons do (the left stick past its dead zone holds the
// direction's key), and its right stick turns the view by the same motion a mouse gives, so the tick and the
// recording take a pad's game as they take any other.
#include "input/pad.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr double kTicksPerSecond = 50.0;

void Work(InputRouter& router, PadInput input, bool down, std::deque<Event>& out) {
    Event event;
    if (router.FromPad(input, down, event)) out.push_back(event);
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

// A trigger pulled while the options panel is open does nothing, nor does its release.
void Trigger(InputRouter& router, bool& held, bool& inMenu, double value, PadInput input, MenuInput menu,
             std::deque<Event>& out) {
    const bool now = held ? value > kPadTriggerRelease : value > kPadTriggerPress;
    if (now == held) return;
    held = now;
    if (PushTakenByMenu(now, menu, inMenu)) return;
    Work(router, input, now, out);
}

// What a button asks of the options panel: the pad's cross steps through it, A chooses, B and Start close
// it, X clears, Y opens it.
MenuAction PanelAction(PadButton button) {
    switch (button) {
    case PadButton::DpadUp: return MenuAction::Up;
    case PadButton::DpadDown: return MenuAction::Down;
    case PadButton::DpadLeft: return MenuAction::Left;
    case PadButton::DpadRight: return MenuAction::Right;
    case PadButton::A: return MenuAction::Accept;
    case PadButton::B:
    case PadButton::Start: return MenuAction::Back;
    case PadButton::X: return MenuAction::Clear;
    case PadButton::Y: return MenuAction::Open;
    default: return MenuAction::None;
    }
}

// The game's part of each button; false for the buttons that work nothing in the game.
bool GamePart(PadButton button, PadInput& input) {
    switch (button) {
    case PadButton::A: input = PadInput::A; return true;
    case PadButton::B: input = PadInput::B; return true;
    case PadButton::Start: input = PadInput::Start; return true;
    case PadButton::Back: input = PadInput::Back; return true;
    case PadButton::RightShoulder: input = PadInput::RightShoulder; return true;
    case PadButton::LeftShoulder: input = PadInput::LeftShoulder; return true;
    default: return false;
    }
}

} // namespace

double PadLookCurve(double value) {
    const double travel = std::fabs(value);
    if (travel <= kPadLookDeadZone) return 0;
    const double beyond = (travel - kPadLookDeadZone) / (1 - kPadLookDeadZone);
    return std::copysign(beyond * beyond, value);
}

// A stick swung from one side to the other lets the first direction go before it holds the second.
void PadPolicy::MoveAxis(StickHold& hold, double value, PadInput negative, PadInput positive, bool across,
                         InputRouter& router, MenuInput menu, std::deque<Event>& out) {
    const bool toNegative = value < -kPadMoveDeadZone, toPositive = value > kPadMoveDeadZone;
    const MenuAction negativeStep = across ? MenuAction::Left : MenuAction::Up;
    const MenuAction positiveStep = across ? MenuAction::Right : MenuAction::Down;
    if (!toNegative) StickHalf(router, hold.negative, hold.negativeInMenu, false, negative, negativeStep, menu, out);
    if (!toPositive) StickHalf(router, hold.positive, hold.positiveInMenu, false, positive, positiveStep, menu, out);
    StickHalf(router, hold.negative, hold.negativeInMenu, toNegative, negative, negativeStep, menu, out);
    StickHalf(router, hold.positive, hold.positiveInMenu, toPositive, positive, positiveStep, menu, out);
}

void PadPolicy::Axis(PadAxis axis, double value, InputRouter& router, MenuInput menu, std::deque<Event>& out) {
    value = std::clamp(value, -1.0, 1.0);
    switch (axis) {
    case PadAxis::LeftX:
        MoveAxis(pad_.moveX, value, PadInput::StickLeft, PadInput::StickRight, true, router, menu, out);
        break;
    case PadAxis::LeftY:
        MoveAxis(pad_.moveY, value, PadInput::StickForward, PadInput::StickBack, false, router, menu, out);
        break;
    case PadAxis::RightX: pad_.lookX = value; break;
    case PadAxis::RightY: pad_.lookY = value; break;
    case PadAxis::RightTrigger:
        Trigger(router, pad_.fireTrigger, pad_.fireTriggerInMenu, value, PadInput::RightTrigger, menu, out);
        break;
    case PadAxis::LeftTrigger:
        Trigger(router, pad_.jumpTrigger, pad_.jumpTriggerInMenu, value, PadInput::LeftTrigger, menu, out);
        break;
    }
}

// A button pressed for the panel (every button while it is open, Y to open it) goes there, and so does
// its release; true when the panel took it.
bool PadPolicy::ButtonToPanel(PadButton button, bool down, MenuInput menu, std::deque<Event>& out) {
    auto inMenu = pad_.buttonsInMenu[static_cast<std::size_t>(button)];
    if (!down) {
        const bool wasInMenu = inMenu;
        inMenu = false;
        return wasInMenu;
    }
    const MenuAction action = PanelAction(button);
    if (menu == MenuInput::Panel || (menu == MenuInput::Opener && action == MenuAction::Open)) {
        inMenu = true;
        if (action != MenuAction::None) out.push_back(MenuActionEvent(action));
        return true;
    }
    return false;
}

void PadPolicy::Button(PadButton button, bool down, InputRouter& router, MenuInput menu, std::deque<Event>& out) {
    if (static_cast<int>(button) < 0 || static_cast<int>(button) >= kPadButtons) return;
    if (ButtonToPanel(button, down, menu, out)) return;
    PadInput input = PadInput::A;
    if (GamePart(button, input)) Work(router, input, down, out);
}

void PadPolicy::Unplug(InputRouter& router, std::deque<Event>& out) {
    for (const Event& event : router.ReleasePad()) out.push_back(event);
    pad_ = State();
}

void PadPolicy::Reset() {
    pad_ = State();
    carryX_ = carryY_ = 0;
    looking_ = false;
    lookSince_ = 0;
}

void PadPolicy::LookMotion(bool take, double nowSeconds, int& dx, int& dy) {
    double ticks = 0;
    if (looking_) ticks = std::min((nowSeconds - lookSince_) * kTicksPerSecond, kPadMostLookTicks);
    const double pixels = lookSpeed_ * kPadFullTiltPixelsPerTick * ticks;
    const double x = carryX_ + PadLookCurve(pad_.lookX) * pixels;
    const double y = carryY_ + PadLookCurve(pad_.lookY) * pixels;
    dx = static_cast<int>(x);
    dy = static_cast<int>(y);
    if (!take && looking_) return;
    carryX_ = x - dx;
    carryY_ = y - dy;
    looking_ = true;
    lookSince_ = nowSeconds;
}

} // namespace game
