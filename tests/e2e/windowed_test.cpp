// --windowed: a 1280x1024 window with the window manager's frame that the player can resize, and no
// display-mode change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "e2e/checks.h"
#include "e2e/harness.h"

namespace {

// Whether the window tells the window manager it cannot be resized (a full-screen window drops its size
// hints, so that it can cover the screen whatever its size; a resizable one sets no maximum).
bool AsksForAFixedSize(const std::string& id) {
    const std::string hints = e2e::Run("xprop -id " + id + " WM_NORMAL_HINTS");
    return hints.find("program specified maximum size") != std::string::npos;
}

// Resizes the window as a player dragging its frame would, and waits until it has the new size.
bool ResizeTo(const std::string& id, int width, int height) {
    e2e::Run("xdotool windowsize " + id + " " + std::to_string(width) + " " + std::to_string(height));
    return e2e::WaitFor(e2e::kPatience, [&] {
        return e2e::WindowField(id, "Width") == width && e2e::WindowField(id, "Height") == height;
    });
}

// The decorations field of the window's Motif hints, where the window system knows them: 0 asks for
// no frame.
bool AsksForNoFrame(const std::string& id) {
    const std::string hints = e2e::Run("xprop -id " + id + " _MOTIF_WM_HINTS");
    const size_t equals = hints.find('=');
    if (equals == std::string::npos) return false;
    std::istringstream fields(hints.substr(equals + 1));
    std::string flags, functions, decorations;
    std::getline(fields, flags, ',');
    std::getline(fields, functions, ',');
    std::getline(fields, decorations, ',');
    // xprop writes the fields in hexadecimal ("0x1") or decimal: base 0 reads both.
    return std::strtol(decorations.c_str(), nullptr, 0) == 0;
}

TEST(Windowed, FramedWindowAtTheGameSizeAndTheDisplayModeUntouched) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under the test X server";
    const std::string modeBefore = e2e::ScreenDimensions();
    for (bool windowed : {false, true}) {
        e2e::Game game;
        if (windowed) game.setArguments({"--windowed"});
        ASSERT_TRUE(game.start());
        const std::string window = game.waitForWindow();
        ASSERT_FALSE(window.empty()) << game.errorOutput();
        ASSERT_TRUE(game.waitUntilTick(10)) << game.errorOutput();
        EXPECT_EQ(e2e::WindowField(window, "Width"), 1280);
        EXPECT_EQ(e2e::WindowField(window, "Height"), 1024);
        EXPECT_FALSE(AsksForAFixedSize(window));
        if (windowed) {
            EXPECT_FALSE(AsksForNoFrame(window)) << "the window keeps the frame the desktop gives it";
            // A new shape lays the view out again; the game goes on as before.
            EXPECT_TRUE(ResizeTo(window, 1000, 600));
            EXPECT_TRUE(game.waitTicks(10)) << game.errorOutput();
        }
        EXPECT_EQ(e2e::ScreenDimensions(), modeBefore);
        ASSERT_EQ(game.quit(), 0) << game.errorOutput();
        EXPECT_TRUE(e2e::ReplayReachesFinalState(game));
    }
}

} // namespace
