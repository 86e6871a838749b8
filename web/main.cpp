// The web page's program: makes the data folder in the page's memory with the asset generator, then plays
// the game in the page's canvas, one frame each animation frame, records every game as the desktop does,
// and watches recordings. The page's script calls the arena_* functions (page.js); what the program has to
// tell the page goes to the page's Module.arena* functions.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/focus_pause.h"
#include "app/options_panel.h"
#include "app/posted_input.h"
#include "app/replay.h"
#include "app/settings.h"
#include "app/shell.h"
#include "app/stored_settings.h"
#include "assetgen/data_folder.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "platform/platform_web.h"
#include "record/check_points.h"
#include "record/game_state.h"
#include "record/recorded_input.h"
#include "record/recorder.h"
#include "record/script.h"
#include "record/state_writer.h"
#include "render/screenshot.h"
#include "sound/sound.h"
#include "world/world.h"

// What the program tells the page: a message for its message area, a watch's end, the game's end.
EM_JS(void, TellPageMessage, (const char* caption, const char* text, int isError), {
    if (Module.arenaShowMessage) Module.arenaShowMessage(UTF8ToString(caption), UTF8ToString(text), !!isError);
});
EM_JS(void, TellPageWatchEnded, (const char* json), {
    if (Module.arenaWatchEnded) Module.arenaWatchEnded(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, TellPageGameEnded, (), {
    if (Module.arenaGameEnded) Module.arenaGameEnded();
});

namespace {

using namespace game;

// The page's memory file system: the generated data, the settings' copy, the recording.
constexpr char kDataFolder[] = "/data";
constexpr char kSettingsFile[] = "/settings/settings.ini";
constexpr char kRecordingFile[] = "/recordings/game.txt";
constexpr char kScreenshotFolder[] = "/screenshots";
// The browser's storage: the settings file's text.
constexpr char kSettingsKey[] = "arena.settings";

// Where the page is: making its data, ready for the player's click, playing, watching, or after either.
enum class Phase { Data, Ready, Playing, Watching, Ended };
Phase phase = Phase::Data;

std::unique_ptr<World> world;
Recorder recorder;
std::string lastRecording; // the recording of the game that ended
bool storageTold = false;  // the storage's refusal is said once

// The page's own pause when it loses the focus, and its options panel.
FocusPause focusPause;

// A recording being watched, what it was called, and how fast.
struct Watch {
    std::string name;
    Script script;
    std::unique_ptr<Replay> replay;
};
std::unique_ptr<Watch> watch;

std::string resultText; // the text the last arena_* call that returns text returned

void ShowMessage(const std::string& caption, const std::string& text, bool isError) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    TellPageMessage(caption.c_str(), text.c_str(), isError ? 1 : 0);
}

SettingsStore BrowserStore() {
    return {[](std::string& text, std::string& error) { return PlatformLoadStoredText(kSettingsKey, text, error); },
            [](const std::string& text, std::string& error) { return PlatformStoreText(kSettingsKey, text, error); }};
}

void TellStorageOnce(const std::string& what) {
    if (storageTold) return;
    storageTold = true;
    ShowMessage("Settings", what, false);
}

// The settings from the browser's storage, read and written by the settings file's own code on a copy in the
// memory file system; the window's lines mean nothing in a page and are left out of the options panel.
GameSettings LoadPageSettings() {
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(kSettingsFile).parent_path(), made);
    GameSettings settings;
    std::vector<std::string> faults;
    std::string error;
    const bool kept = LoadStoredSettings(BrowserStore(), kSettingsFile, settings, faults, error);
    for (const std::string& fault : faults) ShowMessage("Settings", fault, false);
    if (!kept) TellStorageOnce(error + ": the game plays with the default settings and keeps none of its changes");
    // The canvas is the window: the page lays it out, and its animation frames pace the drawing.
    settings.display.display = DisplayChoice::Desktop;
    settings.frames.vsync = true;
    SetDisplaySettings(settings.display);
    SetFramePacing(settings.frames);
    SetMouseSensitivity(settings.sensitivity);
    SetInvertMouse(settings.invertMouse);
    SetSoundVolume(settings.volume);
    PlatformSetBindings(settings.bindings);
    PlatformSetPadLookSpeed(settings.padLookSpeed);
    // Each screenshot is offered as a download by the platform; the folder is the page's memory.
    std::filesystem::create_directories(kScreenshotFolder, made);
    SetScreenshotFolder(kScreenshotFolder);
    LeaveOutWindowLines();
    SetOptionsSettings(settings, kept ? kSettingsFile : "");
    SetOptionsSettingsWriter([](const std::string& path, const std::vector<SettingChange>& changes,
                                std::string& fault, std::string& note) {
        const bool written = WriteStoredSettingChanges(BrowserStore(), path, changes, fault, note);
        if (!written) TellStorageOnce("the change is not kept: " + fault);
        return written;
    });
    return settings;
}

// A key pressed and let go as the player would, recorded and applied: the page's own pause and screenshot.
void PressRecordedKey(Key key) {
    for (const bool down : {true, false}) {
        const Event event = KeyEvent(key, down);
        recorder.OnEvent(event);
        HandleEvent(event);
    }
}

// The page lost the focus: a running game pauses and its options panel opens.
void OnFocusLost() {
    if (phase != Phase::Playing) return;
    const std::string refused = focusPause.OnFocusLost(GameWorld(), PressRecordedKey);
    if (!refused.empty()) ShowMessage("Pause", refused, false);
}

// The game's end (its quit, or a watch that ends it): the recording closed with its end line and kept.
void EndGame() {
    if (phase != Phase::Playing) return;
    recorder.RecordEnd(TimerPeriods(), GameStateHash(GameWorld()));
    SetRecorder(nullptr);
    recorder.Close();
    lastRecording = recorder.WrittenText();
    phase = Phase::Ended;
    focusPause.Reset();
    if (OptionsPanelOpen()) CloseOptionsPanel();
}

// A watch's result as window.arena.watch's promise gives it; no drift tick below 0.
std::string WatchJson(bool ok, int checkPoints, const std::string& endHash, long driftTick, const std::string& fault) {
    return "{\"ok\":" + std::string(ok ? "true" : "false") + ",\"checkPoints\":" + std::to_string(checkPoints) +
           ",\"endHash\":" + JsonString(endHash) +
           ",\"driftTick\":" + (driftTick >= 0 ? std::to_string(driftTick) : std::string("null")) +
           ",\"fault\":" + JsonString(fault) + "}";
}

std::string WatchResult(const Watch& watched) {
    const Replay& replay = *watched.replay;
    const RecordingChecks& checks = replay.checks();
    const bool differs = replay.end() == ReplayEnd::Differs;
    std::string fault;
    if (differs)
        fault = DifferenceMessage(watched.name, checks.difference());
    else if (replay.end() == ReplayEnd::Finished && checks.EndsEarly())
        fault = EndsEarlyMessage(watched.name, watched.script);
    else if (replay.end() == ReplayEnd::Stopped)
        fault = ReplayVerdict(replay, watched.name);
    return WatchJson(replay.end() == ReplayEnd::Finished, checks.matched(), HashToText(GameStateHash(GameWorld())),
                     differs ? checks.difference().tick : -1, fault);
}

std::string RefusedWatch(const std::string& fault) { return WatchJson(false, 0, "", -1, fault); }

void EndWatch() {
    const std::string result = WatchResult(*watch);
    std::printf("%s\n", ReplayVerdict(*watch->replay, watch->name).c_str());
    std::fflush(stdout);
    SetReplay(nullptr);
    SetWatchMark("");
    phase = Phase::Ended;
    TellPageWatchEnded(result.c_str());
}

// A watch that another one replaces: stopped where it is, its promise told so.
void AbandonWatch() {
    const Replay& replay = *watch->replay;
    const std::string result =
        WatchJson(false, replay.checks().passed(), HashToText(GameStateHash(GameWorld())), -1,
                  watch->name + ":0: stopped at tick " + std::to_string(replay.periodsRun()) + " of " +
                      std::to_string(replay.length()) + " for another recording");
    SetReplay(nullptr);
    SetWatchMark("");
    TakeInputFromProgram(false);
    ShutdownSound();
    phase = Phase::Ended;
    TellPageWatchEnded(result.c_str());
}

// Time for fast periods in one animation frame: the page stays responsive while a recording runs flat out.
constexpr double kFastFrameMs = 12;

bool framesRunning = false; // the animation frames' loop is on

// One animation frame of the game or the watch; the loop stops when neither goes on.
bool AnimationFrame(double now) {
    if (phase == Phase::Playing) {
        if (!RunGameFrame(now)) {
            EndGame();
            TellPageGameEnded();
            return false;
        }
        focusPause.Follow(GameWorld(), PressRecordedKey);
        return true;
    }
    if (phase == Phase::Watching) {
        Replay& replay = *watch->replay;
        bool running = replay.Frame(now);
        // As fast as it can: more periods while this frame has time, each drawn; the last one is shown.
        while (running && replay.asFastAsDrawn() && (PlatformSecondsNow() - now) * 1000 < kFastFrameMs)
            running = replay.Frame(PlatformSecondsNow());
        if (!running) EndWatch();
        return running;
    }
    return false;
}

bool OnAnimationFrame(double now) {
    framesRunning = AnimationFrame(now);
    return framesRunning;
}

// The animation frames' loop, unless it runs already (a watch started during a game takes its frames over).
void RunFrames() {
    if (framesRunning) return;
    framesRunning = true;
    PlatformRunAnimationFrames(OnAnimationFrame);
}

// The page's memory as the game's working folder, and what the page asks of the game's shutdown and focus.
bool EnterPage(std::string& error) {
    if (!EnterDataFolder(kDataFolder, error)) return false;
    KeepWindowAfterShutdown(true);
    SetFocusLostReaction(OnFocusLost);
    return true;
}

// A fresh world for the next game or watch in the same window: the last one's sound has gone with it.
void FreshWorld() {
    world = std::make_unique<World>();
    SetGameWorld(world.get());
}

// The window, the first time; afterwards the world is prepared again in it.
bool PrepareInWindow(bool firstTime) {
    if (firstTime) return OpenGame();
    // What the last game or watch left waiting (its quit) is not the next one's.
    Event left;
    while (NextGameEvent(left)) {
    }
    SetArenasFromClock(CurrentReplay() == nullptr);
    PrepareGame();
    return true;
}

} // namespace

