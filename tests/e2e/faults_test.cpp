// The real game against the faults players meet: broken sound files, a huge icon, fatal signals, a
// recording that cannot be written, a kill during a recorded game and the window losing its focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/checks.h"
#include "e2e/harness.h"
#include "support/text_files.h"

namespace {

using e2e::CopyDataFolder;
using testsupport::ReadFile;

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Starts the game and waits until it has run its first ticks.
void StartAndPlay(e2e::Game& game) {
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(10)) << game.errorOutput();
}

// Escape ends the game normally, and its recording replays to the state it ended in.
void QuitWithEscape(e2e::Game& game) {
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game));
}

// The folders of the games a test started by hand (StartByHand): a game that a failed test leaves running is
// ended with the test, so that it never takes the next test's keys or focus.
std::vector<std::string> foldersStartedByHand;

class Faults : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under the test X server"; }
    void TearDown() override {
        for (const std::string& dir : foldersStartedByHand) e2e::Run("pkill -KILL -f -- '" + dir + "/' 2>/dev/null");
        foldersStartedByHand.clear();
    }
};

// A missing, a corrupt and a FIFO sound file: those slots are silent, each bad one says so in one line,
// no box stops the game, and it plays and quits as usual.
TEST_F(Faults, BrokenSoundFilesLeaveTheirSlotsSilentAndTheGameRuns) {
    const std::string dir = CopyDataFolder("broken-sounds");
    e2e::Run("cd '" + dir + "/Sound' && rm GOODS.wav && head -c 45 Expl.wav > t && mv t Expl.wav && "
             "rm FIRE1.wav && mkfifo FIRE1.wav && printf 'RIFF' > duck.wav");
    // An odd-length 16-bit data chunk: OpenAL would refuse it with a box.
    std::ofstream odd(dir + "/Sound/PLASTIC.wav", std::ios::binary);
    const unsigned char bytes[] = {'R', 'I', 'F', 'F', 41, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                   1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a',
                                   5, 0, 0, 0, 1, 2, 3, 4, 5, 0};
    odd.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    odd.close();

    e2e::Game game;
    game.setWorkingDir(dir);
    ASSERT_NO_FATAL_FAILURE(StartAndPlay(game));
    // The chime's slot is the missing one; the game plays on (a box would stop its ticks).
    const int selected = game.giveAndWaitForLine("key 1 down", [&] { game.key("1"); });
    ASSERT_GE(selected, 0) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(selected + 10)) << game.errorOutput();
    EXPECT_TRUE(e2e::FindWindows("Error").empty()) << "no box may stop the game";
    ASSERT_NO_FATAL_FAILURE(QuitWithEscape(game));
    const std::string err = game.errorOutput();
    EXPECT_EQ(err.find("Error:"), std::string::npos) << err;
    EXPECT_EQ(CountOf(err, "Sound \"Sound/PLASTIC.wav\" skipped: 5 bytes of samples do not fill whole frames\n"), 1)
        << err;
}

// An icon far too large for the window system is skipped with one line; the game runs without it.
TEST_F(Faults, HugeIconIsSkippedWithOneLine) {
    const std::string dir = CopyDataFolder("huge-icon");
    e2e::Run("convert -size 2048x2048 xc:red BMP3:'" + dir + "/icon1.bmp'");
    e2e::Game game;
    game.setWorkingDir(dir);
    ASSERT_NO_FATAL_FAILURE(StartAndPlay(game));
    ASSERT_NO_FATAL_FAILURE(QuitWithEscape(game));
    EXPECT_EQ(CountOf(game.errorOutput(), "Icon \"icon1.bmp\" skipped: "), 1) << game.errorOutput();
}

// A crash signal says so in one line, restores the display, and the game dies of that signal.
TEST_F(Faults, FatalSignalsRestoreTheDisplayAndEndTheGame) {
    const std::string modeBefore = e2e::ScreenDimensions();
    for (int sig : {SIGFPE, SIGBUS, SIGILL, SIGSEGV}) {
        SCOPED_TRACE(sig);
        e2e::Game game;
        ASSERT_NO_FATAL_FAILURE(StartAndPlay(game));
        game.signal(sig);
        int status = -1;
        ASSERT_TRUE(game.waitExit(e2e::kPatience, status)) << game.errorOutput();
        EXPECT_EQ(status, 128 + sig);
        EXPECT_NE(game.errorOutput().find("Fatal signal " + std::to_string(sig) + ": restoring the display"),
                  std::string::npos)
            << game.errorOutput();
        EXPECT_EQ(e2e::ScreenDimensions(), modeBefore);
    }
}

