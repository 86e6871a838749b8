// The platform's events without a window system: what is posted comes back in order with its fields, the
// quit overtakes everything still waiting, a replay's input comes from the program alone, and the event
// handler is handed every event but the quit.
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"

namespace game {
namespace {

std::vector<Event> handled;

void RememberEvent(const Event& event) { handled.push_back(event); }

class EventQueue : public testing::Test {
protected:
    static void SetUpTestSuite() { PlatformStartHeadless(RememberEvent); }
    void SetUp() override { handled.clear(); }
    void TearDown() override {
        PlatformTakeInputFromProgram(false);
        Event left;
        while (PlatformPollEvent(left)) {
        }
    }

    // The next event's kind, or None when nothing waits.
    static EventKind NextKind(Event& event) { return PlatformPollEvent(event) ? event.kind : EventKind::None; }
};

TEST_F(EventQueue, PostedEventsComeBackInOrderWithTheirFields) {
    PlatformPostEvent(KeyEvent(Key::F12, true));
    PlatformPostEvent(TimerEvent(7));
    PlatformPostEvent(ResizeEvent(1920, 1080));
    PlatformPostEvent(Event(EventKind::FireDown));
    PlatformPostEvent(KeyEvent(Key::F12, false));
    Event event;
    ASSERT_EQ(NextKind(event), EventKind::KeyDown);
    EXPECT_EQ(event.key, Key::F12);
    ASSERT_EQ(NextKind(event), EventKind::Timer);
    EXPECT_EQ(event.timer, 7u);
    ASSERT_EQ(NextKind(event), EventKind::Resize);
    EXPECT_EQ(event.width, 1920);
    EXPECT_EQ(event.height, 1080);
    EXPECT_EQ(NextKind(event), EventKind::FireDown);
    ASSERT_EQ(NextKind(event), EventKind::KeyUp);
    EXPECT_EQ(event.key, Key::F12);
    EXPECT_EQ(NextKind(event), EventKind::None) << "nothing else waits";
}

TEST_F(EventQueue, TheQuitOvertakesEverythingStillWaiting) {
    PlatformPostEvent(KeyEvent(Key::W, true));
    PlatformPostEvent(TimerEvent(1));
    PlatformPostQuit(3);
    Event event;
    ASSERT_EQ(NextKind(event), EventKind::Quit);
    EXPECT_EQ(event.exitCode, 3);
    EXPECT_EQ(NextKind(event), EventKind::KeyDown) << "what was waiting is still there, in its order";
    EXPECT_EQ(NextKind(event), EventKind::Timer);
    EXPECT_EQ(NextKind(event), EventKind::None) << "one quit, taken once";
}

// A replay: the game takes what the program posts; the viewer's side sees only the window's events and
// the quit, never a posted event.
TEST_F(EventQueue, AReplayTakesItsInputFromTheProgramAlone) {
    PlatformTakeInputFromProgram(true);
    PlatformPostEvent(KeyEvent(Key::P, true));
    Event event;
    EXPECT_FALSE(PlatformPollWindowEvent(event)) << "a posted event is never the window's";
    ASSERT_EQ(NextKind(event), EventKind::KeyDown);
    EXPECT_EQ(event.key, Key::P);
    PlatformPostQuit(0);
    ASSERT_TRUE(PlatformPollWindowEvent(event));
    EXPECT_EQ(event.kind, EventKind::Quit) << "the viewer's side sees the game's quit";
}

TEST_F(EventQueue, TheHandlerIsHandedEveryEventButTheQuit) {
    PlatformDispatchEvent(KeyEvent(Key::Escape, true));
    PlatformDispatchEvent(Event(EventKind::Quit));
    PlatformDispatchEvent(Event(EventKind::Close));
    ASSERT_EQ(handled.size(), 2u);
    EXPECT_EQ(handled[0].kind, EventKind::KeyDown);
    EXPECT_EQ(handled[0].key, Key::Escape);
    EXPECT_EQ(handled[1].kind, EventKind::Close);
    Event event;
    EXPECT_EQ(NextKind(event), EventKind::None) << "handing an event on queues nothing";
}

} // namespace
} // namespace game
