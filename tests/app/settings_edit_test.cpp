// The settings file changed from the game: only the changed values' lines, the rest byte for byte, and a
// failed write leaves the file as it was.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <vector>

#include "app/settings_edit.h"
#include "support/text_files.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A file a player has edited: comments, blank lines, an unknown key and an inline comment.
constexpr char kPlayersFile[] =
    "# my settings\n"
    "\n"
    "volume = 1 ; too loud at night\n"
    "  fov=45\n"
    "shiny_new_thing = 7\n"
    "[controls]\n"
    "# left-handed\n"
    "forward = Up\n";

// Each row goes from text to text with no file involved, and the whole result is compared, so a
// stray change to a comment, blank line or line ending fails the row as surely as a wrong value.
TEST(SettingsEdit, OnlyTheChangedLinesAreRewritten) {
    const struct {
        const char* what;
        std::string text;
        // A change is section, key and value. An empty section name means the keys before the
        // first heading, so "forward" under "" and "forward" under "controls" are two different
        // keys.
        std::vector<SettingChange> changes;
        std::string want;
    } cases[] = {
        {"a value: its indent and inline comment stay", kPlayersFile, {{"", "volume", "0.8"}, {"", "fov", "60"}},
         "# my settings\n\nvolume = 0.8 ; too loud at night\n  fov = 60\nshiny_new_thing = 7\n[controls]\n"
         "# left-handed\nforward = Up\n"},
        {"a missing key goes after its section's last key", kPlayersFile, {{"", "vsync", "false"}},
         "# my settings\n\nvolume = 1 ; too loud at night\n  fov=45\nshiny_new_thing = 7\nvsync = false\n"
         "[controls]\n# left-handed\nforward = Up\n"},
        {"a control in its section, a missing one after the section's last key", kPlayersFile,
         {{"controls", "forward", "W, Up"}, {"controls", "thrust", "Mouse4"}},
         "# my settings\n\nvolume = 1 ; too loud at night\n  fov=45\nshiny_new_thing = 7\n[controls]\n"
         "# left-handed\nforward = W, Up\nthrust = Mouse4\n"},
        {"a key of the controls' name before the section is not the control", "forward = 1\n",
         {{"controls", "forward", "Up"}}, "forward = 1\n[controls]\nforward = Up\n"},
        {"the last of two lines of a key is the one read, and rewritten", "fov = 50\nfov = 55\n",
         {{"", "fov", "70"}}, "fov = 50\nfov = 70\n"},
        {"a key missing before the first section goes before it", "# only controls\n[controls]\nfire = MouseLeft\n",
         {{"", "volume", "0.5"}}, "# only controls\nvolume = 0.5\n[controls]\nfire = MouseLeft\n"},
        {"an empty section gets the key after its heading", "volume = 1\n[controls]\n# none yet\n",
         {{"controls", "jump", "Space"}}, "volume = 1\n[controls]\njump = Space\n# none yet\n"},
        {"Windows line endings stay, and a last line without one gets one", "volume = 1\r\nfov = 45",
         {{"", "fov", "90"}, {"", "max_fps", "60"}}, "volume = 1\r\nfov = 90\r\nmax_fps = 60\r\n"},
        {"an empty file", "", {{"", "volume", "0"}}, "volume = 0\n"},
    };
    // A rewritten line keeps its indent and inline comment but takes the "key = value" spacing: "
    // fov=45" becomes "  fov = 60", while an untouched "  fov=45" stays as typed.
    for (const auto& c : cases) EXPECT_EQ(EditSettingsText(c.text, c.changes), c.want) << c.what;
}

TEST(SettingsEdit, TheChangesAreTheValuesThatDiffer) {
    // Two equal settings must give no changes at all. The four edits below then give exactly four
    // entries, and their order is that of SettingChanges, not of the assignments: volume is set
    // first here and comes third.
    const GameSettings before = DefaultSettings();
    GameSettings after = before;
    EXPECT_TRUE(SettingChanges(before, after).empty());
    after.volume = 0.25;
    after.display.fieldOfView = 60; // written as 60, never 6e+01
    after.frames.vsync = false;
    // Both slots of a control go into one value, joined by a comma and a space: button 4 and key E
    // become "Mouse4, E".
    after.bindings.of(Control::Thrust) = {BoundInput::OfButton(4), BoundInput::OfKey(Key::E)};
    const std::vector<SettingChange> want = {
        {"", "fov", "60"}, {"", "vsync", "false"}, {"", "volume", "0.25"}, {"controls", "thrust", "Mouse4, E"}};
    EXPECT_EQ(SettingChanges(before, after), want);
}

