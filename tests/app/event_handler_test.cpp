// The game's event handler, driven by events made here: keys, pause, HUD, pointer, timer, jump.
#include <gtest/gtest.h>

#include <string>

#include "record/game_state.h"
#include "app/shell.h"
#include "input/input.h"
#include "actors/monsters.h"
#include "player/player.h"
#include "support/world.h"
#include "actors/actors_state.h"

namespace game {
namespace {

class EventHandling : public ::testing::Test {
  protected:
    // The fixture starts from a reset world, running, with the HUD shown and the pointer hidden.
    // tickDue is no member of the world, so it is cleared separately, or a timer event in one test
    // could show in the next.
    void SetUp() override {
        testsupport::ResetWorld();
        tickDue = false;
        GameWorld().pauseState = 0;
        GameWorld().showHud = 1;
        GameWorld().showPointer = 0;
    }
    // The helpers call the handler directly, with no message queue between, so a test can check
    // the effect as soon as they return.
    static void Press(Key key) { HandleEvent(KeyEvent(key, true)); }
    static void Release(Key key) { HandleEvent(KeyEvent(key, false)); }
    static void Timer() { HandleEvent(TimerEvent(kTickTimerId)); }
};

TEST_F(EventHandling, KeyDownAndUpTrackEveryKey) {
    Press(Key::W);
    Press(Key::W); // auto-repeat keeps it down, once
    EXPECT_TRUE(WorldKeys().IsDown(Key::W));
    // One release must undo two presses: the table holds whether a key is down, not how often it
    // was pressed.
    Release(Key::W);
    EXPECT_FALSE(WorldKeys().IsDown(Key::W));
}

// Checks the flags that other keys change, to show that Q touches none of them.
TEST_F(EventHandling, UnknownKeysOnlySetTheKeyTable) {
    Press(Key::Q);
    EXPECT_TRUE(WorldKeys().IsDown(Key::Q));
    EXPECT_EQ(GameWorld().pauseState, 0);
    EXPECT_EQ(GameWorld().showHud, 1);
    EXPECT_EQ(GameWorld().showPointer, 0);
    EXPECT_FALSE(tickDue);
}

// A gamepad's shoulders step round the four weapons, each way.
TEST_F(EventHandling, TheWeaponKeysStepRoundTheWeapons) {
    // Weapons are numbered 0 to 3, and the cases cover the wrap at both ends: next from 3 gives 0,
    // previous from 0 gives 3.
    const struct {
        Key key;
        int from, to;
    } cases[] = {
        {Key::NextWeapon, 0, 1}, {Key::NextWeapon, 3, 0}, {Key::PreviousWeapon, 0, 3}, {Key::PreviousWeapon, 2, 1},
    };
    for (const auto& c : cases) {
        WorldActors().curWeapon = c.from;
        Press(c.key);
        // Lets the key go before the next case, which may press the same one.
        Release(c.key);
        EXPECT_EQ(WorldActors().curWeapon, c.to) << KeyName(c.key) << " from " << c.from;
    }
}

// The state lists the keys down by their numbers, which every recorded state holds: Tab 9, Q 81, F5 116.
TEST_F(EventHandling, TheStateListsTheKeysDownByTheirNumbers) {
    // Pressed in the order 116, 81, 9 so that the ascending list expected below cannot come from
    // the order of pressing.
    for (Key key : {Key::F5, Key::Q, Key::Tab}) Press(key);
    const std::string state = GameStateJson(GameWorld(), "{}");
    EXPECT_NE(state.find("\"keysDown\": [9, 81, 116]"), std::string::npos) << state;
    Release(Key::Q);
    EXPECT_NE(GameStateJson(GameWorld(), "{}").find("\"keysDown\": [9, 116]"), std::string::npos);
}

TEST_F(EventHandling, SpaceTogglesHudAndEnterTogglesPointer) {
    struct Case {
        Key key;
        // Points straight at the world's flag, so one loop can test both keys.
        int* flag;
    } cases[] = {{Key::Space, &GameWorld().showHud}, {Key::Return, &GameWorld().showPointer}};
    for (const Case& c : cases) {
        const int before = *c.flag;
        Press(c.key);
        EXPECT_EQ(*c.flag, !before);
        // No release comes between the two presses, so the toggle follows the key-down event and
        // not a change from up to down.
        Press(c.key);
        EXPECT_EQ(*c.flag, before);
    }
}

TEST_F(EventHandling, TimerSetsTheTickFlagButNeverQueuesTicks) {
    for (int i = 0; i < 5; ++i) Timer();
    EXPECT_TRUE(tickDue); // a flag, not a count: missed ticks are not caught up
}

TEST_F(EventHandling, PauseStateMachine) {
    Press(Key::P);
    EXPECT_EQ(GameWorld().pauseState, 1);
    // State 1 is a request: the timer must still make a tick due, because the pause takes hold
    // after a picture has been drawn.
    Timer();
    EXPECT_TRUE(tickDue) << "a requested pause still runs ticks until the picture is drawn";

    Press(Key::P);
    EXPECT_EQ(GameWorld().pauseState, 0) << "P twice before the next tick: no pause at all";

    // Nothing draws in this test, so it sets state 2 by hand. tickDue is still true from the timer
    // above and must be cleared, or the check after the next timer would fail.
    GameWorld().pauseState = 2; // the pause picture has been drawn
    tickDue = false;
    Timer();
    EXPECT_FALSE(tickDue) << "paused: no tick";
    // P from state 2 goes straight back to 0, just as it does from state 1.
    Press(Key::P);
    EXPECT_EQ(GameWorld().pauseState, 0);
    Timer();
    EXPECT_TRUE(tickDue) << "resumes at the next timer event";
}

TEST_F(EventHandling, PauseWithHudHiddenStaysRequested) {
    // Space hides the HUD first, so P is pressed with no HUD shown; the request then stays at 1
    // and the timer still makes ticks due.
    Press(Key::Space);
    Press(Key::P);
    EXPECT_EQ(GameWorld().showHud, 0);
    EXPECT_EQ(GameWorld().pauseState, 1);
    Timer();
    EXPECT_TRUE(tickDue);
}

TEST_F(EventHandling, TimerRecomputesMonsterQuota) {
    // A stale value that has to be replaced: if the timer left the quota alone, 40 would remain.
    WorldActors().monsterQuota = 40;
    Timer();
    EXPECT_EQ(WorldActors().monsterQuota, 0); // no monsters yet
}

TEST_F(EventHandling, RightButtonJumpsOnlyWithinFourTicksOfContact) {
    // One below the limit is the last count at which a jump is still granted. The jump raises the
    // count to the limit itself, which is why the second press is refused and the upward speed
    // stays at 0.5.
    WorldPlayer().airTicks = kGroundGraceTicks - 1;
    HandleEvent(Event(EventKind::JumpDown));
    EXPECT_DOUBLE_EQ(WorldPlayer().velocity.y, 0.5);
    EXPECT_EQ(WorldPlayer().airTicks, kGroundGraceTicks);
    HandleEvent(Event(EventKind::JumpDown)); // refused right after a jump
    EXPECT_DOUBLE_EQ(WorldPlayer().velocity.y, 0.5);
}

} // namespace
} // namespace game
