// End-to-end harness: process control, xdotool input, ImageMagick screenshots.
#include "e2e/harness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "support/text_files.h"

namespace e2e {

using testsupport::ReadFile;
using testsupport::WithoutFigures;

namespace {

// Seconds on the steady clock, so a change of the system's date can neither cut a wait short nor
// stretch it. Only differences between two readings mean anything.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A replay that draws every frame takes far longer than the game's other commands, the more so on a
// loaded machine.
constexpr int kReplaySeconds = 600;

// The key whose recorded line tells the tick the game has reached: it has no effect in the game.
constexpr char kTickProbeKey[] = "F11";

// The command with each ' written as '\'' so that it survives inside single quotes.
std::string QuoteForShell(const std::string& command) {
    std::string quoted;
    for (char c : command) {
        // The first quote ends the quoted stretch, the backslashed one is a literal quote, and the
        // last opens the stretch again: don't becomes don'\''t.
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted;
}

// Reads only binary PPM with 255 as the largest value. Any failure, a short file included, leaves
// the image empty rather than half filled, so callers need only ask ok().
bool ReadPpm(const std::string& path, Image& image) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    // Exactly one whitespace byte parts the header from the pixels. Skipping more would eat pixel
    // bytes that happen to have the value of a blank.
    in.get();
    if (magic == "P6" && maxValue == 255 && in && image.width > 0 && image.height > 0) {
        image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
        in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
        if (in) return true;
    }
    image = Image();
    return false;
}

} // namespace

// Pixels lie row by row from the top, three bytes each: in a picture 640 wide, (2, 1) starts at
// byte (640 + 2) * 3 = 1926. The caller keeps x and y inside the picture.
void Image::pixel(int x, int y, int& r, int& g, int& b) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    r = rgb[i];
    g = rgb[i + 1];
    b = rgb[i + 2];
}

// The share of pixels, from 0 to 1, whose three channels are each within the tolerance, the limit
// itself included. A picture that is not ok() counts as 0, which also keeps the division from
// having no pixels.
double Image::fractionNear(int r, int g, int b, int tolerance) const {
    if (!ok()) return 0;
    size_t near = 0;
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i) {
        if (std::abs(rgb[i * 3] - r) <= tolerance && std::abs(rgb[i * 3 + 1] - g) <= tolerance &&
            std::abs(rgb[i * 3 + 2] - b) <= tolerance)
            ++near;
    }
    return static_cast<double>(near) / count;
}

