// Mouse look measures from the real window centre, so a window that is not 1280 x 1024 turns true; a window
// made smaller reaches the view as a resize.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/checks.h"
#include "e2e/harness.h"
#include "support/text_files.h"
#include "platform/platform.h"

namespace {

void IgnoreEvents(const game::Event&) {}

// Takes every waiting event, then the pointer's motion (which puts it back at the centre).
void TakeMotionAfterEvents(int& dx, int& dy) {
    game::Event event;
    while (game::PlatformPollEvent(event)) {
    }
    game::PlatformTakeMouseMotion(dx, dy);
}

TEST(MouseMotion, MeasuredFromTheCentreOfASmallerWindow) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    ASSERT_TRUE(game::PlatformStartWindowSystem(IgnoreEvents, nullptr)) << game::PlatformLastError();
    game::WindowHandle window = game::PlatformCreateWindow("Mouse test", 0, 0, 800, 600);
    ASSERT_NE(window, nullptr) << game::PlatformLastError();
    game::PlatformShowWindow(window);
    game::PlatformSetFocus(window);
    // The first motion after the window gains the focus is a zero turn, and the window gains it when the
    // X server and the platform have got round to it: wait until a small step is measured as made.
    int dx = 99, dy = 99;
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] {
        TakeMotionAfterEvents(dx, dy);
        e2e::Run("xdotool mousemove_relative -- 1 0");
        TakeMotionAfterEvents(dx, dy);
        return dx == 1 && dy == 0;
    })) << "the window never measured the pointer's motion";
    e2e::Run("xdotool mousemove_relative -- 30 -20");
    game::PlatformTakeMouseMotion(dx, dy);
    EXPECT_EQ(dx, 30);
    EXPECT_EQ(dy, -20);
    game::PlatformTakeMouseMotion(dx, dy);
    EXPECT_EQ(dx, 0) << "the pointer went back to the centre";
    EXPECT_EQ(dy, 0);
    game::PlatformDestroyWindow(window);
}

// A window held to what the driver draws is made that size, and the view is laid out anew for it.
TEST(WindowSize, ASmallerWindowSizeReachesTheViewAsAResize) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    static int width = 0, height = 0;
    // The first size comes to the handler as the window is made; every later one with the window's events.
    static const auto noteSize = [](const game::Event& event) {
        if (event.kind == game::EventKind::Resize) {
            width = event.width;
            height = event.height;
        }
    };
    ASSERT_TRUE(game::PlatformStartWindowSystem([](const game::Event& event) { noteSize(event); }, nullptr))
        << game::PlatformLastError();
    game::WindowHandle window = game::PlatformCreateWindow("Size test", 0, 0, 800, 600, game::WindowStyle::Framed);
    ASSERT_NE(window, nullptr) << game::PlatformLastError();
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    game::PlatformShowWindow(window);
    game::PlatformSetWindowSize(window, 640, 480);
    EXPECT_TRUE(e2e::WaitFor(e2e::kPatience, [] {
        game::Event event;
        while (game::PlatformPollEvent(event)) noteSize(event);
        return width == 640 && height == 480;
    })) << "the view was last laid out for " << width << "x" << height;
    game::PlatformDestroyWindow(window);
}

// A window resized so that its centre lies past the screen's right edge, where X would hold a pointer sent
// there on the edge: the pointer the game puts back turns nothing, there and after the window is back on the
// screen, and the player's own motion still turns by itself.
TEST(MouseMotion, APointerAtACentrePastTheScreensEdgeTurnsNothing) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    e2e::Game game;
    game.setArguments({"--windowed", "--size", "640x480"});
    ASSERT_TRUE(game.start());
    const std::string window = game.waitForWindow();
    ASSERT_FALSE(window.empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(10));
    // Moved so that it reaches past the right edge, then made wider: its new centre, where the game puts the
    // pointer back, is 120 pixels off the screen.
    e2e::Run("xdotool windowmove " + window + " 1000 100");
    e2e::Run("xdotool windowsize " + window + " 800 600");
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] { return e2e::WindowField(window, "Width") == 800; }));
    ASSERT_TRUE(game.waitTicks(25));
    ASSERT_GE(game.turn(-30, 0), 0);
    ASSERT_TRUE(game.waitTicks(25));
    e2e::Run("xdotool windowmove " + window + " 100 100");
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] { return e2e::WindowField(window, "Absolute upper-left X") == 100; }));
    ASSERT_TRUE(game.waitTicks(25));
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();

    std::vector<std::string> turns;
    for (const std::string& line : e2e::Lines(testsupport::ReadFile(game.recordingPath()))) {
        if (line.find(" mouse ") != std::string::npos) turns.push_back(line.substr(line.find(" mouse ") + 1));
    }
    EXPECT_EQ(turns, std::vector<std::string>{"mouse -30 0"}) << "only the player's own motion turns the view";
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game));
}

} // namespace
