// The settings file changed from the game: only the changed values' lines, the rest byte for byte, what is
// written is what the next start reads, and the file is one game's at a time and never half written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/settings_edit.h"
#include "app/settings_file.h"
#include "record/whole_file.h"
#include "support/text_files.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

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

// Reading starts from the defaults, as a key the text leaves out keeps its default. The faults are
// dropped because several of the texts hold bad lines on purpose.
GameSettings Read(const std::string& text) {
    GameSettings settings = DefaultSettings();
    std::vector<std::string> faults;
    ReadSettingsText(text, "s.ini", settings, faults);
    return settings;
}

// The editor's promise: the edited text reads as the text with the changes made, and nothing else.
void ExpectReadsAsTheChange(const std::string& text, const std::vector<SettingChange>& changes,
                            const std::string& edited, const std::string& what) {
    // The wanted settings are reached without the editor: the old text is read, then each change
    // is set directly on the result, in order. A change the settings refuse ends the check at
    // once.
    GameSettings want = Read(text);
    for (const SettingChange& change : changes)
        ASSERT_EQ(SetSettingText(change.section, change.key, change.value, want), "") << what;
    // The comparison goes through SettingChanges, so a difference comes back as the key and the
    // value it was meant to have. The message is evaluated only when the check fails, so front()
    // is not called on an empty list.
    const std::vector<SettingChange> wrong = SettingChanges(Read(edited), want);
    EXPECT_TRUE(wrong.empty()) << what << ": " << wrong.front().key << " reads otherwise than "
                               << wrong.front().value;
}