extern "C" {

// The data folder, file by file (0 to arena_data_files() - 1), so that the page shows its progress between.
EMSCRIPTEN_KEEPALIVE int arena_data_files() { return assetgen::DataFolderFiles(); }
EMSCRIPTEN_KEEPALIVE int arena_make_data(int index) {
    bool ok = assetgen::WriteDataFile(kDataFolder, index);
    if (index == assetgen::DataFolderFiles() - 1 && phase == Phase::Data) {
        // The data folder is the program's working folder from now on, as the desktop game's is: the
        // simulation of window.arena.simulate reads its textures there too.
        std::string error;
        if (!EnterDataFolder(kDataFolder, error)) {
            ShowMessage("Error", error, true);
            ok = false;
        }
        phase = Phase::Ready;
    }
    return ok ? 1 : 0;
}

// The player's click: the game opens in the canvas with the arena of `start` (below 0: the clock's count),
// recorded from its first tick. False when it could not start (its message shown).
EMSCRIPTEN_KEEPALIVE int arena_start(int start) {
    if (phase != Phase::Ready && phase != Phase::Ended) return 0;
    const bool firstTime = MainWindow() == nullptr;
    std::string error;
    if (firstTime && !EnterPage(error)) {
        ShowMessage("Error", error, true);
        return 0;
    }
    FreshWorld();
    // Read afresh: another tab, or this page's last game, may have changed them.
    const GameSettings settings = LoadPageSettings();
    const unsigned count = start >= 0 ? static_cast<unsigned>(start) : ClockStartCount();
    SetRandomStartCount(count);
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(kRecordingFile).parent_path(), made);
    recorder.KeepWholeText(world.get());
    if (!recorder.Open(kRecordingFile, count, error)) {
        ShowMessage("Error", error, true);
        return 0;
    }
    if (settings.sensitivity != kDefaultMouseSensitivity) recorder.RecordSensitivity(settings.sensitivity);
    if (settings.invertMouse) recorder.RecordInvertMouse();
    SetRecorder(&recorder);
    if (!PrepareInWindow(firstTime)) {
        SetRecorder(nullptr);
        recorder.Close();
        return 0;
    }
    phase = Phase::Playing;
    RunFrames();
    return 1;
}

