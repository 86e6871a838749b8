// The window procedure's tables, driven by synthetic messages: keys, pause, HUD, pointer, timer, jump.
#include <gtest/gtest.h>

#include "app/shell.h"
#include "input/input.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "support/world.h"

namespace game {
namespace {

// Feeds synthetic messages straight to WndProc, with a null window, and checks the shared game
// state it leaves behind. The fixture resets the world and the flags before each test, and its
// helpers wrap the key and timer messages. Keys mark the key table and may flip a flag or the
// pause state; the timer message raises tickDue unless the pause picture is already drawn, and
// recomputes the monster quota.
class WindowProcedure : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::ResetWorld();
        // These flags outlive a test, so each one gets its starting value here; a toggle left over
        // from another test would turn the expected results round.
        tickDue = 0;
        pauseState = 0;
        showHud = 1;
        showPointer = 0;
    }
    static void Key(unsigned code) { WndProc(nullptr, MSG_KEYDOWN, code, 0); }
    static void KeyUp(unsigned code) { WndProc(nullptr, MSG_KEYUP, code, 0); }
    static void Timer() { WndProc(nullptr, MSG_TIMER, kTickTimerId, 0); }
};

TEST_F(WindowProcedure, KeyDownAndUpTrackEveryCode) {
    Key('W');
    Key('W'); // auto-repeat keeps it down, once
    EXPECT_EQ(keys[LetterKey('W')], 1);
    KeyUp('W');
    EXPECT_EQ(keys[LetterKey('W')], 0);
}

TEST_F(WindowProcedure, UnknownKeysOnlySetTheKeyTable) {
    Key('Q');
    EXPECT_EQ(keys[LetterKey('Q')], 1);
    EXPECT_EQ(pauseState, 0);
    EXPECT_EQ(showHud, 1);
    EXPECT_EQ(showPointer, 0);
    EXPECT_EQ(tickDue, 0);
}

TEST_F(WindowProcedure, SpaceTogglesHudAndEnterTogglesPointer) {
    struct Case {
        unsigned key;
        int* flag;
    } cases[] = {{VK_SPACE, &showHud}, {VK_RETURN, &showPointer}};
    // The two flags start from opposite values, so both directions are covered: showHud goes 1, 0,
    // 1 and showPointer 0, 1, 0. The comparison with !before also demands exactly 0 or 1, not just
    // any nonzero value.
    for (const Case& c : cases) {
        const int before = *c.flag;
        Key(c.key);
        EXPECT_EQ(*c.flag, !before);
        Key(c.key);
        EXPECT_EQ(*c.flag, before);
    }
}

TEST_F(WindowProcedure, TimerSetsTheTickFlagButNeverQueuesTicks) {
    for (int i = 0; i < 5; ++i) Timer();
    EXPECT_EQ(tickDue, 1); // a flag, not a count: missed ticks are not caught up
}

TEST_F(WindowProcedure, PauseStateMachine) {
    Key('P');
    EXPECT_EQ(pauseState, 1);
    Timer();
    EXPECT_EQ(tickDue, 1) << "a requested pause still runs ticks until the picture is drawn";

    Key('P');
    EXPECT_EQ(pauseState, 0) << "P twice before the next tick: no pause at all";

    pauseState = 2; // the pause picture has been drawn
    tickDue = 0;
    Timer();
    EXPECT_EQ(tickDue, 0) << "paused: no tick";
    Key('P');
    EXPECT_EQ(pauseState, 0);
    Timer();
    EXPECT_EQ(tickDue, 1) << "resumes at the next timer message";
}

TEST_F(WindowProcedure, PauseWithHudHiddenStaysRequested) {
    Key(VK_SPACE);
    Key('P');
    EXPECT_EQ(showHud, 0);
    EXPECT_EQ(pauseState, 1);
    Timer();
    EXPECT_EQ(tickDue, 1);
}

TEST_F(WindowProcedure, TimerRecomputesMonsterQuota) {
    // A stale value, so the 0 below can only come from the timer message.
    monsterQuota = 40;
    Timer();
    EXPECT_EQ(monsterQuota, 0); // no monsters yet
}

TEST_F(WindowProcedure, RightButtonJumpsOnlyWithinFourTicksOfContact) {
    // One below the limit is the highest count that still allows a jump. The jump itself raises
    // airTicks to the limit, which is why the second click is refused.
    player.airTicks = kGroundGraceTicks - 1;
    WndProc(nullptr, MSG_RBUTTONDOWN, 0, 0);
    EXPECT_DOUBLE_EQ(player.velocity.y, 0.5);
    EXPECT_EQ(player.airTicks, kGroundGraceTicks);
    WndProc(nullptr, MSG_RBUTTONDOWN, 0, 0); // refused right after a jump
    EXPECT_DOUBLE_EQ(player.velocity.y, 0.5);
}

} // namespace
} // namespace game