// Looks at every step-th pixel both ways, so step must be above 0 or the loops would not advance.
int Image::distinctColours(int step) const {
    std::set<int> colours;
    for (int y = 0; y < height; y += step) {
        for (int x = 0; x < width; x += step) {
            int r, g, b;
            pixel(x, y, r, g, b);
            // Each channel keeps its top 5 bits, so slight shading does not count as a new colour:
            // (255, 128, 7) becomes 31, 16, 0, packed as 31 * 1024 + 16 * 32 = 32256.
            colours.insert((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        }
    }
    return static_cast<int>(colours.size());
}

// A pixel differs as soon as one channel is off by more than the tolerance. Pictures that cannot
// be compared count as wholly different, so a failed screenshot does not pass for a match.
double Image::fractionDiffering(const Image& other, int tolerance) const {
    if (!ok() || other.width != width || other.height != height) return 1;
    size_t differing = 0;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        if (std::abs(rgb[i] - other.rgb[i]) > tolerance || std::abs(rgb[i + 1] - other.rgb[i + 1]) > tolerance ||
            std::abs(rgb[i + 2] - other.rgb[i + 2]) > tolerance)
            ++differing;
    }
    return static_cast<double>(differing) / (rgb.size() / 3);
}

// Allows for a few stray pixels: of the 307200 in a 640x480 picture, 307 may differ by more than 8
// in a channel, but not 308.
bool Image::sameFrameAs(const Image& other) const { return fractionDiffering(other, 8) < 0.001; }

Image ReadPicture(const std::string& path) {
    Image image;
    ReadPpm(path, image);
    return image;
}

// The mean runs over channel values, not pixels. It is 0 only for identical pictures, which
// SteadyScreenshot relies on; 255, the greatest mean there can be, stands for pictures that cannot
// be compared.
double Image::meanDifference(const Image& other) const {
    if (!ok() || other.width != width || other.height != height) return 255;
    double sum = 0;
    for (size_t i = 0; i < rgb.size(); ++i) sum += std::abs(rgb[i] - other.rgb[i]);
    return sum / rgb.size();
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Gives back what the command wrote to its standard output; error output is not in it unless the
// command redirects it there. The status is the command's exit code, 124 when timeout had to end
// it, or -1 when it could not be started or did not exit normally.
std::string Run(const std::string& command, int* status, int timeoutSeconds) {
    std::string out;
    // Every outside command runs under a timeout, so that a stuck tool fails the test instead of
    // hanging it.
    const std::string bounded = "timeout -k 5 " + std::to_string(timeoutSeconds) + " sh -c '" +
                                QuoteForShell(command) + "'";
    // popen's own shell undoes the quoting and the inner sh then runs the command as it was given,
    // so pipes and loops in it fall under the timeout too.
    FILE* p = popen(bounded.c_str(), "r");
    if (!p) {
        if (status) *status = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int rc = pclose(p);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// Takes the number after the first "field:" in xwininfo's listing, with atoi skipping the blanks
// between. The answer is -1 when no line has the field, as when the window is gone.
int WindowField(const std::string& id, const std::string& field) {
    std::istringstream in(Run("xwininfo -id " + id));
    std::string line;
    while (std::getline(in, line)) {
        const size_t at = line.find(field + ":");
        if (at != std::string::npos) return std::atoi(line.c_str() + at + field.size() + 1);
    }
    return -1;
}

std::string ScreenDimensions() {
    const std::string info = Run("xdpyinfo 2>/dev/null | grep dimensions");
    std::istringstream in(info);
    std::string word, dims;
    in >> word >> dims;
    return dims;
}

// Creates the folder on each call, which does nothing when it is there already, so callers can
// write into it at once. The path goes into shell commands between single quotes and so must not
// hold one itself.
std::string ArtifactDir() {
    const char* dir = std::getenv("GAME_TEST_ARTIFACTS");
    const std::string path = dir ? dir : GAME_DATA_DIR "/e2e-artifacts";
    Run("mkdir -p '" + path + "'");
    return path;
}

Image Screenshot(const std::string& savePath) {
    Image image;
    // The process id in the name keeps tests running side by side from overwriting each other's
    // capture.
    const std::string ppm = ArtifactDir() + "/screen-" + std::to_string(getpid()) + ".ppm";
    Run("import -window root -depth 8 ppm:'" + ppm + "' 2>/dev/null");
    ReadPpm(ppm, image);
    if (!savePath.empty()) Run("convert ppm:'" + ppm + "' '" + savePath + "' 2>/dev/null");
    std::remove(ppm.c_str());
    return image;
}

namespace {

// Writes the picture to `path`, in the format its name asks for.
void SavePicture(const Image& image, const std::string& path) {
    const std::string ppm = ArtifactDir() + "/picture-" + std::to_string(getpid()) + ".ppm";
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
    // Closed before convert starts, because bytes still in the stream's buffer would be missing
    // from the file it reads.
    out.close();
    Run("convert ppm:'" + ppm + "' '" + path + "' 2>/dev/null");
    std::remove(ppm.c_str());
}

} // namespace

// Grabs the screen until two pictures in a row are the same to the last bit, so a picture still
// being drawn is not taken. The result is empty if the screen never settles within the patience.
Image SteadyScreenshot(const std::string& savePath) {
    Image last = Screenshot();
    Image steady;
    WaitFor(kPatience, [&] {
        Image next = Screenshot();
        const bool same = next.ok() && next.meanDifference(last) == 0;
        // The comparison has to come first: the move empties next, and last then serves as the
        // earlier picture of the following round.
        last = std::move(next);
        if (same) steady = last;
        return same;
    });
    // Writes the very picture that is returned. A fresh grab for the file could show a later
    // screen.
    if (steady.ok() && !savePath.empty()) SavePicture(steady, savePath);
    return steady;
}

// xdotool takes the name as a pattern. The anchors make it match the whole title, and a title with
// pattern characters in it would have to be escaped by the caller.
std::vector<std::string> FindWindows(const std::string& title) {
    return Lines(Run("xdotool search --name '^" + title + "$' 2>/dev/null"));
}

std::string CopyDataFolder(const std::string& name) {
    const std::string dir = ArtifactDir() + "/" + name;
    Run("rm -rf '" + dir + "' && mkdir -p '" + dir + "' && cp -r '" GAME_DATA_DIR "/textures' '" + dir + "/'");
    // Copied by a command of its own with its complaints hidden, so a data folder without sounds
    // or icon still gives a copy with the textures.
    Run("cp -r '" GAME_DATA_DIR "/Sound' '" GAME_DATA_DIR "/icon1.bmp' '" + dir + "/' 2>/dev/null");
    return dir;
}

// The state goes through the same WithoutFigures as the simulator's output in ReplayState, so that
// the two texts can be compared directly. A text without a hash gives an empty string.
std::string FinalState(const std::string& statePath) {
    const std::string text = ReadFile(statePath);
    return text.find("\"hash\"") == std::string::npos ? "" : WithoutFigures(text);
}

namespace {

// The simulator, run from the build's data folder with these options.
std::string SimCommand(const std::string& options) {
    return "cd '" GAME_DATA_DIR "' && '" SIM_PATH "' " + options + " 2>/dev/null";
}

} // namespace

// A negative tick count leaves --ticks out and lets the recording decide the length. An exit code
// other than 0, or output without a hash, gives an empty string.
std::string ReplayState(const std::string& recordingPath, long ticks, const std::string& dumpPath) {
    std::string options = "--script '" + recordingPath + "'";
    if (ticks >= 0) options += " --ticks " + std::to_string(ticks);
    if (!dumpPath.empty()) options += " --dump '" + dumpPath + "'";
    int status = -1;
    const std::string out = Run(SimCommand(options), &status, kReplaySeconds);
    return status == 0 && out.find("\"hash\"") != std::string::npos ? WithoutFigures(out) : "";
}

std::map<int, Image> ReplayFrames(const std::string& recordingPath, const std::vector<int>& ticks,
                                  const std::string& size) {
    // Each picture gets a file of its own, named by process and tick, which is read and deleted
    // once the simulator is done.
    const std::string stem = ArtifactDir() + "/replay-frame-" + std::to_string(getpid()) + "-";
    int last = 0;
    std::string options;
    for (int tick : ticks) {
        options += " --frame " + std::to_string(tick) + " '" + stem + std::to_string(tick) + ".ppm'";
        last = std::max(last, tick);
    }
    // The replay stops after the last picture asked for: drawing every frame is what takes the time.
    options = "--render --script '" + recordingPath + "' --ticks " + std::to_string(last + 1) + options;
    if (!size.empty()) options += " --size " + size;
    int status = -1;
    Run(SimCommand(options), &status, kReplaySeconds);
    std::map<int, Image> frames;
    for (int tick : ticks) {
        const std::string path = stem + std::to_string(tick) + ".ppm";
        // A failed run still fills in each tick asked for, with an empty image, so callers can
        // look up any of their ticks and check ok().
        frames[tick] = status == 0 ? ReadPicture(path) : Image();
        std::remove(path.c_str());
    }
    return frames;
}

// Empty lines are dropped, so each line returned has a first character; RecordedTicks looks at
// line[0] without checking.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

// Finds the lines that begin with the command after their tick: "@120 key W down" gives 120 for
// "key W down". Only the beginning is compared, so "mouse" finds motions of any size, and "key P"
// would find "key PreviousWeapon down" as well as "key P down".
std::vector<int> RecordedTicks(const std::string& recordingText, const std::string& command) {
    std::vector<int> ticks;
    for (const std::string& line : Lines(recordingText)) {
        if (line[0] != '@') continue;
        const size_t space = line.find(' ');
        if (space != std::string::npos && line.compare(space + 1, command.size(), command) == 0) {
            ticks.push_back(std::atoi(line.c_str() + 1));
        }
    }
    return ticks;
}

// Walks the chunks of a WAVE file until it meets "data" and returns its 16-bit samples in file
// order, so the channels of a stereo capture alternate. A file without that chunk gives no
// samples.
std::vector<std::int16_t> ReadSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples;
    // The first 12 bytes are the RIFF header. Each chunk after it has a 4-byte name and a 4-byte
    // size, lowest byte first.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        // The bytes go through an unsigned type because a plain char of 0x80 or more may be
        // negative, and its sign would spill into the higher bits.
        const std::uint32_t size = static_cast<std::uint8_t>(bytes[at + 4]) |
                                   static_cast<std::uint8_t>(bytes[at + 5]) << 8 |
                                   static_cast<std::uint8_t>(bytes[at + 6]) << 16 |
                                   static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 7])) << 24;
        if (std::string(&bytes[at], 4) == "data") {
            // Stops at the end of the file when the header promises more than is there. The loop
            // below also leaves out a last odd byte, which is only half a sample.
            const size_t end = std::min(bytes.size(), at + 8 + size);
            for (size_t i = at + 8; i + 1 < end; i += 2) {
                samples.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                            static_cast<std::uint8_t>(bytes[i + 1]) << 8));
            }
            break;
        }
        // A chunk of odd size is followed by one padding byte: a size of 5 moves on by 8 + 5 + 1 =
        // 14.
        at += 8 + size + (size & 1);
    }
    return samples;
}

