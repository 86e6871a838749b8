// Process entry: reads the options and the settings, runs the game and turns its result into the platform's
// exit status.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/figures.h"
#include "record/game_state.h"
#include "app/options.h"
#include "app/options_panel.h"
#include "record/recorded_input.h"
#include "record/recorder.h"
#include "app/replay.h"
#include "record/script.h"
#include "record/whole_file.h"
#include "render/screenshot.h"
#include "app/settings.h"
#include "app/shell.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "sound/sound.h"


namespace {

// Names the data folder, overriding the installed one beside the program.
constexpr char kDataVariable[] = "ARENA_DATA";

bool WriteStateFile(const std::string& path, const game::RunFigures& figures, double seconds, std::string& error) {
    const std::string json =
        game::GameStateJson(game::GameWorld(), figures.Json(seconds)) + "\n";
    return game::WriteFileWhole(path, json, error);
}

// What a lost display leaves behind: the state file, written as a quit writes it, of the world as it stands.
struct StateOnLoss {
    std::string path;
    const game::RunFigures* figures = nullptr;
    game::FileClaim* claim = nullptr;
    std::chrono::steady_clock::time_point begin;
};
StateOnLoss stateOnLoss;

void WriteStateOnDisplayLoss() {
    if (stateOnLoss.path.empty()) return;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - stateOnLoss.begin).count();
    std::string error;
    if (WriteStateFile(stateOnLoss.path, *stateOnLoss.figures, seconds, error))
        stateOnLoss.claim->Written();
    else
        std::fprintf(stderr, "game: cannot write the state %s: %s\n", stateOnLoss.path.c_str(), error.c_str());
}

// --help and --version answer without starting the game: true when one of them was given.
bool AnsweredAtOnce(const game::GameOptions& options, const std::string& program) {
    if (options.help) std::fputs(game::GameUsage(program).c_str(), stdout);
    else if (options.version) std::printf("%s\n", game::GameVersion(program).c_str());
    return options.help || options.version;
}

// The settings file, written with the defaults on the first run; every fault is one line and the game goes
// on. The command line's options then override what the file says.
game::GameSettings LoadSettings(const game::GameOptions& options, const std::string& program) {
    std::vector<std::string> faults;
    game::GameSettings settings = game::LoadSettings(options.settingsFile, faults);
    for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
    game::ApplyGameOptions(options, settings);
    const std::string capped = game::CapWindowSize(settings.display);
    if (!capped.empty()) std::fprintf(stderr, "%s: %s\n", program.c_str(), capped.c_str());
    return settings;
}

// What the settings change: the display, the frames' pacing, the mouse, the volume, the controls' keys and
// the screenshots' folder.
void ApplySettings(const game::GameSettings& settings) {
    game::SetDisplaySettings(settings.display);
    game::SetFramePacing(settings.frames);
    game::SetMouseSensitivity(settings.sensitivity);
    game::SetInvertMouse(settings.invertMouse);
    game::SetSoundVolume(settings.volume);
    game::PlatformSetBindings(settings.bindings);
    game::PlatformSetPadLookSpeed(settings.padLookSpeed);
    // Relative to where the game was started, like the other files it is given. With HOME set, only the
    // settings' own empty line leaves the game without a folder.
    const char* home = std::getenv("HOME");
    game::SetScreenshotFolder(game::AbsolutePath(settings.screenshots),
                              home && *home ? "the settings' screenshots line is empty; give --screenshots DIR"
                                            : "HOME is not set; give --screenshots DIR");
}

// The folder of the demos shipped with the game, inside the data folder.
constexpr char kDemoFolder[] = "demos";

// A name with nothing that could lead out of the demos' folder.
bool IsDemoName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    }
    return true;
}

// The shipped demos' names, for the message when a name finds none.
std::string DemoNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kDemoFolder, error)) {
        if (entry.path().extension() == ".txt" && names.size() < 32) names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list.empty() ? "none" : list;
}

// A recording to watch or time: where it was found, what it holds, and its playback.
struct ReplayRun {
    std::string file; // as messages name it: the path given, or the shipped demo's
    game::Script script;
    std::unique_ptr<game::Replay> replay;
};

// What --replay or --timedemo names: the file of that name where the game was started (`given`, made
// absolute then), else a shipped demo of that name in the data folder, which is the working folder now.
bool FindRecording(const std::string& name, const std::string& given, std::string& path, std::string& error) {
    std::error_code missing;
    if (std::filesystem::exists(std::filesystem::symlink_status(given, missing))) {
        path = given;
        return true;
    }
    if (IsDemoName(name)) {
        path = game::AbsolutePath(std::string(kDemoFolder) + "/" + name + ".txt");
        if (std::filesystem::exists(path, missing)) return true;
    }
    error = "no recording '" + name.substr(0, 40) + "' here and no shipped demo of that name (the demos: " +
            DemoNames() + ")";
    return false;
}

// Reads the recording to replay and makes the game play it: its arena, its input and its settings.
// The exit status on a fault (2), else 0.
int PrepareReplay(const game::GameOptions& options, const std::string& given, const std::string& program,
                  ReplayRun& run) {
    std::string path, error;
    const bool found = FindRecording(options.replay, given, path, error);
    run.file = path == given ? options.replay : path;
    if (!found || !game::LoadScript(path, run.script, error) ||
        !(error = game::FirstSetUpLine(run.script, run.file)).empty()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 2;
    }
    run.replay = game::PrepareToWatch(run.script,
                                      options.timedemo ? game::ReplaySpeed::AsFastAsDrawn : game::ReplaySpeed::RealTime,
                                      options.startGiven ? static_cast<long>(options.start) : -1);
    return 0;
}