// A recording that cannot be written is refused before any window opens.
TEST_F(Faults, RecordingThatCannotBeWrittenIsRefusedBeforeTheWindow) {
    e2e::Game game;
    game.setArguments({"--record", "/no-such-folder/recording.txt"});
    ASSERT_TRUE(game.start());
    const int pid = game.pid();
    int status = -1;
    ASSERT_TRUE(game.waitExit(e2e::kPatience, status)) << game.errorOutput();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(game.errorOutput(), "game: cannot write the recording /no-such-folder/recording.txt: no such file or directory\n");
    EXPECT_TRUE(e2e::FindWindowsOf(pid, "Game").empty());
}

// A state file that cannot be written: the game was played, but what was asked of it is lost, and its exit
// status says so.
TEST_F(Faults, StateThatCannotBeWrittenIsRefusedBeforeTheWindow) {
    e2e::Game game;
    game.setArguments({"--state", "/no-such-folder/state.json"});
    ASSERT_TRUE(game.start());
    const int pid = game.pid();
    int status = -1;
    ASSERT_TRUE(game.waitExit(e2e::kPatience, status)) << game.errorOutput();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(game.errorOutput(), "game: cannot write the state /no-such-folder/state.json: no such file or directory\n");
    EXPECT_TRUE(e2e::FindWindowsOf(pid, "Game").empty());
}

// Two games naming one state file: the second is refused at start, and the first plays and writes it.
TEST_F(Faults, AStateFileAnotherGameHoldsIsRefused) {
    const std::string state = e2e::ArtifactDir() + "/shared-state.json";
    std::remove(state.c_str());
    e2e::Game first;
    first.setArguments({"--state", state});
    ASSERT_NO_FATAL_FAILURE(StartAndPlay(first));
    // Started by hand: the harness clears a game's state file before it starts, which is the very fault here.
    int status = -1;
    const std::string said = e2e::Run("cd '" GAME_DATA_DIR "' && ALSOFT_DRIVERS=null '" GAME_PATH "' --state '" + state +
                                          "' --display window --size 640x480 </dev/null 2>&1",
                                      &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(said, "game: the state " + state + " is being written by another game\n");
    ASSERT_NO_FATAL_FAILURE(QuitWithEscape(first));
    EXPECT_NE(ReadFile(state).find("\"hash\""), std::string::npos) << "the first game's state";
}

// Terminated, interrupted or signalled by a user or an alarm during a recorded game: the recording holds every
// tick the game ran, so the simulator replays it to the very state the game ended in.
TEST_F(Faults, KilledDuringARecordedGameTheRecordingIsComplete) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM}) {
        SCOPED_TRACE(sig);
        const std::string name = e2e::ArtifactDir() + "/killed-" + std::to_string(sig);
        e2e::Game game;
        game.setArguments({"--start", "77", "--record", name + "-recording.txt", "--state", name + "-state.json"});
        ASSERT_NO_FATAL_FAILURE(StartAndPlay(game));
        game.keyDown("w");
        // Killed while walking and turning.
        ASSERT_GE(game.turn(80, -20), 0);
        ASSERT_TRUE(game.waitTicks(10));
        game.signal(sig);
        int status = -1;
        ASSERT_TRUE(game.waitExit(e2e::kPatience, status)) << game.errorOutput();
        game.keyUp("w");
        EXPECT_EQ(status, 128 + sig);
        const std::string recorded = ReadFile(game.recordingPath());
        EXPECT_NE(recorded.find("key W down"), std::string::npos) << recorded;
        EXPECT_TRUE(e2e::ReplayReachesFinalState(game));
    }
}

// A game started by hand in a folder of its own among the artifacts, where the harness cannot: through bash,
// with `setUp` run first in that shell (a limit), the game's options, and `outputs` for where its standard
// output and error go (a pipe too). Its exit status is written to DIR/status. The game's window id, or ""
// when none came.
std::string StartByHand(const std::string& dir, const std::string& setUp, const std::string& options,
                        const std::string& outputs) {
    e2e::Run("rm -rf '" + dir + "' && mkdir -p '" + dir + "'");
    // The window of the game that ended just before may still be listed a moment after its process: only a
    // window that was not there before is this game's.
    const std::vector<std::string> before = e2e::FindWindows("Game");
    foldersStartedByHand.push_back(dir);
    // The player's own settings never reach the game: it has a settings folder of its own, as the harness's
    // games have.
    e2e::Run("cd '" GAME_DATA_DIR "' && (ALSOFT_DRIVERS=null XDG_CONFIG_HOME=\"" + dir + "/config\" bash -c '" + setUp +
             " \"" GAME_PATH "\" --start 1 "
             "--display window --size 640x480 " + options + " </dev/null " + outputs + "; "
             "echo ${PIPESTATUS[0]} > \"" + dir + "/status\"' >/dev/null 2>&1 &)");
    std::string window;
    e2e::WaitFor(e2e::kPatience, [&] {
        for (const std::string& id : e2e::FindWindows("Game")) {
            if (std::find(before.begin(), before.end(), id) == before.end()) {
                window = id;
                return true;
            }
        }
        return false;
    });
    return window;
}

