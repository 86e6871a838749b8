// The player's own keys and buttons in the real window: a game played with rebound controls is recorded in
// the controls' own words, so it replays alike with any bindings, on any keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/checks.h"
#include "e2e/harness.h"
#include "support/text_files.h"

namespace {

// X's first side button, which SDL calls its fourth.
constexpr int kSideButton = 8;

TEST(Controls, ReboundKeysAndButtonsAreRecordedAsTheControlsOwnAndReplay) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string settings = e2e::ArtifactDir() + "/controls-settings.ini";
    std::ofstream(settings) << "# walk on the arrow, thrust on a side button\n"
                               "[controls]\n"
                               "forward = Up\n"
                               "thrust = Mouse4\n";
    e2e::Game game;
    game.setArguments({"--settings", settings, "--record", e2e::ArtifactDir() + "/controls-recording.txt"});
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(25));

    const int walked = game.giveAndWaitForLine("key W down", [&] { game.keyDown("Up"); });
    ASSERT_GE(walked, 0) << "the arrow walks forward, recorded as forward's own key";
    ASSERT_TRUE(game.waitTicks(25));
    ASSERT_GE(game.giveAndWaitForLine("key W up", [&] { game.keyUp("Up"); }), 0);
    ASSERT_GE(game.giveAndWaitForLine("key E down", [&] { game.buttonDown(kSideButton); }), 0);
    ASSERT_TRUE(game.waitTicks(10));
    ASSERT_GE(game.giveAndWaitForLine("key E up", [&] { game.buttonUp(kSideButton); }), 0);
    // W walks no more: forward is bound to the arrow alone.
    game.key("w");
    ASSERT_TRUE(game.waitTicks(5));
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();

    EXPECT_EQ(game.recorded("key W down").size(), 1u);
    EXPECT_TRUE(game.recorded("key Up").empty()) << "the recording holds the controls' own keys only";
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game)) << "the simulator replays it with no bindings at all";
}

// The lines of a recording that begin with `command`, in the order written, each without its tick.
std::vector<std::string> RecordedLines(const std::string& recording, const std::string& command) {
    std::vector<std::string> lines;
    for (const std::string& line : e2e::Lines(recording)) {
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, command.size(), command) == 0)
            lines.push_back(line.substr(space + 1));
    }
    return lines;
}

// The keys a state document lists as held ("[87, 122]"), by their numbers in the game's key table.
std::vector<int> KeysDown(const std::string& state) {
    std::string list = e2e::StateField(state, "keysDown");
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream numbers(list.substr(list.empty() ? 0 : 1));
    std::vector<int> keys;
    for (int number = 0; numbers >> number;) keys.push_back(number);
    return keys;
}

// W's number in the game's key table.
constexpr int kKeyW = 0x57;

