// --windowed: a 1280x1024 window that asks the window manager for its frame, and no display-mode change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "e2e/checks.h"
#include "e2e/harness.h"

namespace {

// Whether the window tells the window manager it is a normal window of exactly 1280x1024 (a full-screen
// window drops its size hints, so that it can cover the screen whatever its size).
bool AsksForAFixedGameSize(const std::string& id) {
    const std::string hints = e2e::Run("xprop -id " + id + " WM_NORMAL_HINTS");
    return hints.find("program specified minimum size: 1280 by 1024") != std::string::npos &&
           hints.find("program specified maximum size: 1280 by 1024") != std::string::npos;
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
    return std::atoi(decorations.c_str()) == 0;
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
        EXPECT_EQ(AsksForAFixedGameSize(window), windowed);
        if (windowed) {
            EXPECT_FALSE(AsksForNoFrame(window)) << "the window keeps the frame the desktop gives it";
        }
        EXPECT_EQ(e2e::ScreenDimensions(), modeBefore);
        ASSERT_EQ(game.quit(), 0) << game.errorOutput();
        EXPECT_TRUE(e2e::ReplayReachesFinalState(game));
    }
}

} // namespace