// The game piped into a program that has already ended: each screenshot's line fails to be written, and the
// game plays on and quits as usual instead of dying of the broken pipe.
TEST_F(Faults, AClosedStandardOutputNeverEndsTheGame) {
    const std::string dir = e2e::ArtifactDir() + "/closed-stdout";
    const std::string statusFile = dir + "/status";
    const std::string window = StartByHand(
        dir, "", "--screenshots \"" + dir + "/shots\" --record \"" + dir + "/recording.txt\"", "2>/dev/null | true");
    ASSERT_FALSE(window.empty());
    const auto shots = [&] { return e2e::RecordedTicks(ReadFile(dir + "/recording.txt"), "key F12 down").size(); };
    for (size_t shot = 1; shot <= 2; ++shot) {
        e2e::TypeIntoWindow(window, "F12");
        // The press is recorded once a tick has taken it: its picture's line has been written by then.
        ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] { return shots() >= shot; }));
    }
    e2e::TypeIntoWindow(window, "Escape");
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] { return !ReadFile(statusFile).empty(); }));
    EXPECT_EQ(ReadFile(statusFile), "0\n") << "the game's exit status";
    EXPECT_NE(ReadFile(dir + "/recording.txt").find(" end "), std::string::npos) << "a normal quit's end line";
}

// The recording's disk fills mid-game (a file-size limit of 4 KiB does it): the game says which file stopped
// at which tick, plays on, and at the end its exit status and its state file say the recording is incomplete.
TEST_F(Faults, ARecordingCutShortByAFullDiskEndsWithStatusTwo) {
    const std::string dir = e2e::ArtifactDir() + "/full-recording";
    const std::string statusFile = dir + "/status", recording = dir + "/recording.txt", state = dir + "/state.json";
    const std::string window = StartByHand(dir, "ulimit -f 4;",
                                           "--record \"" + recording + "\" --state \"" + state + "\"",
                                           ">/dev/null 2>\"" + dir + "/stderr\"");
    ASSERT_FALSE(window.empty());
    // Each tap of a key the game ignores is two recorded lines: 200 of them outgrow 4 KiB.
    e2e::TypeIntoWindow(window, [] {
        std::string keys;
        for (int tap = 0; tap < 200; ++tap) keys += "F11 ";
        return keys;
    }(), 5);
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] { return ReadFile(dir + "/stderr").find("stopped at tick") != std::string::npos; }));
    e2e::TypeIntoWindow(window, "Escape");
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] { return !ReadFile(statusFile).empty(); }));
    EXPECT_EQ(ReadFile(statusFile), "2\n") << ReadFile(dir + "/stderr");
    const std::string said = ReadFile(dir + "/stderr");
    EXPECT_NE(said.find("the recording " + recording + " stopped at tick "), std::string::npos) << said;
    EXPECT_NE(said.find(": file too large; the game plays on unrecorded"), std::string::npos) << said;
    EXPECT_NE(ReadFile(state).find("\"recording\": {\"complete\": false, \"stoppedAtTick\": "), std::string::npos)
        << ReadFile(state);
}

// Losing the focus to another window and getting it back turns the view by nothing: the recording
// holds no mouse motion at all.
TEST_F(Faults, FocusLostAndRegainedDoesNotTurnTheView) {
    e2e::Game game;
    ASSERT_NO_FATAL_FAILURE(StartAndPlay(game));
    e2e::Run("(xmessage -geometry 200x100+40+40 -title focus-thief away >/dev/null 2>&1 &)");
    std::string thief;
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] {
        const auto ids = e2e::Run("xdotool search --name '^focus-thief$' 2>/dev/null");
        thief = ids.substr(0, ids.find('\n'));
        return !thief.empty();
    }));
    e2e::Run("xdotool windowfocus --sync " + thief + " 2>/dev/null");
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] {
        return e2e::Run("xdotool getwindowfocus 2>/dev/null").find(std::to_string(std::stoul(thief))) == 0;
    })) << "the other window took the focus";
    e2e::Run("xdotool windowkill " + thief + " 2>/dev/null");
    const std::string window = e2e::FindWindowsOf(game.pid(), "Game").front();
    e2e::Run("xdotool windowfocus --sync " + window + " 2>/dev/null");
    // The game has the keyboard again (it records the key that asks its tick) and plays on with the pointer
    // wherever the other window left it.
    ASSERT_TRUE(game.waitTicks(25)) << game.errorOutput();
    ASSERT_NO_FATAL_FAILURE(QuitWithEscape(game));
    const std::string recorded = ReadFile(game.recordingPath());
    EXPECT_NE(recorded.find("start 1"), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("mouse"), std::string::npos) << recorded;
}

} // namespace
