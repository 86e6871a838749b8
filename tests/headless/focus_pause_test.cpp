// The page's pause when it loses the focus, in the game's own pause rules: a recorded P only from play, the
// options panel once the pause holds, the game again when the player leaves the panel of the page's own
// pause; nothing pressed while the HUD is hidden, or when the player paused or asked to. The recording
// replays in the simulator to the same end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/focus_pause.h"
#include "app/options_panel.h"
#include "app/shell.h"
#include "headless/driver.h"
#include "platform/platform.h"
#include "record/game_state.h"
#include "record/recorder.h"
#include "record/state_writer.h"
#include "support/programs.h"
#include "support/text_files.h"

namespace {

using namespace game;

class Idle : public headless::PeriodHooks {
public:
    void BeforePeriod(long) override {}
    bool AfterPeriod(long, LoopStep) override { return true; }
};

std::string HashIn(const std::string& json) {
    const size_t at = json.find("\"hash\": \"");
    return at == std::string::npos ? "" : json.substr(at + 9, 16);
}

class FocusPauseGame : public testing::Test {
protected:
    void SetUp() override {
        path_ = testsupport::OwnTempPath("focus-pause.txt");
        headless::StartPlatform();
        std::string error;
        ASSERT_TRUE(recorder_.Open(path_, 3, error)) << error;
        SetRecorder(&recorder_);
        headless::PrepareArena(3);
    }
    void TearDown() override { std::remove(path_.c_str()); }

    // The player's key, or the page's: recorded, then applied, as the page's program does.
    void Press(Key key) {
        for (const bool down : {true, false}) {
            const Event event = KeyEvent(key, down);
            recorder_.OnEvent(event);
            HandleEvent(event);
        }
    }
    void Run(long periods) { headless::RunTimerPeriods(periods, idle_, headless::TrailingInput::Skip); }
    FocusPause::PressKey Presser() {
        return [this](Key key) {
            presses_.push_back(TimerPeriods());
            Press(key);
        };
    }

    std::string path_;
    Recorder recorder_;
    Idle idle_;
    std::vector<int> presses_; // the ticks at which the page pressed P
};

TEST_F(FocusPauseGame, PausesOnlyFromPlayAndResumesOnlyItsOwnPause) {
    FocusPause pause;
    const World& world = GameWorld();
    Run(50);
    // Playing with the HUD shown: the page's P, the pause at the next tick, the panel, and the game again
    // once the player leaves the panel.
    EXPECT_EQ(pause.OnFocusLost(world, Presser()), "");
    EXPECT_EQ(world.pauseState, 1);
    pause.Follow(world, Presser());
    EXPECT_FALSE(OptionsPanelOpen()) << "the panel waits for the pause";
    Run(1);
    EXPECT_EQ(world.pauseState, 2);
    pause.Follow(world, Presser());
    EXPECT_TRUE(OptionsPanelOpen());
    Run(3);
    pause.Follow(world, Presser());
    EXPECT_EQ(world.pauseState, 2) << "paused while the panel is open";
    CloseOptionsPanel();
    pause.Follow(world, Presser());
    EXPECT_EQ(world.pauseState, 0);
    EXPECT_EQ(presses_, (std::vector<int>{50, 54}));

    // The HUD hidden: the rules cannot pause, nothing is pressed, and the page is told.
    Run(46);
    Press(Key::Space);
    EXPECT_EQ(pause.OnFocusLost(world, Presser()), "the game cannot pause while the HUD is hidden (Space shows it)");
    pause.Follow(world, Presser());
    Run(2);
    EXPECT_EQ(world.pauseState, 0);
    Press(Key::Space);

    // The player's own pause, and a pause the player has asked for: no P of the page's (it would end or
    // cancel them); the panel opens once paused and leaving it does not end the player's pause.
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked for" : "paused");
        Run(48);
        Press(Key::P);
        if (!asked) Run(1);
        EXPECT_EQ(pause.OnFocusLost(world, Presser()), "");
        if (asked) Run(1);
        EXPECT_EQ(world.pauseState, 2);
        pause.Follow(world, Presser());
        EXPECT_TRUE(OptionsPanelOpen());
        CloseOptionsPanel();
        pause.Follow(world, Presser());
        EXPECT_EQ(world.pauseState, 2);
        Press(Key::P);
    }
    EXPECT_EQ(presses_, (std::vector<int>{50, 54})) << "only the first pause was the page's";

    // The player ended the page's pause with P before the panel opened: the page presses nothing more.
    Run(10);
    pause.OnFocusLost(world, Presser());
    Press(Key::P);
    Run(2);
    pause.Follow(world, Presser());
    EXPECT_FALSE(OptionsPanelOpen());
    EXPECT_EQ(world.pauseState, 0);
    EXPECT_FALSE(pause.panelWanted());

    Run(20);
    SetRecorder(nullptr);
    const std::uint64_t end = GameStateHash(GameWorld());
    recorder_.RecordEnd(TimerPeriods(), end);
    recorder_.Close();
    headless::FinishGame({});
    const std::string text = testsupport::ReadFile(path_);
    EXPECT_NE(text.find("@50 key P down\n@50 key P up\n"), std::string::npos);
    EXPECT_NE(text.find("@54 key P down\n@54 key P up\n"), std::string::npos);
    const testsupport::ProgramResult run = testsupport::RunProgram(SIM_PATH, "--script " + path_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(HashIn(run.out), HashToText(end));
}

} // namespace
