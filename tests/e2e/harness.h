// End-to-end harness: runs the real game under the test X server and drives it as a player would.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace e2e {

// How long a test waits for the game to do what it must (open its window, record an input, pause, quit)
// before it calls the game stuck. A slow or loaded machine only makes the waits longer: no verdict rests
// on how much the game did within some stretch of time.
constexpr double kPatience = 60;

// A screenshot of the whole X screen, or a picture the simulator drew.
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
    // Fraction of pixels where some channel differs from the other image by more than `tolerance`.
    double fractionDiffering(const Image& other, int tolerance) const;
    // The same picture but for rounding: the X server and the offscreen context may round a blended
    // pixel one level apart here and there, while a frame of another tick differs far more widely.
    bool sameFrameAs(const Image& other) const;
};

// A binary PPM picture (as the simulator writes them); not ok() when it cannot be read.
Image ReadPicture(const std::string& path);

// Runs a command line through the shell, under a timeout, and returns what it printed on stdout.
std::string Run(const std::string& command, int* status = nullptr, int timeoutSeconds = 60);

// Lets real time pass. Nothing may be judged by what the game did in it: the game runs in real time,
// so a loaded machine plays fewer ticks in the same while.
void Sleep(double seconds);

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

// A steady picture of the screen: screenshots are taken until two in a row are the same (a paused game's
// picture never changes); not ok() when the screen kept changing for kPatience.
Image SteadyScreenshot(const std::string& savePath = "");

// Ids of the top-level windows whose title is exactly `title`.
std::vector<std::string> FindWindows(const std::string& title);
// The same, among the windows of one process only.
std::vector<std::string> FindWindowsOf(int pid, const std::string& title);

// Where the test writes its files (screenshots, logs, audio captures).
std::string ArtifactDir();

// The lines of a text that are not empty, in order.
std::vector<std::string> Lines(const std::string& text);

// The ticks of a recording's lines whose command begins with `command` ("key P down", "mouse", ...), in
// the order written.
std::vector<int> RecordedTicks(const std::string& recordingText, const std::string& command);

class Game {
  public:
    // The picture of a paused game and the tick that drew it.
    struct Paused {
        int tick = -1;
        Image image;
    };

    // Extra environment for the game, e.g. ALSOFT_DRIVERS; audio goes to the null backend unless
    // told otherwise.
    explicit Game(std::map<std::string, std::string> env = {});
    ~Game();

    // Runs the game from another data folder (default: the build's own).
    void setWorkingDir(const std::string& dir) { workingDir_ = dir; }
    // Command-line options for the game (--start, --record, ...). Without its own --record and --state the
    // game writes them into the artifacts folder: every game is recorded, but for a replay (--replay,
    // --timedemo), which plays its recording's arena and input and records nothing.
    void setArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
    bool start();
    // Waits until this game's own window (found by its process id) exists; its id, or "" after the
    // timeout or when the game ended first.
    std::string waitForWindow(double seconds = kPatience);
    bool running();
    // Waits for the process to end; false on timeout. `status` gets the exit status, or 128 + signal.
    bool waitExit(double seconds, int& status);
    void kill();
    // Sends a signal to the game (SIGTERM, SIGINT, ...).
    void signal(int sig);

    // Presses and lets go of the key on the X server's own keyboard (XTEST), in the window that has the
    // keyboard.
    void key(const std::string& keyName);
    // Keys and buttons held down are let go when the game object goes, however the test ends: the X server
    // would otherwise keep them down for the next game.
    void keyDown(const std::string& keyName);
    void keyUp(const std::string& keyName);
    void moveMouseRelative(int dx, int dy);
    void click(int button);
    // The button's press and release as a touchpad's tap sends them, both between the same two ticks of the
    // game: the game is held still (stopped) until both wait in its queue, so no tick can come between them.
    void quickClick(int button);
    void buttonDown(int button);
    void buttonUp(int button);
    // Finds a message box by its title and presses Return until it is gone; false if none appeared or it
    // would not go in time.
    bool answerMessageBox(const std::string& title, double seconds);
    std::string errorOutput() const;
    int pid() const { return pid_; }