TEST(SettingsEdit, WhatIsWrittenIsWhatTheNextStartReadsAndOnlyTheChangedLinesChange) {
    // "volume = 1 " and this make a line of the longest the reader takes.
    const std::string longComment = "; " + std::string(kMaxSettingsLine - 13, 'c');
    const struct {
        const char* what;
        // A std::string and not a char pointer, because the cases with a NUL in a comment use s
        // literals: a plain C string would end at the NUL and lose the rest of the text.
        std::string text;
        // A change can touch lines of controls it does not name, since two controls cannot share a
        // key. Giving Space to jump in an empty section also writes "hud = ", because hud has
        // Space by default and would otherwise clash with the new line on the next read.
        std::vector<SettingChange> changes;
        // Lines the reader refused count too. In "forward = W, back = W" the second is refused and
        // back reads as S. Once forward moves to Up, W is free and the old line would start to
        // work, so "back = S" is written to keep what the player had.
        std::string want;
    } cases[] = {
        {"a value: its indent, spacing and inline comment stay", kPlayersFile,
         {{"", "volume", "0.8"}, {"", "fov", "60"}},
         "# my settings\n\nvolume = 0.8 ; too loud at night\n  fov=60\nshiny_new_thing = 7\n[controls]\n"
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
        {"a last line of a bad value is rewritten", "volume = 0.5\nvolume = loud\n", {{"", "volume", "0.7"}},
         "volume = 0.5\nvolume = 0.7\n"},
        {"a key missing before the first section goes before it", "# only controls\n[controls]\nfire = MouseLeft\n",
         {{"", "volume", "0.5"}}, "# only controls\nvolume = 0.5\n[controls]\nfire = MouseLeft\n"},
        {"an empty section gets the key after its heading", "volume = 1\n[controls]\n# none yet\n",
         {{"controls", "jump", "Q"}}, "volume = 1\n[controls]\njump = Q\n# none yet\n"},
        {"Windows line endings stay, and a last line without one gets one", "volume = 1\r\nfov = 45",
         {{"", "fov", "90"}, {"", "max_fps", "60"}}, "volume = 1\r\nfov = 90\r\nmax_fps = 60\r\n"},
        {"an empty file", "", {{"", "volume", "0"}}, "volume = 0\n"},
        {"an empty value before a comment", "volume = ;c\nfov =\n", {{"", "volume", "0.5"}, {"", "fov", "50"}},
         "volume = 0.5 ;c\nfov = 50\n"},
        {"a line the new value makes too long: its comment moves above it",
         "volume = 1 " + longComment + "\n", {{"", "volume", "0.55"}},
         longComment + "\nvolume = 0.55\n"},
        {"a line too long already is read as blank: the key goes after it",
         "volume = 1 " + longComment + "cccccccc\n", {{"", "volume", "0.55"}},
         "volume = 1 " + longComment + "cccccccc\nvolume = 0.55\n"},
        {"a NUL in a comment: the line is read as blank", "volume = 1 ; a\0b\nfov = 50\n"s, {{"", "volume", "0.55"}},
         "volume = 1 ; a\0b\nfov = 50\nvolume = 0.55\n"s},
        {"a byte-order mark before a first-line heading",
         "\xEF\xBB\xBF[controls]\nfire = MouseLeft\n", {{"", "volume", "0.55"}},
         "\xEF\xBB\xBFvolume = 0.55\n[controls]\nfire = MouseLeft\n"},
        {"a last line ending in a lone CR", "volume = 1\r", {{"", "fov", "60"}}, "volume = 1\r\nfov = 60\n"},
        {"a heading written [ controls ] is another section", "[ controls ]\nfire = Q\n",
         {{"controls", "jump", "Q"}}, "[ controls ]\nfire = Q\n[controls]\njump = Q\n"},
        {"a key another control has by default is taken from it", "[controls]\n", {{"controls", "jump", "Space"}},
         "[controls]\njump = Space\nhud = \n"},
        {"\\v before a key is a blank", "\vvolume = 1\n", {{"", "volume", "0.55"}}, "\vvolume = 0.55\n"},
        {"\\f around a heading is a blank", "\f[controls]\f\nfire = Q\n", {{"", "volume", "0.55"}},
         "volume = 0.55\n\f[controls]\f\nfire = Q\n"},
        {"a control the reader set aside keeps reading as its default when the key it shared is freed",
         "[controls]\nforward = W\nback = W\n", {{"controls", "forward", "Up"}},
         "[controls]\nforward = Up\nback = S\n"},
        {"a control bound later than one the reader set aside would give way to it: that one is written too",
         "[controls]\nback = W\n", {{"controls", "forward", "W, C"}}, "[controls]\nback = S\nforward = W, C\n"},
        {"a key taken by another control lets go of the control that had it", "[controls]\njump = Q\n",
         {{"controls", "fire", "Q"}}, "[controls]\njump = \nfire = Q\n"},
        {"after an empty heading the keys are the game's again", "[video]\nx = 1\n[]\nvolume = 1\n",
         {{"", "fov", "50"}}, "[video]\nx = 1\n[]\nvolume = 1\nfov = 50\n"},
    };
    for (const auto& c : cases) {
        // Each case is checked twice: byte for byte against the wanted text, then by reading it
        // back. The first catches a line changed without need, the second a text that looks right
        // but reads as something else.
        std::string edited, error;
        ASSERT_TRUE(EditSettingsText(c.text, c.changes, edited, error)) << c.what << ": " << error;
        EXPECT_EQ(edited, c.want) << c.what;
        ExpectReadsAsTheChange(c.text, c.changes, edited, c.what);
    }
}

TEST(SettingsEdit, AValueNoLineCanHoldIsRefused) {
    std::string edited, error;
    // The value alone is 201 characters, over the 198 of a line, so moving a comment away could
    // not make room for it.
    EXPECT_FALSE(EditSettingsText("volume = 1\n", {{"", "screenshots", "/" + std::string(200, 's')}}, edited, error));
    EXPECT_EQ(error, "the value of screenshots is too long for a line of the file (198 characters)");
    // A bad value is refused in the reader's own words, but without a file name and line number in
    // front, since it does not come from a file.
    EXPECT_FALSE(EditSettingsText("", {{"", "volume", "loud"}}, edited, error));
    EXPECT_EQ(error, "volume wants 0 to 1, not 'loud'");
}

TEST(SettingsEdit, TheChangesAreTheValuesThatDiffer) {
    const GameSettings before = DefaultSettings();
    GameSettings after = before;
    EXPECT_TRUE(SettingChanges(before, after).empty());
    after.volume = 0.25;
    after.display.fieldOfView = 60; // written as 60, never 6e+01
    after.frames.vsync = false;
    // Mouse button 4 is written as Mouse4, and two inputs of one control are joined with a comma
    // and a space.
    after.bindings.of(Control::Thrust) = {BoundInput::OfButton(4), BoundInput::OfKey(Key::E)};
    // The order is part of the check: the list comes out in the settings' own order, not in that
    // of the assignments above, so fov and vsync stand before volume and the controls come last.
    const std::vector<SettingChange> want = {
        {"", "fov", "60"}, {"", "vsync", "false"}, {"", "volume", "0.25"}, {"controls", "thrust", "Mouse4, E"}};
    EXPECT_EQ(SettingChanges(before, after), want);
}

// Each test gets a new folder with a path for settings.ini in it. The file itself is not made
// here, so a test can put a plain file, a FIFO or a link in its place first.
class SettingsFileEdit : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp fills in the X's in place, so it is given the string's own buffer.
        std::string name = testing::TempDir() + "arena-edit-XXXXXX";
        ASSERT_NE(mkdtemp(&name[0]), nullptr);
        dir = name;
        path = (dir / "settings.ini").string();
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }

    // The files in the folder but the lock, which stays.
    std::vector<std::string> FilesInFolder() const {
        // The names come in the order the folder is walked, so a test that expects several of them
        // sorts them first.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().string() != SettingsLockPath(path)) names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // The note is dropped here; the tests that look at it call WriteSettingChanges themselves.
    bool Save(const std::vector<SettingChange>& changes, std::string& error) {
        std::string note;
        return WriteSettingChanges(path, changes, error, note);
    }

    fs::path dir;
    std::string path;
};