// The loudest level in the samples from `from` up to but not including `to`. Parts of the range
// past the end are ignored, and an empty range gives 0.
int Peak(const std::vector<std::int16_t>& samples, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

// Counts sounds that begin after silence. Once one is counted, the next needs quietSamples samples
// in a row below `quiet` first, so the swings of a single sound are not counted again. With quiet
// 100, loud 1000 and quietSamples 3, the levels 2000, 50, 50, 1200, 50, 50, 50, 3000 give 2: the
// 1200 comes after only two quiet samples.
int CountOnsets(const std::vector<std::int16_t>& samples, int quiet, int loud, size_t quietSamples) {
    int onsets = 0;
    size_t quietRun = 0;
    bool armed = true; // the capture starts in silence
    for (std::int16_t sample : samples) {
        const int level = std::abs(int(sample));
        quietRun = level < quiet ? quietRun + 1 : 0;
        if (quietRun >= quietSamples) armed = true;
        if (armed && level >= loud) {
            ++onsets;
            armed = false;
        }
    }
    return onsets;
}

// Has OpenAL Soft write its sound to a file instead of a device, in the 16-bit samples that
// ReadSamples decodes. The name depends only on the process, so a second call in the same test
// program replaces the first configuration.
std::string WriteWaveBackendConfig(const std::string& wavPath) {
    const std::string conf = ArtifactDir() + "/alsoft-" + std::to_string(getpid()) + ".conf";
    std::ofstream out(conf);
    out << "[general]\ndrivers = wave\nsample-type = int16\nchannels = stereo\n[wave]\nfile = " << wavPath << "\n";
    return conf;
}

Game::Game(std::map<std::string, std::string> env) : env_(std::move(env)) {
    // Games are silent unless the test chooses otherwise. A test's own configuration file must
    // keep this variable unset, since ALSOFT_DRIVERS overrules the drivers named in the file.
    if (!env_.count("ALSOFT_DRIVERS") && !env_.count("ALSOFT_CONF")) env_["ALSOFT_DRIVERS"] = "null";
    // Numbers the games of one test program, so that each has its own log and, through the stem
    // that start() takes from it, its own recording, state file and settings folder.
    static int instances = 0;
    logPath_ = ArtifactDir() + "/game-" + std::to_string(getpid()) + "-" + std::to_string(++instances) + ".log";
}

Game::~Game() {
    kill();
    // Held keys belong to the X server and outlive the game, so they are released here or the next
    // test would start with them down. The loops run over copies because keyUp and buttonUp erase
    // from the sets themselves.
    for (const std::string& keyName : std::set<std::string>(keysHeld_)) keyUp(keyName);
    for (int button : std::set<int>(buttonsHeld_)) buttonUp(button);
}

namespace {

// The value given for an option ("" when it is not there).
std::string OptionValue(const std::vector<std::string>& arguments, const std::string& option) {
    const auto at = std::find(arguments.begin(), arguments.end(), option);
    // An option that comes last, with no value after it, also gives an empty string.
    return at != arguments.end() && at + 1 != arguments.end() ? *(at + 1) : "";
}

// Makes sure the arguments name the option, with `fallback` as its value when they do not.
bool HasOption(const std::vector<std::string>& arguments, const std::string& option) {
    return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

// Returns the value in force, the test's own if it gave one. The pair goes in at the front, where
// it cannot come between another option and its value.
std::string EnsureOption(std::vector<std::string>& arguments, const std::string& option, const std::string& fallback) {
    if (!HasOption(arguments, option)) {
        arguments.insert(arguments.begin(), {option, fallback});
    }
    return OptionValue(arguments, option);
}

} // namespace

// True means only that the process was forked. If the game cannot be run, the child exits with
// 125, 126 or 127, which running() and waitExit() then find.
bool Game::start() {
    const pid_t parent = getpid();
    const std::string stem = logPath_.substr(0, logPath_.rfind('.'));
    // A replay plays the arena and the input of its recording, and records nothing.
    const bool replays = HasOption(arguments_, "--replay") || HasOption(arguments_, "--timedemo");
    if (!replays) {
        // Every world starts from a fixed arena, so that a wall can never stand in a walking test's way.
        EnsureOption(arguments_, "--start", std::to_string(kDefaultStart));
        // Every game is recorded and leaves its final state, so that the simulator can replay what it did.
        recordingPath_ = EnsureOption(arguments_, "--record", stem + "-recording.txt");
    }
    statePath_ = EnsureOption(arguments_, "--state", stem + "-state.json");
    // A state file left by an earlier run would otherwise pass for this game's if the game ended
    // without writing one.
    std::remove(statePath_.c_str());
    // The player's own settings never reach a test: each game has a settings folder of its own, empty at
    // the start, so every game is a first run that writes the defaults there.
    if (!env_.count("XDG_CONFIG_HOME")) {
        env_["XDG_CONFIG_HOME"] = stem + "-config";
        std::filesystem::remove_all(env_["XDG_CONFIG_HOME"]);
    }
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        // The game dies with the test that started it, however the test ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the test died between fork and prctl, the death signal would never come. The changed
        // parent id gives that away.
        if (getppid() != parent) _exit(125);
        if (chdir(workingDir_.c_str()) != 0) _exit(126);
        const int log = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            close(log);
        }
        // Set in the child only, so the test's own environment and the games it starts later are
        // untouched.
        for (const auto& [name, value] : env_) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(GAME_PATH)};
        for (std::string& argument : arguments_) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(GAME_PATH, argv.data());
        // Reached only when execv fails. _exit leaves out the exit handlers and buffered output
        // copied from the test, which must run only once, in the test itself.
        _exit(127);
    }
    return true;
}

