// A gamepad's part in the game, whatever platform reads it: the dead zones, the stick swung across, the
// triggers' two thresholds, the button map, what the options panel takes and gives back, the pad unplugged,
// and the right stick's turn.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "input/pad.h"

namespace game {
namespace {

std::string Seen(const Event& event) {
    switch (event.kind) {
    case EventKind::KeyDown: return "key " + KeyName(event.key) + " down";
    case EventKind::KeyUp: return "key " + KeyName(event.key) + " up";
    case EventKind::FireDown: return "lbutton down";
    case EventKind::FireUp: return "lbutton up";
    case EventKind::JumpDown: return "rbutton";
    case EventKind::MenuAction: return "menu " + std::to_string(static_cast<int>(event.action));
    default: return "other";
    }
}

std::string Joined(std::deque<Event>& events) {
    std::string text;
    for (const Event& event : events) text += (text.empty() ? "" : ", ") + Seen(event);
    events.clear();
    return text.empty() ? "-" : text;
}

bool AxisByName(const std::string& name, PadAxis& axis) {
    static const char* const kNames[kPadAxes] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
    for (int number = 0; number < kPadAxes; ++number) {
        if (name == kNames[number]) axis = static_cast<PadAxis>(number);
        if (name == kNames[number]) return true;
    }
    return false;
}

bool ButtonByName(const std::string& name, PadButton& button) {
    static const char* const kNames[kPadButtons] = {"A",     "B",         "X",          "Y",           "Back",
                                                    "Guide", "Start",     "LeftStick",  "RightStick",  "LeftShoulder",
                                                    "RightShoulder", "Up", "Down",      "Left",        "Right"};
    for (int number = 0; number < kPadButtons; ++number) {
        if (name == kNames[number]) button = static_cast<PadButton>(number);
        if (name == kNames[number]) return true;
    }
    return false;
}

struct Step {
    const char* menu; // "off", "opener" or "panel": who takes the input as the step comes
    const char* does; // "LeftY -0.3" (an axis at a place), "A down", "A up", or "unplug"
    const char* seen; // what comes out, each event as the recording writes it; menu N is MenuAction N
};

// Plays the steps through one pad and a router of the default bindings.
void ExpectPad(std::initializer_list<Step> steps, const char* what) {
    PadPolicy pad;
    InputRouter router;
    std::deque<Event> out;
    for (const Step& step : steps) {
        const std::string menuName = step.menu;
        const MenuInput menu = menuName == "panel" ? MenuInput::Panel
                               : menuName == "opener" ? MenuInput::Opener
                                                      : MenuInput::Off;
        std::istringstream words(step.does);
        std::string name, rest;
        words >> name >> rest;
        PadAxis axis = PadAxis::LeftX;
        PadButton button = PadButton::A;
        if (name == "unplug") {
            pad.Unplug(router, out);
        } else if (AxisByName(name, axis)) {
            pad.Axis(axis, std::stod(rest), router, menu, out);
        } else {
            ASSERT_TRUE(ButtonByName(name, button)) << step.does;
            pad.Button(button, rest == "down", router, menu, out);
        }
        EXPECT_EQ(Joined(out), step.seen) << what << ": " << step.does << " (" << step.menu << ")";
    }
}

const std::string kUp = "menu " + std::to_string(static_cast<int>(MenuAction::Up));

TEST(PadPolicy, TheLeftStickHoldsADirectionPastAQuarterOfItsTravel) {
    ExpectPad({{"off", "LeftY -0.25", "-"},
               {"off", "LeftY -0.26", "key W down"},
               {"off", "LeftY -0.9", "-"},
               {"off", "LeftY -0.2", "key W up"},
               {"off", "LeftX 0.3", "key D down"},
               // swung across: the first side goes before the second is held
               {"off", "LeftX -1", "key D up, key A down"},
               {"off", "LeftX -7", "-"}, // past the end counts as the end
               {"off", "LeftX 0", "key A up"},
               {"off", "LeftY 0.5", "key S down"}},
              "moving");
}

TEST(PadPolicy, TriggersPressPastHalfAndLetGoBelowAQuarter) {
    ExpectPad({{"off", "RightTrigger 0.5", "-"},
               {"off", "RightTrigger 0.51", "lbutton down"},
               {"off", "RightTrigger 0.3", "-"},
               {"off", "RightTrigger 0.25", "lbutton up"},
               {"off", "RightTrigger 0.4", "-"},
               {"off", "LeftTrigger 1", "rbutton"},
               {"off", "A down", "-"}, // the jump is held already, by the trigger
               {"off", "LeftTrigger 0", "-"},
               {"off", "A up", "-"}},
              "triggers");
}

TEST(PadPolicy, TheButtonsWorkTheirControls) {
    ExpectPad({{"off", "A down", "rbutton"},
               {"off", "A up", "-"},
               {"off", "B down", "key E down"},
               {"off", "B up", "key E up"},
               {"off", "Start down", "key P down"},
               {"off", "Start up", "key P up"},
               {"off", "Back down", "key Space down"},
               {"off", "RightShoulder down", "key NextWeapon down"},
               {"off", "LeftShoulder down", "key PreviousWeapon down"},
               {"off", "X down", "-"},
               {"off", "Up down", "-"},
               {"off", "Guide down", "-"}},
              "buttons");
}

TEST(PadPolicy, ThePanelTakesThePadAndGivesBackWhatItTook) {
    const std::string open = "menu " + std::to_string(static_cast<int>(MenuAction::Open));
    const std::string accept = "menu " + std::to_string(static_cast<int>(MenuAction::Accept));
    const std::string back = "menu " + std::to_string(static_cast<int>(MenuAction::Back));
    const std::string left = "menu " + std::to_string(static_cast<int>(MenuAction::Left));
    ExpectPad({{"opener", "Y down", open.c_str()},
               {"panel", "Y up", "-"},
               {"opener", "A down", "rbutton"}, // only Y opens it
               {"panel", "A up", "-"},          // released where it was pressed: the game
               {"panel", "A down", accept.c_str()},
               {"off", "A up", "-"}, // the panel had the press: the game hears nothing of it
               {"panel", "Start down", back.c_str()},
               {"panel", "LeftY -0.8", kUp.c_str()},
               {"off", "LeftY 0", "-"},
               {"panel", "LeftX -0.8", left.c_str()},
               {"panel", "RightTrigger 1", "-"},
               {"off", "RightTrigger 0", "-"},
               {"off", "LeftX 0", "-"}},
              "panel");
}

TEST(PadPolicy, AHeldStickStaysInTheGameThatHadIt) {
    ExpectPad({{"off", "LeftY -1", "key W down"},
               {"panel", "LeftY -0.9", "-"},
               {"panel", "LeftY 0", "key W up"}},
              "held");
}

TEST(PadPolicy, UnpluggedItLetsGoOfWhatItHeld) {
    ExpectPad({{"off", "LeftX 1", "key D down"},
               {"off", "RightTrigger 1", "lbutton down"},
               {"off", "B down", "key E down"},
               {"off", "unplug", "key D up, lbutton up, key E up"},
               {"off", "LeftX 1", "key D down"}, // at rest once unplugged: the same place holds again
               {"off", "B up", "-"}},
              "unplugged");
}

TEST(PadPolicy, TheRightStickTurnsAsTheSquareOfItsTravelPastTheDeadZone) {
    struct Case {
        double value, curve;
    };
    const Case cases[] = {{0, 0}, {0.15, 0}, {-0.1, 0}, {1, 1}, {-1, -1}, {0.575, 0.25}, {-0.575, -0.25}};
    for (const Case& c : cases) EXPECT_NEAR(PadLookCurve(c.value), c.curve, 1e-12) << c.value;
}

// The clock readings are whole fractions of a second, which the arithmetic holds exactly.
TEST(PadPolicy, TheRightStickTurnsByTheTimeSinceItWasTaken) {
    PadPolicy pad;
    InputRouter router;
    std::deque<Event> out;
    int dx = 0, dy = 0;
    pad.LookMotion(true, 1.0, dx, dy);
    EXPECT_EQ(dx, 0) << "the first reading turns nothing";
    pad.Axis(PadAxis::RightX, 1, router, MenuInput::Off, out);
    pad.Axis(PadAxis::RightY, -1, router, MenuInput::Off, out);
    EXPECT_TRUE(out.empty()) << "the right stick makes no events";
    pad.LookMotion(false, 1.0 + 1.0 / 32, dx, dy);
    EXPECT_EQ(dx, 31) << "1.5625 ticks at full tilt: 31.25 pixels";
    EXPECT_EQ(dy, -31);
    pad.LookMotion(false, 1.0 + 1.0 / 16, dx, dy);
    EXPECT_EQ(dx, 62) << "looked at, it counts on from the last reading taken";
    pad.LookMotion(true, 1.0 + 1.0 / 16, dx, dy);
    EXPECT_EQ(dx, 62);
    EXPECT_EQ(dy, -62);
    pad.SetLookSpeed(0.5);
    pad.LookMotion(true, 1.0 + 3.0 / 32, dx, dy);
    EXPECT_EQ(dx, 16) << "the half pixel left over comes with this reading: 0.5 + 15.625";
    EXPECT_EQ(dy, -16);
    pad.SetLookSpeed(1);
    pad.LookMotion(true, 100.0, dx, dy);
    EXPECT_EQ(dx, 100) << "a stall turns no more than five ticks' worth";
    pad.Axis(PadAxis::RightX, 0.1, router, MenuInput::Off, out);
    pad.LookMotion(true, 100.0 + 1.0 / 16, dx, dy);
    EXPECT_EQ(dx, 0) << "inside the dead zone it turns nothing";
}

} // namespace
} // namespace game
