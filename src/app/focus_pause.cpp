// The pause the page asks for, in the game's own pause rules (world/events.cpp and world/tick.cpp): P asks
// for a pause from play (state 0 to 1), the next tick with the HUD shown completes it (2), and P in either
// paused state ends or cancels it.
#include "app/focus_pause.h"

#include "app/options_panel.h"
#include "app/shell.h"

namespace game {

namespace {
constexpr int kPlaying = 0, kAsked = 1, kPaused = 2;
}

std::string FocusPause::OnFocusLost(const World& world, const PressKey& press) {
    if (world.pauseState == kPlaying && !world.showHud) return "the game cannot pause while the HUD is hidden (Space shows it)";
    if (world.pauseState == kPlaying) {
        press(Key::P);
        pausedByPage_ = true;
    }
    panelWanted_ = true;
    return "";
}

void FocusPause::Follow(const World& world, const PressKey& press) {
    if (panelWanted_ && world.pauseState == kPaused) {
        panelWanted_ = false;
        panelByPage_ = true;
        OpenOptionsPanel();
        ShowLastPictureAgain();
    }
    if (world.pauseState != kPaused) {
        // The player's own P ended the pause or the request: nothing of the page's is left to do.
        panelWanted_ = panelWanted_ && world.pauseState == kAsked;
        pausedByPage_ = pausedByPage_ && world.pauseState == kAsked;
        panelByPage_ = panelByPage_ && OptionsPanelOpen();
    }
    if (panelByPage_ && !OptionsPanelOpen()) {
        panelByPage_ = false;
        if (pausedByPage_ && world.pauseState == kPaused) press(Key::P);
        pausedByPage_ = false;
    }
}

} // namespace game