// The player walks on W, pauses and binds forward to I while W is still down: W is let go there and then, in
// the game and its recording, and the W still held (and repeated by the system) walks no more; its release
// does nothing, and I walks.
TEST(Controls, AKeyHeldAcrossARebindIsLetGoInTheGameAndTheRecording) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string settings = e2e::ArtifactDir() + "/rebind-held-settings.ini";
    std::ofstream(settings) << "# walking on W\n";
    e2e::Game game;
    game.setArguments({"--settings", settings});
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(25));
    ASSERT_GE(game.giveAndWaitForLine("key W down", [&] { game.keyDown("w"); }), 0);
    ASSERT_TRUE(game.waitTicks(10));
    const int paused = game.pause().tick;
    ASSERT_GE(paused, 0);
    // Down from the volume past the eight other settings and the heading to forward, then its new key.
    game.key("Tab Down Down Down Down Down Down Down Down Down Return i");
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] {
        return testsupport::ReadFile(settings).find("forward = I\n") != std::string::npos;
    })) << testsupport::ReadFile(settings);
    game.key("Escape");
    const int resumed = game.resume();
    ASSERT_GE(resumed, 0);
    // W is still held, as it was all along; the game must not walk on it.
    ASSERT_TRUE(game.waitTicks(20));
    const int stillHeld = game.tick();
    ASSERT_GE(stillHeld, 0);
    game.keyUp("w");
    ASSERT_TRUE(game.waitTicks(5));
    ASSERT_GE(game.giveAndWaitForLine("key W down", [&] { game.keyDown("i"); }), 0) << "I walks now";
    ASSERT_GE(game.giveAndWaitForLine("key W up", [&] { game.keyUp("i"); }), 0);
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();

    const std::string recording = testsupport::ReadFile(game.recordingPath());
    const std::vector<int> ups = game.recorded("key W up");
    ASSERT_EQ(ups.size(), 2u) << "W let go at the rebind, I let go; W's own release did nothing\n" << recording;
    EXPECT_GE(ups[0], paused) << "let go while the game was paused, where the rebind was made";
    EXPECT_LE(ups[0], resumed);
    // After W was let go, the only walking is I's press and release: W's repeats reached nothing.
    const std::vector<std::string> walking = RecordedLines(recording, "key W");
    const auto firstUp = std::find(walking.begin(), walking.end(), "key W up");
    ASSERT_NE(firstUp, walking.end());
    const std::vector<std::string> afterLetGo(firstUp + 1, walking.end());
    EXPECT_EQ(afterLetGo, (std::vector<std::string>{"key W down", "key W up"})) << recording;
    const std::string held = e2e::ReplayState(game.recordingPath(), stillHeld);
    ASSERT_FALSE(held.empty());
    const std::vector<int> keys = KeysDown(held);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), kKeyW), 0)
        << "with W still down on the keyboard, the game held it no more";
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game));
}

// The player fires, switches to another window with the button still down and lets it go there: the game let
// go of fire as the focus went, in the game and its recording, and fires no more; the release that comes later
// does nothing.
TEST(Controls, AButtonHeldAsTheFocusGoesIsLetGoInTheGameAndTheRecording) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    e2e::Game game;
    ASSERT_TRUE(game.start());
    const std::string window = game.waitForWindow();
    ASSERT_FALSE(window.empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(10));
    const int pressed = game.giveAndWaitForLine("lbutton down", [&] { game.buttonDown(1); });
    ASSERT_GE(pressed, 0);
    ASSERT_TRUE(game.waitTicks(10));
    e2e::OtherWindow other("switched-to");
    ASSERT_TRUE(other.ok());
    // The game records the release while the button is still down.
    const int letGo = game.giveAndWaitForLine("lbutton up", [&] { ASSERT_TRUE(e2e::FocusWindow(other.id())); });
    ASSERT_GE(letGo, 0) << "the focus went and fire stayed held\n" << testsupport::ReadFile(game.recordingPath());
    game.buttonUp(1);
    ASSERT_TRUE(e2e::FocusWindow(window));
    ASSERT_TRUE(game.waitTicks(40));
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();

    EXPECT_EQ(game.recorded("lbutton up").size(), 1u) << "the button's own release came to nothing";
    EXPECT_EQ(game.recorded("lbutton down").size(), 1u);
    const std::string beforePress = e2e::ReplayState(game.recordingPath(), pressed - 1);
    const std::string afterRelease = e2e::ReplayState(game.recordingPath(), letGo + 1);
    const std::string end = e2e::FinalState(game.statePath());
    ASSERT_FALSE(beforePress.empty());
    ASSERT_FALSE(afterRelease.empty());
    EXPECT_NE(e2e::StateField(afterRelease, "ammo"), e2e::StateField(beforePress, "ammo")) << "held, it fired";
    EXPECT_EQ(e2e::StateField(afterRelease, "fireHeld"), "false");
    EXPECT_EQ(e2e::StateField(end, "ammo"), e2e::StateField(afterRelease, "ammo")) << "let go, it fired no more";
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game));
}

} // namespace
