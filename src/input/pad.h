// A gamepad's part in the game, the same on every platform: which stick, trigger and button works which
// control, the dead zones, what the options panel takes, and how fast the right stick turns the view. The
// platform reads the pad and hands its axes and buttons here in the game's own words; what comes out are the
// game's events, made through the player's input router, and the right stick's turn as mouse motion.
#pragma once

#include <bitset>
#include <deque>

#include "input/bindings.h"
#include "input/event.h"

namespace game {

// A pad's sticks and triggers. A stick's axis runs from -1 (left, or pushed away) to 1 (right, or pulled
// back); a trigger from 0 (at rest) to 1 (pulled all the way).
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
constexpr int kPadAxes = static_cast<int>(PadAxis::RightTrigger) + 1;
// A pad's buttons, as the usual layout places them (A at the bottom of the four, the cross on the left).
enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};
constexpr int kPadButtons = static_cast<int>(PadButton::DpadRight) + 1;

// The left stick counts as a direction's key past a quarter of its travel.
constexpr double kPadMoveDeadZone = 0.25;
// The right stick turns nothing within this much of its centre; past it the turn grows as the square of
// the travel beyond, so a small push aims finely and a full one turns fast.
constexpr double kPadLookDeadZone = 0.15;
// The mouse motion of one tick with the right stick pushed all the way, at a look speed of 1.
constexpr double kPadFullTiltPixelsPerTick = 20.0;
// A stall (a slow frame, a paused game) turns no more than this many ticks' worth.
constexpr double kPadMostLookTicks = 5.0;
// A trigger presses past half its travel and lets go below a quarter.
constexpr double kPadTriggerPress = 0.5, kPadTriggerRelease = 0.25;

// The right stick's turn for an axis at that place: nothing inside the dead zone, the square of the travel
// beyond it outside, with the axis's sign.
double PadLookCurve(double value);

// One pad's state and what it does. Every call that can make events queues them in `out`, in order, through
// the router (the pad's inputs are held together with the keys and buttons bound to the same controls).
class PadPolicy {
public:
    // A stick or trigger at that place (a value outside its range counts as its end). An axis told again
    // at the same place does nothing; one already pushed as the pad comes counts at once.
    void Axis(PadAxis axis, double value, InputRouter& router, MenuInput menu, std::deque<Event>& out);
    // A button going down or up; its release goes where its press went (the game or the options panel).
    void Button(PadButton button, bool down, InputRouter& router, MenuInput menu, std::deque<Event>& out);
    // The pad goes: whatever it held is let go (sticks, triggers and buttons), and its sticks are at rest.
    void Unplug(InputRouter& router, std::deque<Event>& out);
    // Back to no pad and no turn owed, as before the first pad (nothing let go: the router is gone too).
    void Reset();

    // How fast the right stick turns: 1 turns as fast as 20 pixels of mouse motion a tick at full tilt.
    void SetLookSpeed(double speed) { lookSpeed_ = speed; }
    // The right stick's turn since it was last taken, at the platform's clock reading `nowSeconds`, as mouse
    // motion in whole pixels (the parts of a pixel wait for the next). `take` hands it over and counts the
    // next turn from now; otherwise it is only looked at. The first reading turns nothing.
    void LookMotion(bool take, double nowSeconds, int& dx, int& dy);

private:
    struct StickHold {
        bool negative = false, positive = false;
        // The halves pushed while the options panel took the pad: their return goes nowhere either.
        bool negativeInMenu = false, positiveInMenu = false;
    };
    struct State {
        StickHold moveX, moveY;
        bool fireTrigger = false, jumpTrigger = false;
        bool fireTriggerInMenu = false, jumpTriggerInMenu = false;
        double lookX = 0, lookY = 0; // the right stick, -1 to 1
        // The buttons whose press went to the options panel: their release goes there too.
        std::bitset<kPadButtons> buttonsInMenu;
    };

    void MoveAxis(StickHold& hold, double value, PadInput negative, PadInput positive, bool across,
                  InputRouter& router, MenuInput menu, std::deque<Event>& out);
    bool ButtonToPanel(PadButton button, bool down, MenuInput menu, std::deque<Event>& out);

    State pad_;
    double lookSpeed_ = 1.0;
    double carryX_ = 0, carryY_ = 0; // the parts of a pixel of turn not yet handed over
    bool looking_ = false;           // a reading has been taken, at lookSince_
    double lookSince_ = 0;
};

} // namespace game