// With --all a window must match both the process and the title; xdotool otherwise accepts either
// one.
std::vector<std::string> FindWindowsOf(int pid, const std::string& title) {
    return Lines(Run("xdotool search --all --pid " + std::to_string(pid) + " --name '^" + title + "$' 2>/dev/null"));
}

std::string Game::waitForWindow(double seconds) {
    const int pid = pid_;
    const bool found = WaitFor(seconds, [&] {
        // A game that has ended will open no window, so the wait stops early. running() has set
        // pid_ to -1 by then, and the return below gives an empty id.
        if (!running()) return true;
        const std::vector<std::string> ids = FindWindowsOf(pid, "Game");
        if (ids.empty()) return false;
        windowId_ = ids.front();
        return true;
    });
    return found && pid_ > 0 ? windowId_ : "";
}

// The condition is tried at least once, even with 0 seconds. The time is looked at only between
// tries, so a slow condition can run past the end.
bool WaitFor(double seconds, const std::function<bool()>& condition) {
    const double end = Now() + seconds;
    for (;;) {
        if (condition()) return true;
        if (Now() >= end) return false;
        Sleep(0.05);
    }
}

// Also collects the game's exit, which can be done only once: the status is kept in exitStatus_
// and pid_ becomes -1, so that no later signal reaches another process given the same id. An end
// by signal is kept as 128 plus its number, 137 for SIGKILL.
bool Game::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    if (r == pid_) {
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = -1;
    }
    return false;
}