TEST_F(SettingsFileEdit, TheFileIsChangedAndReadsBackAsTheChange) {
    ASSERT_TRUE(testsupport::WriteTextFile(path, kPlayersFile));
    std::string error;
    ASSERT_TRUE(Save({{"", "volume", "0.3"}}, error)) << error;
    GameSettings read;
    std::vector<std::string> faults;
    ASSERT_TRUE(ReadSettingsFile(path, read, faults));
    EXPECT_EQ(read.volume, 0.3);
    EXPECT_EQ(read.bindings.of(Control::Forward)[0], BoundInput::OfKey(Key::Up));
    // Found at position 0, the text shows that the file still begins with the player's own lines
    // and that the comment after the value is kept.
    EXPECT_EQ(testsupport::ReadFile(path).find("# my settings\n\nvolume = 0.3 ; too loud at night\n"), 0u);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"settings.ini"}) << "no temporary file is left";
}

// A file not there yet is the first-run file of the defaults with the change: nothing else of this game's
// (the command line's values, say) goes into it.
TEST_F(SettingsFileEdit, AMissingFileIsTheFirstRunFileWithTheChange) {
    // The folder "arena" does not exist either, so the save has to make it before it can write.
    const std::string nested = (dir / "arena" / "settings.ini").string();
    std::string error, note;
    ASSERT_TRUE(WriteSettingChanges(nested, {{"", "volume", "0.4"}}, error, note)) << error;
    std::string want;
    // The wanted text is built from the defaults with the same edit, so it follows when a default
    // or a comment in the first-run file changes.
    ASSERT_TRUE(EditSettingsText(SettingsFileText(DefaultSettings()), {{"", "volume", "0.4"}}, want, error));
    EXPECT_EQ(testsupport::ReadFile(nested), want);
    EXPECT_NE(want.find("\nvolume = 0.4\n"), std::string::npos) << want;
}

