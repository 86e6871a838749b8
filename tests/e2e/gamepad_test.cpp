// A gamepad as SDL's game-controller support hands it to the game: a pad made in the program with SDL's
// virtual joystick, plugged in and out, works the controls as keys and buttons do and turns the view as
// the mouse does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/harness.h"
#include "platform/platform.h"
#include "platform/platform_test.h"

namespace {

using game::PadAxis;
using game::PadButton;

void IgnoreEvents(const game::Event&) {}

// An event as a recording writes it.
std::string Seen(const game::Event& event) {
    switch (event.kind) {
    case game::EventKind::KeyDown: return "key " + game::KeyName(event.key) + " down";
    case game::EventKind::KeyUp: return "key " + game::KeyName(event.key) + " up";
    case game::EventKind::FireDown: return "lbutton down";
    case game::EventKind::FireUp: return "lbutton up";
    case game::EventKind::JumpDown: return "rbutton";
    default: return "";
    }
}

// The input events the game has been handed and the test has not looked at yet.
std::vector<std::string> pending;

void Pump() {
    game::Event event;
    while (game::PlatformPollEvent(event)) {
        const std::string line = Seen(event);
        if (!line.empty()) pending.push_back(line);
    }
}

// A pad keeps only its latest state: each change is taken by the game before the next is made.
void SetAxis(PadAxis axis, int value) {
    game::PlatformTestSetPadAxis(axis, value);
    Pump();
}

void Press(PadButton button) {
    game::PlatformTestSetPadButton(button, true);
    Pump();
    game::PlatformTestSetPadButton(button, false);
    Pump();
}

// The input events handed to the game once `count` have come (or the patience ran out).
std::vector<std::string> TakeInput(size_t count) {
    e2e::WaitFor(e2e::kPatience, [&] {
        Pump();
        return pending.size() >= count;
    });
    std::vector<std::string> seen;
    seen.swap(pending);
    return seen;
}

using Lines = std::vector<std::string>;

TEST(Gamepad, MovesFiresJumpsThrustsPausesStepsTheWeaponsAndLooks) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    ASSERT_TRUE(game::PlatformStartWindowSystem(IgnoreEvents, nullptr)) << game::PlatformLastError();
    game::WindowHandle window = game::PlatformCreateWindow("Pad test", 0, 0, 640, 480, game::WindowStyle::Framed);
    ASSERT_NE(window, nullptr) << game::PlatformLastError();
    game::PlatformShowWindow(window);
    ASSERT_TRUE(game::PlatformTestAttachPad());
    TakeInput(0); // the pad plugged in

    // The left stick holds the direction's key past its dead zone, and lets it go back inside it.
    SetAxis(PadAxis::LeftY, -32767);
    EXPECT_EQ(TakeInput(1), Lines{"key W down"});
    SetAxis(PadAxis::LeftY, 0);
    EXPECT_EQ(TakeInput(1), Lines{"key W up"});
    SetAxis(PadAxis::LeftX, 32767);
    SetAxis(PadAxis::LeftX, 12000); // still past the dead zone: still held
    SetAxis(PadAxis::LeftX, -32767);
    EXPECT_EQ(TakeInput(3), (Lines{"key D down", "key D up", "key A down"}));
    SetAxis(PadAxis::LeftX, 0);
    EXPECT_EQ(TakeInput(1), Lines{"key A up"});

    // The right trigger fires until it is let go below a quarter of its travel.
    // (A trigger's joystick axis runs its whole range over the trigger's travel: -32768 is at rest.)
    SetAxis(PadAxis::RightTrigger, -32768);
    SetAxis(PadAxis::RightTrigger, 32767);
    SetAxis(PadAxis::RightTrigger, -10000); // a third of the way: still held
    SetAxis(PadAxis::RightTrigger, -32768);
    EXPECT_EQ(TakeInput(2), (Lines{"lbutton down", "lbutton up"}));

    // A jumps, B thrusts while held, Start pauses, Back toggles the HUD, the shoulders step the weapons.
    for (const PadButton button : {PadButton::A, PadButton::B, PadButton::Start, PadButton::Back,
                                   PadButton::RightShoulder, PadButton::LeftShoulder}) {
        Press(button);
    }
    EXPECT_EQ(TakeInput(11), (Lines{"rbutton", "key E down", "key E up", "key P down", "key P up", "key Space down",
                                    "key Space up", "key NextWeapon down", "key NextWeapon up",
                                    "key PreviousWeapon down", "key PreviousWeapon up"}));

    // The right stick turns the view as the mouse does: pushed right, the motion taken is to the right.
    int dx = 0, dy = 0;
    game::PlatformTakeMouseMotion(dx, dy);
    SetAxis(PadAxis::RightX, 32767);
    e2e::Sleep(0.2);
    game::PlatformTakeMouseMotion(dx, dy);
    EXPECT_GT(dx, 20) << "a fifth of a second at full tilt turns by several ticks' worth";
    EXPECT_EQ(dy, 0);
    SetAxis(PadAxis::RightX, 0);
    game::PlatformTakeMouseMotion(dx, dy);

    // Unplugged while walking, the pad lets go of what it held.
    SetAxis(PadAxis::LeftY, 32767);
    EXPECT_EQ(TakeInput(1), Lines{"key S down"});
    game::PlatformTestDetachPad();
    EXPECT_EQ(TakeInput(1), Lines{"key S up"});
    game::PlatformDestroyWindow(window);
}

} // namespace