// `status` is written only when the game has ended in time; otherwise it keeps the caller's value.
bool Game::waitExit(double seconds, int& status) {
    if (!WaitFor(seconds, [this] { return !running(); })) return false;
    status = exitStatus_;
    return true;
}

void Game::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // Waits until the process is really gone, so that it writes no more to its files once kill()
    // returns.
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

void Game::signal(int sig) {
    if (pid_ > 0) ::kill(pid_, sig);
}

std::vector<int> Game::recorded(const std::string& command) const {
    return RecordedTicks(ReadFile(recordingPath_), command);
}

// Gives the input and returns the tick of the first matching line written after it, or -1 if the
// game ends or the patience runs out first.
int Game::giveAndWaitForLine(const std::string& command, const std::function<void()>& input) {
    const size_t before = recorded(command).size();
    input();
    int tick = -1;
    WaitFor(kPatience, [&] {
        const std::vector<int> ticks = recorded(command);
        // The lines there before the input take up the indexes below `before`, so this one is the
        // first new line even if several have come since.
        if (ticks.size() > before) tick = ticks[before];
        return tick >= 0 || !running();
    });
    return tick;
}

int Game::tick() {
    const std::string command = std::string("key ") + kTickProbeKey + " down";
    // Counted once, before the first press, so a line that comes late from an earlier press is
    // still accepted in a later round.
    const size_t before = recorded(command).size();
    const double end = Now() + kPatience;
    // Until the window has the keyboard (just after it opens), the key goes nowhere: it is pressed again
    // while no line comes. Extra presses only add lines the game ignores.
    while (Now() < end && running()) {
        key(kTickProbeKey);
        int tick = -1;
        WaitFor(1.0, [&] {
            const std::vector<int> ticks = recorded(command);
            if (ticks.size() > before) tick = ticks[before];
            return tick >= 0;
        });
        if (tick >= 0) return tick;
    }
    return -1;
}