// The file size limit refuses the write part way, as a full disk does: the player's file stays whole.
TEST_F(SettingsFileEdit, AFailedWriteLeavesTheOldFile) {
    // The added line of 120 characters makes the file longer than the limit of 100 bytes set
    // below, so writing the whole of it cannot succeed.
    const std::string players = kPlayersFile + std::string(120, '#') + "\n";
    ASSERT_TRUE(testsupport::WriteTextFile(path, players));
    ASSERT_TRUE(testsupport::WriteTextFile(SettingsLockPath(path), ""));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process that writes past the limit. With the signal ignored, the
    // write fails with an error instead, and that is what the save has to handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Only the soft limit is lowered; the hard one is left alone so that the process may raise the
    // soft one again.
    limit.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::string error;
    const bool written = Save({{"", "volume", "0.5"}}, error);
    // The limit holds for the whole process, so it is lifted before any check is made. An ASSERT
    // between the two setrlimit calls could leave the test early with the limit still in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "cannot write the file: file too large");
    EXPECT_EQ(testsupport::ReadFile(path), players);
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"settings.ini"}) << "no temporary file is left";
}

TEST_F(SettingsFileEdit, AFifoIsNeitherReadNorReplaced) {
    // Opening a FIFO to read normally blocks until someone opens it to write. Nobody does here, so
    // a save that opened it that way would hang the test.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(Save({{"", "volume", "0.5"}}, error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_TRUE(fs::is_fifo(path));
}

// The file keeps its mode; a read-only one is the player's word that it is not to change.
TEST_F(SettingsFileEdit, TheModeIsKeptAndAReadOnlyFileIsRefused) {
    ASSERT_TRUE(testsupport::WriteTextFile(path, "volume = 1\n"));
    // chmod sets the mode exactly, whatever the umask made of it when the file was written.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    std::string error;
    ASSERT_TRUE(Save({{"", "volume", "0.5"}}, error)) << error;
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    // Putting a new file in place of another takes write permission on the folder, not on the
    // file, so a read-only file is kept only because its mode is looked at.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(Save({{"", "volume", "0.25"}}, error));
    EXPECT_EQ(error, "the file is read-only");
    EXPECT_EQ(testsupport::ReadFile(path), "volume = 0.5\n");
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
}

// A symbolic link to a file not there yet is written through, as the state is: the link stays a link.
TEST_F(SettingsFileEdit, ALinkToNoFileIsWrittenThrough) {
    fs::create_directory(dir / "real");
    // The link's target is relative and so is looked up from the link's own folder, not from the
    // folder the test runs in.
    ASSERT_EQ(symlink("real/mine.ini", path.c_str()), 0);
    std::string error;
    ASSERT_TRUE(Save({{"", "volume", "0.5"}}, error)) << error;
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(Read(testsupport::ReadFile((dir / "real/mine.ini").string())).volume, 0.5);
    // The first save had to make the target; this one replaces a target that exists. Both must
    // leave the link itself in place.
    ASSERT_TRUE(Save({{"", "volume", "0.25"}}, error)) << error;
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(Read(testsupport::ReadFile(path)).volume, 0.25);
}

// A file of two names is replaced under the name the game knows; it says so, once, since the file it
// writes has one name.
TEST_F(SettingsFileEdit, AFileOfTwoNamesIsSavedUnderThisOneAndSaysSoOnce) {
    ASSERT_TRUE(testsupport::WriteTextFile(path, "volume = 1\n"));
    const std::string other = (dir / "other.ini").string();
    // Both names now lead to one file. The save puts a new file under path, so the other name
    // keeps the old contents, volume = 1, and the new file has a single name.
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
    std::string error, note;
    ASSERT_TRUE(WriteSettingChanges(path, {{"", "volume", "0.5"}}, error, note)) << error;
    EXPECT_EQ(note, path + " has 1 more names (hard links): the change is saved under this one only, the others "
                           "keep the file as it was");
    EXPECT_EQ(testsupport::ReadFile(other), "volume = 1\n");
    // Cleared so that the empty note below shows that the second save wrote nothing into it.
    note.clear();
    ASSERT_TRUE(WriteSettingChanges(path, {{"", "volume", "0.25"}}, error, note)) << error;
    EXPECT_EQ(note, "");
    EXPECT_EQ(testsupport::ReadFile(path), "volume = 0.25\n");
}

