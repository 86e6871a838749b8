// Mouse look measures from the real window centre, so a window that is not 1280 x 1024 turns true.
#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/harness.h"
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

    game::PlatformFeedMouseMotion(-7, 4);
    game::PlatformTakeMouseMotion(dx, dy);
    EXPECT_EQ(dx, -7) << "fed motion, as scripts carry it, adds to the real pointer's";
    EXPECT_EQ(dy, 4);
    game::PlatformDestroyWindow(window);
}

} // namespace
