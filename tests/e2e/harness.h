// End-to-end harness: runs the real game under the test X server and drives it as a player would.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace e2e {

// A screenshot of the whole X screen.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    bool ok() const { return width > 0 && height > 0; }
    void pixel(int x, int y, int& r, int& g, int& b) const;
    // Fraction of pixels within `tolerance` of the colour, per channel.
    double fractionNear(int r, int g, int b, int tolerance) const;
    // How many distinct colours appear in a coarse grid sample.
    int distinctColours(int step = 16) const;
    // Mean absolute difference per channel against another image of the same size.
    double meanDifference(const Image& other) const;
};

// Runs a command line through the shell, under a timeout, and returns what it printed on stdout.
std::string Run(const std::string& command, int* status = nullptr);

// One number xwininfo reports for the window (its "Width", "Height", "Absolute upper-left X", ...); -1 when
// it reports no such field.
int WindowField(const std::string& id, const std::string& field);

// Polls the condition until it holds (true) or the time is up (false).
bool WaitFor(double seconds, const std::function<bool()>& condition);

// The arena every end-to-end game plays unless its test passes its own --start.
constexpr unsigned kDefaultStart = 1;

// The size of the X screen as the X server reports it ("1280x1024").
std::string ScreenDimensions();

Image Screenshot(const std::string& savePath = "");

// Ids of the top-level windows whose title is exactly `title`.
std::vector<std::string> FindWindows(const std::string& title);
// The same, among the windows of one process only.
std::vector<std::string> FindWindowsOf(int pid, const std::string& title);

// Where the test writes its files (screenshots, logs, audio captures).
std::string ArtifactDir();

class Game {
  public:
    // Extra environment for the game, e.g. ALSOFT_DRIVERS; audio goes to the null backend unless
    // told otherwise.
    explicit Game(std::map<std::string, std::string> env = {});
    ~Game();

    // Runs the game from another data folder (default: the build's own).
    void setWorkingDir(const std::string& dir) { workingDir_ = dir; }
    // Command-line options for the game (--start, --record, ...).
    void setArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
    bool start();
    // Waits until this game's own window (found by its process id) exists; its id, or "" after the
    // timeout or when the game ended first.
    std::string waitForWindow(double seconds = 20);
    // Waits until the game has drawn its world (a few ticks after the window).
    void settle(double seconds = 1.5);
    bool running();
    // Waits for the process to end; false on timeout. `status` gets the exit status, or 128 + signal.
    bool waitExit(double seconds, int& status);
    void kill();
    // Sends a signal to the game (SIGTERM, SIGINT, ...).
    void signal(int sig);

    void key(const std::string& keyName);
    void keyDown(const std::string& keyName);
    void keyUp(const std::string& keyName);
    void moveMouseRelative(int dx, int dy);
    void click(int button);
    void buttonDown(int button);
    void buttonUp(int button);
    // Finds a message box by its title and presses Return until it is gone; false if none appeared or it
    // would not go in time.
    bool answerMessageBox(const std::string& title, double seconds);
    std::string errorOutput() const;
    int pid() const { return pid_; }

  private:
    std::map<std::string, std::string> env_;
    pid_t pid_ = -1;
    int exitStatus_ = -1;
    std::string logPath_;
    std::string windowId_;
    std::string workingDir_ = GAME_DATA_DIR;
    std::vector<std::string> arguments_;
};

// A copy of the game's data folder (textures, sounds, icon) among the artifacts, for a test to break a
// file in.
std::string CopyDataFolder(const std::string& name);

// Replays a recording in the simulator: its state, figures aside, must be the one the game wrote to
// statePath. With a dumpPath the simulator also writes its lists there.
void ExpectReplayReaches(const std::string& recording, const std::string& statePath,
                         const std::string& dumpPath = "");

// The 16-bit samples of a RIFF WAVE file (all channels interleaved); empty if it cannot be read.
std::vector<std::int16_t> ReadSamples(const std::string& path);
// The largest absolute sample in [from, to).
int Peak(const std::vector<std::int16_t>& samples, size_t from, size_t to);
// How many times the sound rises above `loud` after a stretch of at least `quietSamples` samples below `quiet`.
int CountOnsets(const std::vector<std::int16_t>& samples, int quiet, int loud, size_t quietSamples);

// An ALSOFT_CONF file that sends the game's mixed sound into `wavPath`.
std::string WriteWaveBackendConfig(const std::string& wavPath);

} // namespace e2e
