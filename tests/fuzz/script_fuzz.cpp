// Fuzz target: a recording as the game meets one, a file read through the same reader, then what it parses
// played for a bounded number of ticks in the headless game, so hostile values reach the game too. Each
// input plays in a fresh arena: nothing of one input's game reaches the next.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "record/script.h"
#include "app/posted_input.h"
#include "app/shell.h"
#include "fuzz_target.h"
#include "headless/driver.h"
#include "headless/script_feed.h"
#include "input/input.h"
#include "platform/platform.h"
#include "player/player.h"

namespace {

// Enough ticks for every command to act and the world to answer it, few enough to fuzz quickly.
constexpr long kTicksPlayed = 60;

std::string recordingPath;

class FeedHooks : public headless::PeriodHooks {
public:
    explicit FeedHooks(headless::ScriptFeed& feed) : feed_(feed) {}
    void BeforePeriod(long period) override { feed_.Feed(period); }
    bool AfterPeriod(long, game::LoopStep) override { return true; }

private:
    headless::ScriptFeed& feed_;
};

void CheckParsed(const game::Script& script) {
    int tick = 0;
    for (const game::ScriptLine& line : script.lines) {
        fuzz::Check(line.tick >= tick, "ticks never go backwards");
        fuzz::Check(line.tick <= script.endTick, "the end tick is the last");
        fuzz::Check(line.tick <= game::kMaxScriptTick, "no tick beyond ten days of play");
        tick = line.tick;
        for (double value : line.values) fuzz::Check(std::isfinite(value), "every number finite");
        if (line.command == game::ScriptCommand::Key) {
            fuzz::Check(game::KeyByName(game::KeyName(line.key)) == line.key, "key names go both ways");
        }
        if (line.command == game::ScriptCommand::Ammo) {
            fuzz::Check(line.values[0] >= 0 && line.values[0] <= 3, "ammunition of one of the four weapons");
        }
        if (line.command == game::ScriptCommand::Check || line.command == game::ScriptCommand::End) {
            fuzz::Check(line.values[0] == line.tick, "a check point runs the game up to its own tick");
        }
        if (line.command == game::ScriptCommand::End) {
            fuzz::Check(script.endLine == line.line && script.endTick == line.tick, "the end is the script's end");
        }
        if (script.endLine != 0 && line.line > script.endLine) {
            fuzz::Check(line.command == game::ScriptCommand::Mark, "only the closing mark follows the end");
        }
        if (line.command == game::ScriptCommand::Collect) {
            fuzz::Check(line.values[0] >= 0 && line.values[0] <= 5, "one of the six pickup kinds");
        }
    }
}

// The script without its Escape presses: quitting ends the one game this process plays.
game::Script WithoutQuitting(const game::Script& script) {
    game::Script kept = script;
    kept.lines.clear();
    for (const game::ScriptLine& line : script.lines) {
        if (!(line.command == game::ScriptCommand::Key && line.key == game::Key::Escape)) kept.lines.push_back(line);
    }
    return kept;
}

// What the game's restart keeps for the player's sake and a new game starts without: the keys held, the
// HUD and pointer toggles, pointer motion not yet taken, the mouse settings a script may change.
void ReleaseTheControls() {
    game::WorldKeys().ReleaseAll();
    int dx = 0, dy = 0;
    game::TakeTickMotion(dx, dy);
    game::GameWorld().showHud = 1;
    game::GameWorld().showPointer = 0;
    game::tickDue = false;
    game::SetMouseSensitivity(game::kDefaultMouseSensitivity);
    game::SetInvertMouse(false);
}

// The arena of the start count, built by the game's own restart (R while the player is dead): the world,
// the actors, the effects and the missiles cleared, the sounds stopped, the generator rewound, and the
// arena built as the start-up builds it. The sound device, the sound bank and the shared meshes stay.
void StartFreshArena(unsigned startCount) {
    ReleaseTheControls();
    game::WorldPlayer().health = 0;
    game::SetNextArenaCount(startCount);
    game::HandleEvent(game::KeyEvent(game::Key::R, true));
    game::HandleEvent(game::KeyEvent(game::Key::R, false));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    recordingPath = fuzz::MakeInputFile("fuzz_recording");
    headless::StartPlatform();
    // The start-up once: the sound device and bank, and the meshes every arena shares.
    headless::PrepareArena(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInputFile(recordingPath, data, size);
    game::Script script;
    std::string error;
    if (!game::LoadScript(recordingPath, script, error)) {
        fuzz::Check(error.rfind(recordingPath + ":", 0) == 0, "an error names the file and its line");
        fuzz::Check(error.size() < 200, "an error quotes only a few characters");
        return 0;
    }
    CheckParsed(script);
    const game::Script played = WithoutQuitting(script);
    // The recording's own rules, as the game's replay plays it: its math builds the arena too.
    game::GameWorld().rules = played.rules;
    StartFreshArena(played.hasStart ? played.start : 0);
    headless::ScriptFeed feed(played);
    FeedHooks hooks(feed);
    const long ticks = std::min<long>(played.endTick + 1L, kTicksPlayed);
    const headless::RunEnd end = headless::RunTimerPeriods(ticks, hooks, headless::TrailingInput::Skip);
    fuzz::Check(!end.quit, "the game plays on without its quit key");
    return 0;
}