bool Game::waitUntilTick(int target) {
    for (;;) {
        const int now = tick();
        if (now < 0) return false;
        if (now >= target) return true;
        // Ask again about when the target is due at full speed, and at least twice a second.
        Sleep(std::min(0.5, (target - now) * 0.02));
    }
}

// Waits for at least this many ticks. Asking for the tick takes time itself, so the game may be
// somewhat further on.
bool Game::waitTicks(int ticks) {
    const int now = tick();
    return now >= 0 && waitUntilTick(now + ticks);
}

int Game::turn(int dx, int dy) {
    const size_t before = recorded("mouse").size();
    moveMouseRelative(dx, dy);
    // A key pressed after the motion comes no earlier than the tick that reads the pointer, and both lines
    // are written by then.
    if (tick() < 0) return -1;
    const std::vector<int> turns = recorded("mouse");
    // One motion may be recorded in several lines, and the first one's tick is returned. It is -1
    // when the motion left no line.
    return turns.size() > before ? turns[before] : -1;
}

// A tick below 0 in the result's place of a recorded one never comes from here: without a line the
// Paused is returned as it was made. With one, the tick is set even if the screen never settled
// and the image is empty.
Game::Paused Game::pause(const std::string& savePath) {
    Paused paused;
    // The line is written once the tick that draws the pause picture has run.
    const int tick = giveAndWaitForLine("key P down", [this] { key("p"); });
    if (tick < 0) return paused;
    paused.image = SteadyScreenshot(savePath);
    paused.tick = tick;
    return paused;
}