// Timer periods so far, paused ones included: the recording's tick.
EMSCRIPTEN_KEEPALIVE int arena_tick() { return world ? TimerPeriods() : 0; }

// The state's hash as the simulator prints it.
EMSCRIPTEN_KEEPALIVE const char* arena_state_hash() {
    resultText = world ? HashToText(GameStateHash(GameWorld())) : "";
    return resultText.c_str();
}

// The recording so far, closed at the current tick as "Save recording" writes it; the last game's once it
// has ended.
EMSCRIPTEN_KEEPALIVE const char* arena_recording() {
    resultText = phase == Phase::Playing ? recorder.ClosedText(GameWorld()) : lastRecording;
    return resultText.c_str();
}

// "Save recording": the same text as a download.
EMSCRIPTEN_KEEPALIVE int arena_save_recording() {
    const std::string text = phase == Phase::Playing ? recorder.ClosedText(GameWorld()) : lastRecording;
    if (text.empty()) return 0;
    const std::string name = "arena-" + std::to_string(world ? GameWorld().startCount : 0) + "-" +
                             std::to_string(arena_tick()) + ".txt";
    PlatformOfferDownload(name, "text/plain", text);
    return 1;
}

// The screenshot button: F12, as the keyboard's, recorded as any key.
EMSCRIPTEN_KEEPALIVE int arena_screenshot() {
    if (phase != Phase::Playing) return 0;
    PressRecordedKey(Key::F12);
    return 1;
}

