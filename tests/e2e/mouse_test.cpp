// Mouse look measures from the real window centre, so a window that is not 1280 x 1024 turns true.
#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/harness.h"
#include "platform/platform.h"

namespace {

long IgnoreMessages(game::WindowHandle, unsigned, unsigned long, long) { return 0; }

TEST(MouseMotion, MeasuredFromTheCentreOfASmallerWindow) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    ASSERT_TRUE(game::PlatformRegisterClass("MouseTest", IgnoreMessages, nullptr)) << game::PlatformLastError();
    game::WindowHandle window = game::PlatformCreateWindow("Mouse test", 0, 0, 800, 600);
    ASSERT_NE(window, nullptr) << game::PlatformLastError();
    game::PlatformShowWindow(window);
    game::Msg msg;
    for (int i = 0; i < 20; ++i) {
        while (game::PlatformPeekMessage(msg)) {
        }
        e2e::Run("sleep 0.05");
    }
    int dx = 99, dy = 99;
    game::PlatformTakeMouseMotion(dx, dy); // settles the pointer at the centre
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