// The end of a replay on standard output (a timedemo's figures first); its exit status.
int ReportReplay(const ReplayRun& run, bool timed) {
    const game::Replay& replay = *run.replay;
    const game::Script& script = run.script;
    if (replay.end() == game::ReplayEnd::Finished && replay.checks().EndsEarly()) {
        std::fprintf(stderr, "%s\n", game::EndsEarlyMessage(run.file, script).c_str());
    }
    if (timed) std::printf("%s\n", game::TimedemoLine(replay).c_str());
    std::printf("%s\n", game::ReplayVerdict(replay, run.file).c_str());
    std::fflush(stdout);
    return game::ReplayExitStatus(replay);
}

// The data folder, the settings and the recording; the exit status on a fault, else 0.
int PrepareRun(game::GameOptions& options, const std::string& program, game::Recorder& recorder,
               game::FileClaim& stateClaim, ReplayRun& replay) {
    std::string error;
    // Files named on the command line are where the user meant them, wherever the data is.
    options.record = game::AbsolutePath(options.record);
    options.state = game::AbsolutePath(options.state);
    // The state is written at the end: a path it cannot go to, or another game's, is refused now.
    if (!options.state.empty() && !stateClaim.Claim(options.state, "state", error)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 2;
    }
    const std::string recording = game::AbsolutePath(options.replay);
    const game::GameSettings settings = LoadSettings(options, program);
    ApplySettings(settings);
    // The options panel writes its changes to the file the settings came from.
    const std::string settingsFile = options.settingsFile.empty() ? game::DefaultSettingsPath() : options.settingsFile;
    game::SetOptionsSettings(settings, settingsFile.empty() ? "" : game::AbsolutePath(settingsFile));
    // GAME_DATA_BESIDE_PROGRAM: the installed data folder seen from the installed program's folder.
    const std::string data = game::FindDataFolder(std::getenv(kDataVariable), game::ProgramFile(),
                                                  GAME_DATA_BESIDE_PROGRAM);
    if (!game::EnterDataFolder(data, error)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 1;
    }
    if (!options.replay.empty()) return PrepareReplay(options, recording, program, replay);
    // The clock's start count is only known once the game starts, so the recording opens with it.
    if (options.startGiven) game::SetRandomStartCount(options.start);
    if (options.record.empty()) return 0;
    game::SetRandomStartCount(options.startGiven ? options.start : game::ClockStartCount());
    if (!recorder.Open(options.record, game::RandomStartCountInUse(), error)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 2;
    }
    // The replay must turn as this game does.
    if (settings.sensitivity != game::kDefaultMouseSensitivity) {
        recorder.RecordSensitivity(settings.sensitivity);
    }
    if (settings.invertMouse) recorder.RecordInvertMouse();
    game::SetRecorder(&recorder);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    game::GameOptions options;
    std::string error;
    if (!game::ParseGameOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const std::string program = game::ProgramName(argv[0]);
    if (AnsweredAtOnce(options, program)) return 0;
    // The one world this program plays, for as long as it runs.
    const auto world = std::make_unique<game::World>();
    game::SetGameWorld(world.get());
    game::Recorder recorder;
    game::FileClaim stateClaim;
    ReplayRun replay;
    if (const int status = PrepareRun(options, program, recorder, stateClaim, replay)) return status;
    game::RunFigures figures;
    if (!options.state.empty()) game::SetRunFigures(&figures);

    // RunGame is false when the window could not be made.
    const auto begin = std::chrono::steady_clock::now();
    if (!options.state.empty()) {
        stateOnLoss = {options.state, &figures, &stateClaim, begin};
        game::PlatformSetDisplayLostHandler(WriteStateOnDisplayLoss);
    }
    const bool ran = game::RunGame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // The end line holds the hash of the state the state file holds, so a replay can check its end.
    if (ran) {
        recorder.RecordEnd(game::TimerPeriods(),
                           game::GameStateHash(game::GameWorld()));
    }
    recorder.Close();
    // The screenshots still being written are the player's too.
    game::FinishScreenshots();
    game::CloseMainWindow();
    const bool played = ran && !game::StartupFailed();
    int status = played ? 0 : 1;
    if (played && replay.replay) status = ReportReplay(replay, options.timedemo);
    // The game was played, but its recording holds less: a failure the exit status tells.
    if (recorder.Stopped()) {
        figures.SetRecordingStopped(recorder.StoppedAtTick(), recorder.StopReason());
        if (status == 0) status = 2;
    }
    std::string stateError;
    if (ran && !options.state.empty()) {
        if (WriteStateFile(options.state, figures, seconds, stateError)) {
            stateClaim.Written();
        } else {
            std::fprintf(stderr, "%s: cannot write the state %s: %s\n", program.c_str(), options.state.c_str(),
                         stateError.c_str());
            // The game was played, but what was asked of it is lost: a failure, not a normal quit.
            if (status == 0) status = 2;
        }
    }
    // Closed by a signal: now that the desktop is restored, end by that signal.
    if (const int sig = game::PlatformPendingSignal()) game::PlatformEndBySignal(sig);
    return status;
}