// Each test gets a fresh folder holding nothing, so path names a file that does not exist until
// the test makes one there.
class SettingsFileEdit : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, which
        // is why the name is a std::string and not a literal.
        std::string name = testing::TempDir() + "arena-edit-XXXXXX";
        ASSERT_NE(mkdtemp(&name[0]), nullptr);
        dir = name;
        path = (dir / "settings.ini").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Counts the entries directly in the folder. With the settings file there the answer should be
    // 1; a temporary file left by a write would make it 2.
    int FilesInFolder() const {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++count;
        return count;
    }

    fs::path dir;
    std::string path;
};

TEST_F(SettingsFileEdit, TheFileIsChangedAndReadsBackAsTheChange) {
    ASSERT_TRUE(testsupport::WriteTextFile(path, kPlayersFile));
    std::string error;
    // The settings passed are plain defaults, whose volume is not 0.3. With a file already there
    // only the change list may reach it, so the defaults must not show up in the result.
    ASSERT_TRUE(WriteSettingChanges(path, {{"", "volume", "0.3"}}, DefaultSettings(), error)) << error;
    GameSettings read;
    std::vector<std::string> faults;
    ASSERT_TRUE(ReadSettingsFile(path, read, faults));
    EXPECT_EQ(read.volume, 0.3);
    // Up comes from the player's own line, where the default is W, so this fails if the file was
    // written anew from the settings.
    EXPECT_EQ(read.bindings.of(Control::Forward)[0], BoundInput::OfKey(Key::Up));
    // Found at position 0 means that the file starts with this text, the player's comment and
    // blank line included.
    EXPECT_EQ(testsupport::ReadFile(path).find("# my settings\n\nvolume = 0.3 ; too loud at night\n"), 0u);
    EXPECT_EQ(FilesInFolder(), 1) << "no temporary file is left";
}

TEST_F(SettingsFileEdit, AMissingFileIsWrittenWholeWithTheSettings) {
    // The "arena" folder does not exist yet, so the write has to make it before the file.
    const std::string nested = (dir / "arena" / "settings.ini").string();
    GameSettings settings = DefaultSettings();
    settings.volume = 0.4;
    std::string error;
    ASSERT_TRUE(WriteSettingChanges(nested, {{"", "volume", "0.4"}}, settings, error)) << error;
    EXPECT_EQ(testsupport::ReadFile(nested), SettingsFileText(settings));
}

// The file size limit refuses the write part way, as a full disk does: the player's file stays whole.
TEST_F(SettingsFileEdit, AFailedWriteLeavesTheOldFile) {
    // The added line of 200 characters takes the text well past the limit of 100 bytes set below,
    // so the write must fail before its end.
    const std::string players = kPlayersFile + std::string(200, '#') + "\n";
    ASSERT_TRUE(testsupport::WriteTextFile(path, players));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with EFBIG, which is the error the test wants reported.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without privileges.
    limit.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::string error;
    // The result is kept and checked later because the limit holds for the whole process: it has
    // to be lifted before a failing check or another test writes anything.
    const bool written = WriteSettingChanges(path, {{"", "volume", "0.5"}}, DefaultSettings(), error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "cannot write the file: file too large");
    EXPECT_EQ(testsupport::ReadFile(path), players);
    EXPECT_EQ(FilesInFolder(), 1) << "no temporary file is left";
}

TEST_F(SettingsFileEdit, AFifoIsNeitherReadNorReplaced) {
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so an
    // edit that simply opened the path would hang the test.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(WriteSettingChanges(path, {{"", "volume", "0.5"}}, DefaultSettings(), error));
    EXPECT_EQ(error, "not a regular file");
    // Renaming a new file over the path would succeed and destroy the FIFO, so its type is checked
    // as well as the error.
    EXPECT_TRUE(fs::is_fifo(path));
}

} // namespace
} // namespace game
