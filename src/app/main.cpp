// Process entry: reads the options and the settings, runs the game and turns its result into the platform's
// exit status.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/figures.h"
#include "app/game_state.h"
#include "app/options.h"
#include "app/recorder.h"
#include "app/whole_file.h"
#include "app/screenshot.h"
#include "app/settings.h"
#include "app/shell.h"
#include "platform/data_folder.h"
#include "sound/sound.h"


namespace {

// Names the data folder, overriding the installed one beside the program.
constexpr char kDataVariable[] = "ARENA_DATA";

bool WriteStateFile(const std::string& path, const game::RunFigures& figures, double seconds, std::string& error) {
    const std::string json =
        game::GameStateJson(game::RandomStartCountInUse(), game::TimerPeriods(), figures.Json(seconds)) + "\n";
    return game::WriteFileWhole(path, json, error);
}

// --help and --version answer without starting the game: true when one of them was given.
bool AnsweredAtOnce(const game::GameOptions& options, const std::string& program) {
    if (options.help) std::fputs(game::GameUsage(program).c_str(), stdout);
    else if (options.version) std::printf("%s\n", game::GameVersion(program).c_str());
    return options.help || options.version;
}

// The settings file, written with the defaults on the first run; every fault is one line and the game goes
// on. The command line's options then override what the file says.
game::GameSettings LoadSettings(const game::GameOptions& options) {
    std::vector<std::string> faults;
    game::GameSettings settings = game::LoadSettings(options.settingsFile, faults);
    for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
    game::ApplyGameOptions(options, settings);
    return settings;
}

// What the settings change: the display, the mouse, the volume and the screenshots' folder.
void ApplySettings(const game::GameSettings& settings) {
    game::SetDisplaySettings(settings.display);
    game::SetMouseSensitivity(settings.sensitivity);
    game::SetInvertMouse(settings.invertMouse);
    game::SetSoundVolume(settings.volume);
    // Relative to where the game was started, like the other files it is given.
    game::SetScreenshotFolder(game::AbsolutePath(settings.screenshots));
}

// The data folder, the settings and the recording; the exit status on a fault, else 0.
int PrepareRun(game::GameOptions& options, const std::string& program, game::Recorder& recorder) {
    std::string error;
    // Files named on the command line are where the user meant them, wherever the data is.
    options.record = game::AbsolutePath(options.record);
    options.state = game::AbsolutePath(options.state);
    const game::GameSettings settings = LoadSettings(options);
    ApplySettings(settings);
    // GAME_DATA_BESIDE_PROGRAM: the installed data folder seen from the installed program's folder.
    const std::string data = game::FindDataFolder(std::getenv(kDataVariable), game::ProgramFile(),
                                                  GAME_DATA_BESIDE_PROGRAM);
    if (!game::EnterDataFolder(data, error)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 1;
    }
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
    game::Recorder recorder;
    if (const int status = PrepareRun(options, program, recorder)) return status;
    game::RunFigures figures;
    if (!options.state.empty()) game::SetRunFigures(&figures);

    // WinMain returns 1 after a normal quit and 0 when the window could not be made.
    const auto begin = std::chrono::steady_clock::now();
    const int result = game::WinMain(nullptr, nullptr, "", 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // The end line holds the hash of the state the state file holds, so a replay can check its end.
    if (result == 1) {
        recorder.RecordEnd(game::TimerPeriods(),
                           game::GameStateHash(game::RandomStartCountInUse(), game::TimerPeriods()));
    }
    recorder.Close();
    game::CloseMainWindow();
    std::string stateError;
    if (result == 1 && !options.state.empty() && !WriteStateFile(options.state, figures, seconds, stateError)) {
        std::fprintf(stderr, "%s: cannot write the state %s: %s\n", program.c_str(), options.state.c_str(),
                     stateError.c_str());
    }
    // Closed by an interrupt or terminate signal: now that the desktop is restored, end by that signal.
    if (const int sig = game::PlatformPendingSignal()) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    return (result == 1 && !game::StartupFailed()) ? 0 : 1;
}
