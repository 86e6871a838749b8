// Two real games sharing one settings file: each one's changes from its options panel are all there, however
// close together the two save; and the file is never taken for a recording.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/settings_file.h"
#include "e2e/harness.h"
#include "support/text_files.h"

namespace {

// The settings both games read: windowed, so that the two fit one screen, and a comment of the player's.
constexpr char kSharedFile[] =
    "display = window\n"
    "window_size = 480x360\n"
    "# the two of us\n"
    "volume = 1\n"
    "fov = 45 ; wide enough\n"
    "[controls]\n"
    "forward = W, Up\n";

game::GameSettings ReadSettings(const std::string& path) {
    game::GameSettings settings = game::DefaultSettings();
    std::vector<std::string> faults;
    game::ReadSettingsFile(path, settings, faults);
    return settings;
}

// Whether the process has the file open (a game has the settings' lock open while it waits for it).
bool HasOpen(int pid, const std::string& path) {
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", code)) {
        if (std::filesystem::read_symlink(entry.path(), code) == path) return true;
    }
    return false;
}

// A game of the two, paused with its options panel open; false when it never got there.
bool StartWithThePanelOpen(e2e::Game& game, const std::string& settings, std::string& window) {
    game.setArguments({"--settings", settings});
    if (!game.start() || (window = game.waitForWindow()).empty()) return false;
    e2e::Run("xdotool windowfocus --sync " + window);
    if (!game.waitTicks(10) || game.pause().tick < 0) return false;
    game.key("Tab");
    return true;
}

TEST(SharedSettings, TwoGamesChangingTheFileAtOnceKeepEveryChange) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string settings = e2e::ArtifactDir() + "/shared-settings.ini";
    ASSERT_TRUE(testsupport::WriteTextFile(settings, kSharedFile));
    e2e::Game first, second;
    std::string firstWindow, secondWindow;
    ASSERT_TRUE(StartWithThePanelOpen(first, settings, firstWindow)) << first.errorOutput();
    ASSERT_TRUE(StartWithThePanelOpen(second, settings, secondWindow)) << second.errorOutput();
    // The second game's panel goes down to the field of view; the first one's stays on the volume.
    second.key("Down Down Down Down");

    // Each round one key to each game while the test holds the file's lock, as a third game changing the
    // settings would: once both games wait for it, it is let go and the two saves meet. The first game's
    // volume steps down and up, the second's field of view up and down; both changes are in the file.
    const std::string lockPath = game::SettingsLockPath(settings);
    constexpr int kRounds = 100;
    int lost = 0;
    for (int round = 1; round <= kRounds; ++round) {
        const bool odd = round % 2 == 1;
        const double volume = odd ? 0.95 : 1, fov = odd ? 50 : 45;
        const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(flock(lock, LOCK_EX), 0);
        e2e::Run(std::string("xdotool key --window ") + firstWindow + " " + (odd ? "Left" : "Right") +
                 " key --window " + secondWindow + " " + (odd ? "Right" : "Left"));
        const bool waiting = e2e::WaitFor(e2e::kPatience, [&] {
            return HasOpen(first.pid(), lockPath) && HasOpen(second.pid(), lockPath);
        });
        close(lock);
        ASSERT_TRUE(waiting) << "round " << round << ": both games wait for the lock";
        const bool kept = e2e::WaitFor(e2e::kPatience, [&] {
            const game::GameSettings read = ReadSettings(settings);
            return read.volume == volume && read.display.fieldOfView == fov;
        });
        if (!kept) {
            ++lost;
            ADD_FAILURE() << "round " << round << " lost a change:\n" << testsupport::ReadFile(settings);
            break;
        }
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(testsupport::ReadFile(settings), kSharedFile) << "after an even number of rounds, as it was";

    e2e::Run("xdotool windowfocus --sync " + firstWindow);
    first.key("Escape");
    EXPECT_EQ(first.quit(), 0) << first.errorOutput();
    e2e::Run("xdotool windowfocus --sync " + secondWindow);
    second.key("Escape");
    EXPECT_EQ(second.quit(), 0) << second.errorOutput();
    EXPECT_EQ(first.errorOutput() + second.errorOutput(), "") << "no save failed";
}

// A recording or a state over the settings file would leave neither: the game refuses it before it starts.
TEST(SharedSettings, ARecordingOrStateOverTheSettingsFileIsRefused) {
    const std::string settings = e2e::ArtifactDir() + "/record-over-settings.ini";
    ASSERT_TRUE(testsupport::WriteTextFile(settings, kSharedFile));
    for (const char* option : {"--record", "--state"}) {
        int status = -1;
        const std::string said = e2e::Run("cd '" GAME_DATA_DIR "' && ALSOFT_DRIVERS=null '" GAME_PATH "' --settings '" +
                                              settings + "' " + option + " '" + settings + "' </dev/null 2>&1",
                                          &status);
        EXPECT_EQ(status, 2) << option;
        EXPECT_EQ(said, std::string("game: ") + option + " names the settings file '" + settings.substr(0, 64) +
                            (settings.size() > 64 ? "...'" : "'") + "\n");
        EXPECT_EQ(testsupport::ReadFile(settings), kSharedFile) << option;
    }
}

} // namespace