// What a game killed while it wrote left beside the file goes with the next change; other files stay.
TEST_F(SettingsFileEdit, TheTemporariesOfAKilledGameAreRemoved) {
    ASSERT_TRUE(testsupport::WriteTextFile(path, "volume = 1\n"));
    // A leftover is known by the file's own name, ".new." and six characters. The first two names
    // fit; the backup, the eight-character ending and the other file's temporary do not, and must
    // stay.
    for (const char* name : {"settings.ini.new.a1B2c3", "settings.ini.new.ZZZZZZ", "settings.ini.backup",
                             "settings.ini.new.toolong7", "other.ini.new.a1B2c3"}) {
        ASSERT_TRUE(testsupport::WriteTextFile((dir / name).string(), "volume = 0\n"));
    }
    std::string error;
    ASSERT_TRUE(Save({{"", "volume", "0.5"}}, error)) << error;
    std::vector<std::string> left = FilesInFolder();
    std::sort(left.begin(), left.end());
    // Four files are left, and the counts in the loop below start from that: a fifth is a
    // temporary file of the killed writer.
    EXPECT_EQ(left, (std::vector<std::string>{"other.ini.new.a1B2c3", "settings.ini", "settings.ini.backup",
                                              "settings.ini.new.toolong7"}));

    // Killed at any moment of its writing, a game leaves the file whole, and the next change removes what
    // it left.
    int leftBehind = 0;
    // The wait before the kill grows with kill % 7, from 0 to 6000 yields, so that the kills land
    // at different points of a save.
    for (int kill = 0; kill < 20; ++kill) {
        // No byte is sent through this pipe. The read ends when the last write end is closed,
        // which the child does after its first save.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(ready[0]);
            // The child stays in this loop until it is killed, so it does not run on into the
            // parent's checks or clean up the shared folder.
            for (int round = 0;; ++round) {
                std::string fault;
                Save({{"", "volume", round % 2 ? "0.5" : "0.25"}}, fault);
                if (round == 0) close(ready[1]);
            }
        }
        // The parent's own copy has to go first: while it is open, the read below would wait for
        // ever.
        close(ready[1]);
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 0) << "the writer has made one change";
        close(ready[0]);
        // A few more changes, then the kill lands wherever the writer is.
        for (int spin = 0; spin < 1000 * (kill % 7); ++spin) sched_yield();
        ::kill(writer, SIGKILL);
        int status = 0;
        // After waitpid the writer is gone and holds nothing open, so the folder can be looked at
        // without it changing.
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        // Whether a kill leaves a file is a matter of timing, so the number is printed and not
        // checked.
        leftBehind += FilesInFolder().size() > 4 ? 1 : 0;
        const double volume = Read(testsupport::ReadFile(path)).volume;
        EXPECT_TRUE(volume == 0.5 || volume == 0.25) << "the file is whole: " << testsupport::ReadFile(path);
        // Another key is changed here, so this save clears what was left behind and leaves the
        // volume the writer set as it was.
        ASSERT_TRUE(Save({{"", "fov", "50"}}, error)) << error;
        EXPECT_EQ(FilesInFolder().size(), 4u);
    }
    std::printf("kills that left a temporary file: %d of 20\n", leftBehind);
}

