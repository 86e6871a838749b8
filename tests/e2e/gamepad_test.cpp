// A gamepad as SDL's game-controller support hands it to the game: a pad made in the program with SDL's
// virtual joystick, plugged in and out, works the controls as keys and buttons do and turns the view as
// the mouse does.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/shell.h"
#include "e2e/harness.h"
#include "platform/platform.h"
#include "platform/platform_test.h"
#include "record/game_state.h"
#include "record/recorder.h"
#include "record/state_writer.h"
#include "support/text_files.h"
#include "world/world.h"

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

// The game itself, played in this process so that the pad made here is the game's own: a pad's game is
// recorded in the controls' words and the mouse's motion, and the simulator replays it to the same state.
TEST(Gamepad, APadsRecordedGameReplaysToTheSameState) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    setenv("ALSOFT_DRIVERS", "null", 1);
    const std::string path = e2e::ArtifactDir() + "/gamepad-recording.txt";
    const auto world = std::make_unique<game::World>();
    game::SetGameWorld(world.get());
    game::DisplaySettings display;
    display.display = game::DisplayChoice::Window;
    display.windowWidth = 640;
    display.windowHeight = 480;
    game::SetDisplaySettings(display);
    game::SetRandomStartCount(4321);
    game::Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, game::RandomStartCountInUse(), error)) << error;
    game::SetRecorder(&recorder);

    // The player: works the pad while the game runs, each step once the recording shows the last one taken.
    bool played = true;
    auto recorded = [&](const std::string& line) {
        return e2e::WaitFor(e2e::kPatience, [&] {
            return testsupport::ReadFile(path).find(line) != std::string::npos;
        });
    };
    std::thread player([&] {
        played = e2e::WaitFor(e2e::kPatience, [] { return !e2e::FindWindowsOf(getpid(), "Game").empty(); }) &&
                 game::PlatformTestAttachPad();
        if (played) {
            game::PlatformTestSetPadAxis(PadAxis::LeftY, -32767);
            played = recorded("key W down");
        }
        if (played) {
            game::PlatformTestSetPadAxis(PadAxis::RightX, 24000);
            game::PlatformTestSetPadAxis(PadAxis::RightTrigger, 32767);
            played = recorded("lbutton down");
        }
        if (played) {
            game::PlatformTestSetPadAxis(PadAxis::RightTrigger, -32768);
            game::PlatformTestSetPadButton(PadButton::RightShoulder, true);
            played = recorded("key NextWeapon down");
        }
        if (played) {
            game::PlatformTestSetPadButton(PadButton::RightShoulder, false);
            game::PlatformTestSetPadAxis(PadAxis::RightX, 0);
            game::PlatformTestSetPadAxis(PadAxis::LeftY, 0);
            played = recorded("key W up");
        }
        // A terminate signal ends the game as a quit does.
        std::raise(SIGTERM);
    });
    const bool ran = game::RunGame();
    player.join();
    ASSERT_TRUE(ran);
    ASSERT_TRUE(played) << "the recording so far:\n" << testsupport::ReadFile(path);
    const std::uint64_t hash = game::GameStateHash(game::GameWorld());
    recorder.RecordEnd(game::TimerPeriods(), hash);
    recorder.Close();
    game::PlatformTestDetachPad();
    game::CloseMainWindow();

    const std::string recording = testsupport::ReadFile(path);
    EXPECT_NE(recording.find("lbutton up"), std::string::npos);
    bool turned = false;
    for (const std::string& line : e2e::Lines(recording)) {
        turned = turned || (line.find("mouse ") != std::string::npos && line.find("mouse 0 ") == std::string::npos);
    }
    EXPECT_TRUE(turned) << "the right stick's turn is recorded as the mouse's motion";
    const std::string replay = e2e::ReplayState(path);
    ASSERT_FALSE(replay.empty()) << "the simulator replays the recording, end line and check points";
    EXPECT_NE(replay.find("\"hash\": \"" + game::HashToText(hash) + "\""), std::string::npos) << replay;
}

} // namespace