// Watches the recording `text` (named `name` in its messages): the game in progress ends, its recording
// kept; `fast` plays it as fast as it can, else at the recorded speed. Empty when the watch started (its
// end reaches Module.arenaWatchEnded), else the result of a refused one as JSON.
EMSCRIPTEN_KEEPALIVE const char* arena_watch(const char* text, const char* name, int fast) {
    resultText.clear();
    if (phase == Phase::Data) {
        resultText = RefusedWatch(std::string(name) + ":0: the page is not ready to watch a recording yet");
        return resultText.c_str();
    }
    auto next = std::make_unique<Watch>();
    next->name = name;
    std::string error;
    if (!ParseScript(text, next->name, next->script, error) ||
        !(error = FirstSetUpLine(next->script, next->name)).empty()) {
        resultText = RefusedWatch(error);
        return resultText.c_str();
    }
    if (next->script.rules == RulesVersion::LibraryMath) {
        resultText = RefusedWatch(next->name +
                                  ":1: this recording has no version line: its game used the C library's math, "
                                  "which differs in a browser; watch it on the desktop (game --replay)");
        return resultText.c_str();
    }
    const bool firstTime = MainWindow() == nullptr;
    if (phase == Phase::Playing) {
        EndGame();
        ShutdownSound();
    }
    if (phase == Phase::Watching) AbandonWatch();
    if (firstTime) {
        LoadPageSettings();
        if (!EnterPage(error)) {
            resultText = RefusedWatch(error);
            return resultText.c_str();
        }
    }
    watch = std::move(next);
    FreshWorld();
    watch->replay = PrepareToWatch(watch->script, fast ? ReplaySpeed::AsFastAsDrawn : ReplaySpeed::RealTime);
    if (!PrepareInWindow(firstTime)) {
        SetReplay(nullptr);
        resultText = RefusedWatch(watch->name + ":0: the game could not open in the page");
        return resultText.c_str();
    }
    phase = Phase::Watching;
    watch->replay->Start(MainWindow());
    RunFrames();
    return resultText.c_str();
}

// Whether a game is being played (1), a recording watched (2), or neither (0).
EMSCRIPTEN_KEEPALIVE int arena_phase() {
    return phase == Phase::Playing ? 1 : phase == Phase::Watching ? 2 : 0;
}

} // extern "C"

int main() {
    // The page's script drives everything from here on; the runtime stays for its calls.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // F12 is the browser's (its developer tools): the page's screenshot is its button, unless the player
    // binds a key to it.
    KeepInputsFromDefaults({BoundInput::OfKey(Key::F12)});
    return 0;
}