// The same key pauses and resumes and writes the same line either way, so this must follow a
// pause(); on a running game it would pause it.
int Game::resume() { return giveAndWaitForLine("key P down", [this] { key("p"); }); }

namespace {

// What a process is doing, as /proc tells it: its state letter and the kernel function it waits in.
std::string ProcessState(pid_t pid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t name = stat.rfind(')');
    if (name == std::string::npos || name + 2 >= stat.size()) return "gone";
    return std::string("state ") + stat[name + 2] + ", waiting in " + ReadFile("/proc/" + std::to_string(pid) + "/wchan");
}

} // namespace

int Game::quit() {
    key("Escape");
    int status = -1;
    if (waitExit(kPatience, status)) return status;
    // For the failure's message: what the game was doing, and which window had the keyboard.
    const std::vector<std::string> focus = Lines(Run("xdotool getwindowfocus 2>&1"));
    std::fprintf(stderr, "the game (process %d) did not end after Escape: %s; the keyboard's window %s, the game's %s\n",
                 static_cast<int>(pid_), ProcessState(pid_).c_str(), focus.empty() ? "none" : focus[0].c_str(),
                 windowId_.empty() ? "unknown" : windowId_.c_str());
    return -1;
}

void Game::key(const std::string& keyName) { Run("xdotool key --delay 30 " + keyName); }
void Game::keyDown(const std::string& keyName) {
    keysHeld_.insert(keyName);
    Run("xdotool keydown " + keyName);
}
void Game::keyUp(const std::string& keyName) {
    keysHeld_.erase(keyName);
    Run("xdotool keyup " + keyName);
}
void Game::moveMouseRelative(int dx, int dy) {
    Run("xdotool mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy));
}
void Game::click(int button) { Run("xdotool click " + std::to_string(button)); }
void Game::quickClick(int button) {
    signal(SIGSTOP);
    // The stop is waited for, never a time: a click sent while the game still runs could fall across a tick,
    // which the test's check of the recording then reports; this line says why.
    if (!WaitFor(kPatience, [&] { return ProcessState(pid_).rfind("state T", 0) == 0; }))
        std::fprintf(stderr, "the game (process %d) never stopped for the quick click: %s\n", static_cast<int>(pid_),
                     ProcessState(pid_).c_str());
    // The pointer's place read back on the same connection: the server has handled both by then, and they
    // wait in the game's queue, which it reads whole when it goes on.
    const std::string name = std::to_string(button);
    Run("xdotool mousedown " + name + " mouseup " + name + " getmouselocation >/dev/null");
    signal(SIGCONT);
}
void Game::buttonDown(int button) {
    buttonsHeld_.insert(button);
    Run("xdotool mousedown " + std::to_string(button));
}
void Game::buttonUp(int button) {
    buttonsHeld_.erase(button);
    Run("xdotool mouseup " + std::to_string(button));
}

namespace {

// Ids of the top-level windows titled exactly `title`, as the window tree lists them.
std::vector<std::string> WindowsInTree(const std::string& title) {
    std::vector<std::string> ids;
    for (const std::string& line : Lines(Run("xwininfo -root -tree 2>/dev/null"))) {
        // The quotes are part of the search, so the title "Error" does not find a window called
        // "Error 2".
        if (line.find("\"" + title + "\"") == std::string::npos) continue;
        std::istringstream in(line);
        std::string id;
        in >> id;
        ids.push_back(id);
    }
    return ids;
}

} // namespace

bool Game::answerMessageBox(const std::string& title, double seconds) {
    const double end = Now() + seconds;
    bool answered = false;
    while (Now() < end) {
        const std::vector<std::string> boxes = WindowsInTree(title);
        if (boxes.empty()) {
            if (answered) return true;
        } else {
            // Press Return on the box; again if it is still there.
            for (const std::string& id : boxes) TypeIntoWindow(id, "Return");
            answered = true;
        }
        Sleep(0.2);
    }
    return false;
}

// Holds both standard output and error output, as start() sends the two to the same log.
std::string Game::errorOutput() const { return ReadFile(logPath_); }

void TypeIntoWindow(const std::string& window, const std::string& keys, int delayMs) {
    // Bounded: a window that is gone is never focused.
    Run("xdotool windowfocus --sync " + window + " 2>/dev/null", nullptr, 5);
    Run("xdotool key --delay " + std::to_string(delayMs) + " " + keys + " 2>/dev/null");
}

// Looks the program up in PATH. The parent gets the child's id, or -1 if the fork failed; a
// program that cannot be run shows only as exit code 127.
pid_t SpawnProgram(const std::vector<std::string>& argv) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void StopProgram(pid_t pid) {
    // kill() takes 0 and negative ids as groups of processes, so the -1 of a failed fork must not
    // reach it.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// Starts a separate X server and points DISPLAY at it, so tools and games started afterwards use
// it. Make it before any Game and let it outlive them, because a Game's destructor still sends its
// key releases to the current display.
OwnXServer::OwnXServer(int width, int height) {
    if (const char* display = std::getenv("DISPLAY")) {
        // Copied, since the text getenv points to may not survive the setenv below.
        oldDisplay_ = display;
        hadDisplay_ = true;
    }
    int fds[2];
    if (pipe(fds) != 0) return;
    // Xvfb names the display it found free on the pipe once it accepts clients.
    server_ = SpawnProgram({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                            std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp",
                            "-noreset"});
    // The test's copy of the writing end has to be closed before reading, or the read would wait
    // for ever if the server died without naming a display.
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // No number means the server did not start, and DISPLAY stays as it was.
    if (number.empty()) return;
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
}

OwnXServer::~OwnXServer() {
    StopProgram(server_);
    if (hadDisplay_) setenv("DISPLAY", oldDisplay_.c_str(), 1);
    else unsetenv("DISPLAY");
}

OtherWindow::OtherWindow(const std::string& title) {
    program_ = SpawnProgram({"xmessage", "-geometry", "200x100+40+40", "-title", title, "away"});
    WaitFor(kPatience, [&] {
        const std::vector<std::string> ids = Lines(Run("xdotool search --name '^" + title + "$' 2>/dev/null"));
        if (!ids.empty()) id_ = ids.front();
        return !id_.empty();
    });
}

OtherWindow::~OtherWindow() { StopProgram(program_); }

bool FocusWindow(const std::string& id) {
    if (id.empty()) return false;
    Run("xdotool windowfocus --sync " + id + " 2>/dev/null");
    return WaitFor(kPatience, [&] {
        const std::vector<std::string> focus = Lines(Run("xdotool getwindowfocus 2>/dev/null"));
        return !focus.empty() && focus.front() == id;
    });
}

std::string StateField(const std::string& state, const std::string& name) {
    const std::string key = "\"" + name + "\": ";
    const size_t at = state.find(key);
    if (at == std::string::npos) return "";
    const size_t begin = at + key.size();
    int depth = 0;
    size_t end = begin;
    for (; end < state.size(); ++end) {
        const char c = state[end];
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') {
            if (depth == 0) break;
            if (--depth == 0) {
                ++end;
                break;
            }
        }
        if (c == ',' && depth == 0) break;
    }
    return state.substr(begin, end - begin);
}

} // namespace e2e