// Another game's change in the making: its temporary file is not taken for a killed game's, and this game
// waits for it to finish, then makes its own change over it.
TEST_F(SettingsFileEdit, AChangeWaitsForAnotherGamesAndKeepsIt) {
    ASSERT_TRUE(testsupport::WriteTextFile(path, "volume = 1\nfov = 45\n"));
    // Two gates made of pipes, each opened by closing its write end: ready tells the parent that
    // the child has the lock, go lets the child finish.
    int go[2], ready[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The child drops its own copy of go's write end; with it open, its read below would not
        // end when the parent closes the other one.
        close(go[1]);
        close(ready[0]);
        // The child plays the other game by hand, with the lock held and the temporary file
        // written but not yet renamed, so that the save under test meets it halfway through.
        const int lock = open(SettingsLockPath(path).c_str(), O_RDWR | O_CREAT, 0644);
        std::string temporary, fault;
        if (lock < 0 || flock(lock, LOCK_EX) != 0 ||
            !WriteTemporaryBeside(path + ".new", "volume = 0.5\nfov = 45\n", temporary, fault)) {
            _exit(1);
        }
        close(ready[1]);
        char byte;
        if (read(go[0], &byte, 1) != 0) _exit(1);
        // The rename comes before the exit, and the exit is what gives up the lock. Whoever waits
        // for the lock therefore finds the new file in place. _exit also skips the test program's
        // own clean-up.
        _exit(std::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : 1);
    }
    close(go[0]);
    close(ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 0) << "the other game holds the lock and has written its temporary file";
    bool saved = false;
    std::string error;
    // The save blocks on the lock, so it runs in a thread of its own while this one watches. saved
    // and error are read only after the join.
    std::thread saver([&] { saved = Save({{"", "fov", "60"}}, error); });
    // The saver has opened the lock and waits for it.
    const auto waiting = [&] {
        // Linux lists a process's open files here as links to their paths, so the lock's path in
        // the list shows that the saver has opened it. A descriptor closed meanwhile only sets the
        // error code, and the search goes on.
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            std::error_code code;
            if (fs::read_symlink(entry.path(), code) == SettingsLockPath(path)) return true;
        }
        return false;
    };
    while (!waiting()) sched_yield();
    close(go[1]);
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    saver.join();
    EXPECT_EQ(status, 0) << "the other game's temporary file was still there to rename";
    ASSERT_TRUE(saved) << error;
    // Both changes are there. A save that had read the file before it waited would have put volume
    // = 1 back.
    EXPECT_EQ(testsupport::ReadFile(path), "volume = 0.5\nfov = 60\n");
}

// Two games, each a process of its own, change the file at the same moment, a hundred times: every change
// of both is there after each round.
TEST_F(SettingsFileEdit, TwoGamesChangingTheFileTogetherKeepEveryChange) {
    ASSERT_TRUE(testsupport::WriteTextFile(path, kPlayersFile));
    int lost = 0;
    for (int round = 1; round <= 100; ++round) {
        // The round as hundredths: round 7 gives 0.07, round 37 gives 0.37 and round 100 gives
        // 1.00. Each round has a new value within volume's range, so an old one cannot pass for
        // it.
        const std::string volume = std::to_string(round / 100) + "." + std::to_string(round % 100 / 10) +
                                   std::to_string(round % 10);
        // Half a degree a round: round 1 gives 30.5, round 2 gives 31 and round 100 gives 80,
        // within what fov allows.
        const std::string fov = std::to_string(30 + round / 2) + (round % 2 ? ".5" : "");
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t games[2];
        for (int g = 0; g < 2; ++g) {
            games[g] = fork();
            ASSERT_GE(games[g], 0);
            if (games[g] == 0) {
                // The gate opens only when all copies of the write end are closed, so each child
                // closes its own before it waits.
                close(go[1]);
                char byte;
                if (read(go[0], &byte, 1) != 0) _exit(2);
                std::string fault;
                // The exit code tells the failures apart: 1 is a save that failed, 2 a gate that
                // did not open as planned.
                _exit(Save({g == 0 ? SettingChange{"", "volume", volume} : SettingChange{"", "fov", fov}}, fault)
                          ? 0
                          : 1);
            }
        }
        close(go[0]);
        close(go[1]); // both start at once
        for (const pid_t game : games) {
            int status = -1;
            ASSERT_EQ(waitpid(game, &status, 0), game);
            EXPECT_EQ(status, 0) << "round " << round;
        }
        const GameSettings read = Read(testsupport::ReadFile(path));
        // A round counts once even if both changes are lost. The numbers can be compared exactly,
        // since the same decimal text is parsed on both sides.
        lost += read.volume != std::stod(volume) || read.display.fieldOfView != std::stod(fov) ? 1 : 0;
    }
    EXPECT_EQ(lost, 0) << "rounds that lost a change";
    EXPECT_NE(testsupport::ReadFile(path).find("[controls]\n# left-handed\nforward = Up\n"), std::string::npos);
}

} // namespace
} // namespace game
