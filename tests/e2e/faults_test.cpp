// The real game against the faults players meet: broken sound files, a huge icon, fatal signals, a
// recording that cannot be written, a kill during a recorded game and the window losing its focus.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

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

void StartAndSettle(e2e::Game& game) {
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    game.settle(1.0);
}

void QuitWithEscape(e2e::Game& game) {
    game.key("Escape");
    int status = -1;
    ASSERT_TRUE(game.waitExit(5.0, status)) << game.errorOutput();
    EXPECT_EQ(status, 0) << game.errorOutput();
}

class Faults : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under the test X server"; }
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
    StartAndSettle(game);
    game.key("1");  // the chime's slot is the missing one
    game.settle(0.5);
    ASSERT_TRUE(game.running()) << game.errorOutput();
    EXPECT_TRUE(e2e::FindWindows("Error").empty()) << "no box may stop the game";
    QuitWithEscape(game);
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
    StartAndSettle(game);
    ASSERT_TRUE(game.running()) << game.errorOutput();
    QuitWithEscape(game);
    EXPECT_EQ(CountOf(game.errorOutput(), "Icon \"icon1.bmp\" skipped: "), 1) << game.errorOutput();
}

// A crash signal says so in one line, restores the display, and the game dies of that signal.
TEST_F(Faults, FatalSignalsRestoreTheDisplayAndEndTheGame) {
    const std::string modeBefore = e2e::ScreenDimensions();
    for (int sig : {SIGFPE, SIGBUS, SIGILL, SIGSEGV}) {
        SCOPED_TRACE(sig);
        e2e::Game game;
        StartAndSettle(game);
        game.signal(sig);
        int status = -1;
        ASSERT_TRUE(game.waitExit(5.0, status)) << game.errorOutput();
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
    ASSERT_TRUE(game.waitExit(5.0, status)) << game.errorOutput();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(game.errorOutput(), "game: cannot write the recording /no-such-folder/recording.txt\n");
    EXPECT_TRUE(e2e::FindWindowsOf(pid, "Game").empty());
}

// Terminated or interrupted during a recorded game: the recording holds every tick the game ran, so
// the simulator replays it to the very state the game ended in.
TEST_F(Faults, KilledDuringARecordedGameTheRecordingIsComplete) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        const std::string recording = e2e::ArtifactDir() + "/killed-" + std::to_string(sig) + "-recording.txt";
        const std::string statePath = e2e::ArtifactDir() + "/killed-" + std::to_string(sig) + "-state.json";
        std::remove(statePath.c_str());
        e2e::Game game;
        game.setArguments({"--start", "77", "--record", recording, "--state", statePath});
        StartAndSettle(game);
        game.keyDown("w");
        game.moveMouseRelative(80, -20);
        game.settle(0.5);
        game.signal(sig);
        int status = -1;
        ASSERT_TRUE(game.waitExit(3.0, status)) << game.errorOutput();
        game.keyUp("w");
        EXPECT_EQ(status, 128 + sig);
        e2e::ExpectReplayReaches(recording, statePath);
    }
}

// Losing the focus to another window and getting it back turns the view by nothing: the recording
// holds no mouse motion at all.
TEST_F(Faults, FocusLostAndRegainedDoesNotTurnTheView) {
    const std::string recording = e2e::ArtifactDir() + "/focus-recording.txt";
    e2e::Game game;
    game.setArguments({"--record", recording});
    StartAndSettle(game);
    e2e::Run("(xmessage -geometry 200x100+40+40 -title focus-thief away >/dev/null 2>&1 &)");
    std::string thief;
    ASSERT_TRUE(e2e::WaitFor(5, [&] {
        const auto ids = e2e::Run("xdotool search --name '^focus-thief$' 2>/dev/null");
        thief = ids.substr(0, ids.find('\n'));
        return !thief.empty();
    }));
    e2e::Run("xdotool windowfocus --sync " + thief + " 2>/dev/null");
    game.settle(0.5);
    e2e::Run("xdotool windowkill " + thief + " 2>/dev/null");
    const std::string window = e2e::FindWindowsOf(game.pid(), "Game").front();
    e2e::Run("xdotool windowfocus --sync " + window + " 2>/dev/null");
    game.settle(0.5);
    QuitWithEscape(game);
    const std::string recorded = ReadFile(recording);
    EXPECT_NE(recorded.find("start 1"), std::string::npos) << recorded;
    EXPECT_EQ(recorded.find("mouse"), std::string::npos) << recorded;
}

} // namespace
