// The program's own input: what is posted comes back in order with its fields, the quit overtakes everything
// still waiting, a replay's input comes from the program alone, and fed motion reaches the next tick.
#include <gtest/gtest.h>

#include "app/posted_input.h"
#include "platform/platform.h"

namespace game {
namespace {

void IgnoreEvent(const Event&) {}

class ProgramInput : public testing::Test {
protected:
    static void SetUpTestSuite() { PlatformStartHeadless(IgnoreEvent); }
    void TearDown() override {
        TakeInputFromProgram(false);
        Event left;
        while (NextGameEvent(left)) {
        }
        int dx = 0, dy = 0;
        TakeTickMotion(dx, dy);
    }

    // The next event's kind, or None when nothing waits.
    static EventKind NextKind(Event& event) { return NextGameEvent(event) ? event.kind : EventKind::None; }
};

TEST_F(ProgramInput, PostedEventsComeBackInOrderWithTheirFields) {
    PostInput(KeyEvent(Key::F12, true));
    PostInput(TimerEvent(7));
    PostInput(ResizeEvent(1920, 1080));
    PostInput(Event(EventKind::FireDown));
    PostInput(KeyEvent(Key::F12, false));
    EXPECT_TRUE(ProgramInputWaiting());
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
    EXPECT_FALSE(ProgramInputWaiting());
}

TEST_F(ProgramInput, TheQuitOvertakesEverythingStillWaiting) {
    PostInput(KeyEvent(Key::W, true));
    PostInput(TimerEvent(1));
    PostQuit(3);
    Event event;
    ASSERT_EQ(NextKind(event), EventKind::Quit);
    EXPECT_EQ(event.exitCode, 3);
    EXPECT_EQ(NextKind(event), EventKind::KeyDown) << "what was waiting is still there, in its order";
    EXPECT_EQ(NextKind(event), EventKind::Timer);
    EXPECT_EQ(NextKind(event), EventKind::None) << "one quit, taken once";
}

// A replay: the game takes what the program posts; the viewer's side sees only the window's events and
// the game's quit, never a posted event.
TEST_F(ProgramInput, AReplayTakesItsInputFromTheProgramAlone) {
    TakeInputFromProgram(true);
    EXPECT_TRUE(InputFromProgram());
    PostInput(KeyEvent(Key::P, true));
    Event event;
    EXPECT_FALSE(TakePostedQuit(event) || PlatformPollWindowEvent(event)) << "a posted event is never the window's";
    ASSERT_EQ(NextKind(event), EventKind::KeyDown);
    EXPECT_EQ(event.key, Key::P);
    PostQuit(0);
    ASSERT_TRUE(TakePostedQuit(event));
    EXPECT_EQ(event.kind, EventKind::Quit) << "the viewer's side sees the game's quit";
    EXPECT_EQ(NextKind(event), EventKind::None);
}

TEST_F(ProgramInput, FedMotionIsSeenBeforeTheTickAndTakenByItOnce) {
    FeedTickMotion(-7, 4);
    FeedTickMotion(2, 1);
    int dx = 0, dy = 0;
    PeekTickMotion(dx, dy);
    EXPECT_EQ(dx, -5) << "the drawn view turns by what waits";
    EXPECT_EQ(dy, 5);
    TakeTickMotion(dx, dy);
    EXPECT_EQ(dx, -5);
    EXPECT_EQ(dy, 5);
    TakeTickMotion(dx, dy);
    EXPECT_EQ(dx, 0) << "taken once";
    EXPECT_EQ(dy, 0);
}

} // namespace
} // namespace game