    // The recording and the final state this game writes (known once it has started).
    const std::string& recordingPath() const { return recordingPath_; }
    const std::string& statePath() const { return statePath_; }
    // The ticks of the recording's lines that begin with `command`, as far as the game has written it (it
    // flushes the recording after every tick it runs).
    std::vector<int> recorded(const std::string& command) const;
    // Gives the input, then waits until the recording holds one more line that begins with `command`: the
    // game has taken the input and run a tick after it. The tick of that line; -1 if it never came.
    int giveAndWaitForLine(const std::string& command, const std::function<void()>& input);
    // The tick the game has reached: a key the game ignores (F11) is tapped and the tick of its recorded
    // line read back; -1 if it never came. Not while paused: no tick runs to write it.
    int tick();
    // Waits until the game has reached the tick; false when it stopped ticking first.
    bool waitUntilTick(int tick);
    // Waits until the game has run this many more ticks; false when it stopped ticking first.
    bool waitTicks(int ticks);
    // Moves the pointer and waits until the game has turned by it; the tick of the recorded motion, or -1.
    int turn(int dx, int dy);
    // Presses P and waits until the pause picture is on screen; the tick that drew it and the screen,
    // which then no longer changes (saved as a PNG when a path is given). tick is -1 if it never paused.
    Paused pause(const std::string& savePath = "");
    // Presses P again and waits until the game has run a tick; the tick of the key, or -1.
    int resume();
    // Presses Escape and waits for the game to end; its exit status, or -1 when it did not end.
    int quit();

  private:
    std::map<std::string, std::string> env_;
    pid_t pid_ = -1;
    int exitStatus_ = -1;
    std::string logPath_;
    std::string windowId_;
    std::set<std::string> keysHeld_;
    std::set<int> buttonsHeld_;
    std::string workingDir_ = GAME_DATA_DIR;
    std::vector<std::string> arguments_;
    std::string recordingPath_;
    std::string statePath_;
};

// Gives the window the keyboard, then presses and lets go of each key (xdotool's names, `delayMs` apart) on
// the X server's own keyboard, as Game::key does. (xdotool's --window chooses anew for each press and each
// release whether to send it through the server's keyboard or to the window alone: a press that closes the
// window has its release sent to the window that is gone, the key stays down in the X server, and the
// server drops the next press of it, in whatever window has the keyboard by then.)
void TypeIntoWindow(const std::string& window, const std::string& keys, int delayMs = 30);

// Starts a program in the background (argv[0] looked up on the PATH); its process id.
pid_t SpawnProgram(const std::vector<std::string>& argv);
// Ends a program started so (SIGTERM) and waits for it.
void StopProgram(pid_t pid);

// An X server of the test's own (Xvfb, width x height, 24 bits) on a display it picks itself: DISPLAY points
// at it while it lives, and back at the display before once it goes.
class OwnXServer {
  public:
    OwnXServer(int width, int height);
    ~OwnXServer();
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;
    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }

  private:
    std::string oldDisplay_;
    bool hadDisplay_ = false;
    pid_t server_ = -1;
    std::string display_;
};

// A copy of the game's data folder (textures, sounds, icon) among the artifacts, for a test to break a
// file in.
std::string CopyDataFolder(const std::string& name);


// The game's final state (without figures) from its state file; "" when it wrote none.
std::string FinalState(const std::string& statePath);
// The state (without figures) the simulator reaches replaying a recording to its end, or through `ticks`
// ticks when ticks >= 0, writing the full lists to dumpPath when one is given; "" when the replay fails.
std::string ReplayState(const std::string& recordingPath, long ticks = -1, const std::string& dumpPath = "");
// The pictures the simulator draws at these ticks, replaying the recording with real drawing: each the
// picture on screen once that tick has passed, by tick. Not ok() when the replay fails. (The same pictures
// come again from `sim --render --script RECORDING --frame TICK FILE`.) `size` ("1920x1080") draws them at
// that size instead of the game's 1280x1024.
std::map<int, Image> ReplayFrames(const std::string& recordingPath, const std::vector<int>& ticks,
                                  const std::string& size = "");

// The 16-bit samples of a RIFF WAVE file (all channels interleaved); empty if it cannot be read.
std::vector<std::int16_t> ReadSamples(const std::string& path);
// The largest absolute sample in [from, to).
int Peak(const std::vector<std::int16_t>& samples, size_t from, size_t to);
// How many times the sound rises above `loud` after a stretch of at least `quietSamples` samples below `quiet`.
int CountOnsets(const std::vector<std::int16_t>& samples, int quiet, int loud, size_t quietSamples);

// An ALSOFT_CONF file that sends the game's mixed sound into `wavPath`.
std::string WriteWaveBackendConfig(const std::string& wavPath);

// A window of another program (xmessage, titled `title`) on the test's X server while this lives: what a
// player switches to. ok() once the window is up.
class OtherWindow {
  public:
    explicit OtherWindow(const std::string& title);
    ~OtherWindow();
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;
    bool ok() const { return !id_.empty(); }
    const std::string& id() const { return id_; }

  private:
    pid_t program_ = -1;
    std::string id_;
};

// Gives the window the keyboard's focus (as a click or Alt+Tab would, without a window manager) and waits
// until the X server says it has it; false when it never did.
bool FocusWindow(const std::string& id);

// The text of a field of a state document, as written ("[87]", "false", "[20, 50, 5, 35]"); "" when the
// document has no such field. The first field of that name, wherever it is nested.
std::string StateField(const std::string& state, const std::string& name);

} // namespace e2e
