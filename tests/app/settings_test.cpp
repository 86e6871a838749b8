// The settings file: every key, every bad value, the first-run file and files that must not be trusted.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/options.h"
#include "app/settings_edit.h"
#include "app/settings.h"
#include "support/text_files.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, with XDG_CONFIG_HOME and HOME pointed into it.
class SettingsFiles : public ::testing::Test {
  protected:
    fs::path dir;
    // What the two variables held before the test; TearDown puts it back, as the environment is
    // shared by the tests of one process.
    std::string savedConfig, savedHome;

    void SetUp() override {
        char name[] = "/tmp/arena-settings-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        savedConfig = Env("XDG_CONFIG_HOME");
        savedHome = Env("HOME");
        // Neither folder is made here. A test of the first run relies on that, and one that needs
        // a file at the usual place makes the folder itself.
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("HOME", (dir / "home").c_str(), 1);
    }

    void TearDown() override {
        setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        setenv("HOME", savedHome.c_str(), 1);
        // A file can be removed only from a folder its owner may write to, so the owner's rights
        // are added before the folder is emptied.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }

    // Static, so that the lambdas in the tables of cases can call it without capturing the
    // fixture; a lambda that captures does not turn into a plain function pointer. An unset
    // variable reads as empty, because a std::string cannot be made from a null pointer.
    static std::string Env(const char* name) {
        const char* value = std::getenv(name);
        return value ? value : "";
    }

    // Written in binary so that the bytes stay as given. The name may lead into a subfolder, which
    // must exist already; the full path comes back for use in the expected messages.
    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // This holds while XDG_CONFIG_HOME is as SetUp left it; a test that changes the variable
    // spells out its paths itself.
    std::string UsualPath() const { return (dir / "config/arena/settings.ini").string(); }
};

// Every setting of one equal to the other's.
void ExpectSameSettings(const GameSettings& got, const GameSettings& want) {
    // Each field has a check of its own, so a failure shows which setting differs and both its
    // values.
    EXPECT_EQ(got.display.display, want.display.display);
    EXPECT_EQ(got.display.windowWidth, want.display.windowWidth);
    EXPECT_EQ(got.display.windowHeight, want.display.windowHeight);
    EXPECT_EQ(got.display.renderScale, want.display.renderScale);
    EXPECT_EQ(got.display.fieldOfView, want.display.fieldOfView);
    EXPECT_EQ(got.frames.vsync, want.frames.vsync);
    EXPECT_EQ(got.frames.maxFps, want.frames.maxFps);
    EXPECT_EQ(got.frames.interpolate, want.frames.interpolate);
    EXPECT_EQ(got.sensitivity, want.sensitivity);
    EXPECT_EQ(got.invertMouse, want.invertMouse);
    EXPECT_EQ(got.volume, want.volume);
    EXPECT_EQ(got.padLookSpeed, want.padLookSpeed);
    EXPECT_EQ(got.screenshots, want.screenshots);
    // The controls are numbered from 0 to kControlCount - 1. All the slots are compared, the empty
    // ones too, so an input too many or in the wrong order shows. Comparing by name makes a
    // failure readable.
    for (int c = 0; c < kControlCount; ++c) {
        const Control control = static_cast<Control>(c);
        for (int i = 0; i < kInputsPerControl; ++i) {
            EXPECT_EQ(InputName(got.bindings.of(control)[i]), InputName(want.bindings.of(control)[i]))
                << ControlName(control);
        }
    }
}

TEST_F(SettingsFiles, EveryKeyIsRead) {
    const std::string path =
        Write("all.ini", "; comment\n# comment too\n\n"
                         "display = window\nwindow_size = 1920x1080\nrender_scale = 0.5\nfov = 75\n"
                         "vsync = false\nmax_fps = 144\ninterpolate = off\n"
                         "sensitivity = 0.002\ninvert_mouse = yes\npad_look_speed = 3\nvolume = 0.25\n"
                         "screenshots = /tmp/shots here\n");
    // The reader only changes what the file names, so the settings are filled with the defaults
    // first.
    GameSettings settings = DefaultSettings();
    std::vector<std::string> faults;
    ASSERT_TRUE(ReadSettingsFile(path, settings, faults));
    // The message is evaluated only when the check fails, so faults[0] is not touched while the
    // list is empty.
    EXPECT_TRUE(faults.empty()) << faults[0];
    GameSettings want = DefaultSettings();
    // Each value given here differs from its default, so a key that was passed over without a
    // fault would still be seen.
    want.display.display = DisplayChoice::Window;
    want.display.windowWidth = 1920;
    want.display.windowHeight = 1080;
    want.display.renderScale = 0.5;
    want.display.fieldOfView = 75;
    // In order: vsync, the frame cap and interpolation.
    want.frames = FramePacing{false, 144, false};
    want.sensitivity = 0.002;
    want.invertMouse = true;
    want.volume = 0.25;
    want.padLookSpeed = 3;
    want.screenshots = "/tmp/shots here";
    ExpectSameSettings(settings, want);
}

TEST_F(SettingsFiles, ValuesAtTheirEdgesAndEveryWayOfSayingYesAndNo) {
    struct Case {
        const char* line;
        // A plain function pointer is enough, as the lambdas look at nothing but the settings they
        // are given.
        bool (*holds)(const GameSettings&);
    } cases[] = {
        {"display = mode", [](const GameSettings& s) { return s.display.display == DisplayChoice::Mode; }},
        {"display = desktop",
         [](const GameSettings& s) { return s.display.display == DisplayChoice::Desktop; }},
        {"window_size = 320x16384",
         [](const GameSettings& s) {
             // 320 and 16384 are the limits the reader names in its message, so both ends of the
             // range are tried in one line.
             return s.display.windowWidth == 320 && s.display.windowHeight == 16384;
         }},
        {"render_scale = 0.25", [](const GameSettings& s) { return s.display.renderScale == 0.25; }},
        {"render_scale = 1", [](const GameSettings& s) { return s.display.renderScale == 1; }},
        {"fov = 30", [](const GameSettings& s) { return s.display.fieldOfView == 30; }},
        {"fov = 100", [](const GameSettings& s) { return s.display.fieldOfView == 100; }},
        {"fov = 72.5", [](const GameSettings& s) { return s.display.fieldOfView == 72.5; }},
        {"vsync = off", [](const GameSettings& s) { return !s.frames.vsync; }},
        {"vsync = no", [](const GameSettings& s) { return !s.frames.vsync; }},
        {"max_fps = 0", [](const GameSettings& s) { return s.frames.maxFps == 0; }},
        {"max_fps = 1", [](const GameSettings& s) { return s.frames.maxFps == 1; }},
        {"max_fps = 1000", [](const GameSettings& s) { return s.frames.maxFps == 1000; }},
        {"interpolate = false", [](const GameSettings& s) { return !s.frames.interpolate; }},
        {"interpolate = 0", [](const GameSettings& s) { return !s.frames.interpolate; }},
        {"sensitivity = 0.1", [](const GameSettings& s) { return s.sensitivity == 0.1; }},
        {"volume = 0", [](const GameSettings& s) { return s.volume == 0; }},
        {"volume = 1", [](const GameSettings& s) { return s.volume == 1; }},
        {"invert_mouse = true", [](const GameSettings& s) { return s.invertMouse; }},
        {"invert_mouse = 1", [](const GameSettings& s) { return s.invertMouse; }},
        {"invert_mouse=on", [](const GameSettings& s) { return s.invertMouse; }},
        {"screenshots = ~/shots",
         [](const GameSettings& s) { return s.screenshots == Env("HOME") + "/shots"; }},
    };
    for (const Case& c : cases) {
        // Each case starts from new defaults, so a value left by the case before cannot make a
        // check pass.
        GameSettings settings = DefaultSettings();
        std::vector<std::string> faults;
        // ReadSettingsText works on text in memory; the name "s.ini" is used only in front of a
        // fault.
        ReadSettingsText(std::string(c.line) + "\n", "s.ini", settings, faults);
        EXPECT_TRUE(faults.empty()) << c.line << ": " << (faults.empty() ? "" : faults[0]);
        EXPECT_TRUE(c.holds(settings)) << c.line;
    }
    GameSettings settings = DefaultSettings();
    std::vector<std::string> faults;
    // Two good lines for one key are no fault.
    ReadSettingsText("invert_mouse = yes\ninvert_mouse = no\n", "s.ini", settings, faults);
    EXPECT_FALSE(settings.invertMouse) << "the later line wins";

    settings = DefaultSettings();
    // Some readers of such files take an indented line as more of the value above. Here it is a
    // line of its own, so volume becomes 0.5 and does not stay at its default of 1.
    ReadSettingsText("sensitivity = 0.002\n  volume = 0.5\n", "s.ini", settings, faults);
    EXPECT_TRUE(faults.empty()) << faults[0];
    EXPECT_EQ(settings.sensitivity, 0.002) << "an indented line does not run on from the value above";
    EXPECT_EQ(settings.volume, 0.5);
}

// Each bad line is one message naming the file and line; that key keeps its default, the others are read.
TEST_F(SettingsFiles, EachBadLineIsOneMessageAndKeepsTheDefault) {
    struct Case {
        // Some lines hold raw bytes. In the one with \xC3\xA9 the literal is split before "cran",
        // because a hex escape takes in all the hex digits that follow and c is one of them.
        const char* line;
        // A long value is quoted up to 32 characters and then cut with dots. The 40 digits become
        // 32, and of the 20 control bytes 8 are quoted, each as four characters, which is 32
        // again.
        const char* message;
    } cases[] = {
        {"display = fullscreen", "s.ini:2: display wants mode, desktop or window, not 'fullscreen'"},
        {"window_size = 1280", "s.ini:2: window_size wants WIDTHxHEIGHT, each 320 to 16384, not '1280'"},
        {"window_size = 100x100",
         "s.ini:2: window_size wants WIDTHxHEIGHT, each 320 to 16384, not '100x100'"},
        {"window_size = 1280x-1",
         "s.ini:2: window_size wants WIDTHxHEIGHT, each 320 to 16384, not '1280x-1'"},
        {"render_scale = 0.2", "s.ini:2: render_scale wants 0.25 to 1, not '0.2'"},
        {"render_scale = 1.5", "s.ini:2: render_scale wants 0.25 to 1, not '1.5'"},
        {"fov = 29.9", "s.ini:2: fov wants degrees from 30 to 100, not '29.9'"},
        {"fov = 100.5", "s.ini:2: fov wants degrees from 30 to 100, not '100.5'"},
        {"fov = 0", "s.ini:2: fov wants degrees from 30 to 100, not '0'"},
        {"fov = -45", "s.ini:2: fov wants degrees from 30 to 100, not '-45'"},
        {"fov = wide", "s.ini:2: fov wants degrees from 30 to 100, not 'wide'"},
        {"fov = 90deg", "s.ini:2: fov wants degrees from 30 to 100, not '90deg'"},
        {"fov = nan", "s.ini:2: fov wants degrees from 30 to 100, not 'nan'"},
        {"fov =", "s.ini:2: fov wants degrees from 30 to 100, not ''"},
        {"vsync = sometimes", "s.ini:2: vsync wants true or false, not 'sometimes'"},
        {"vsync =", "s.ini:2: vsync wants true or false, not ''"},
        {"max_fps = 1001", "s.ini:2: max_fps wants a whole number from 0 (no cap) to 1000, not '1001'"},
        {"max_fps = -1", "s.ini:2: max_fps wants a whole number from 0 (no cap) to 1000, not '-1'"},
        {"max_fps = +60", "s.ini:2: max_fps wants a whole number from 0 (no cap) to 1000, not '+60'"},
        {"max_fps = 59.94", "s.ini:2: max_fps wants a whole number from 0 (no cap) to 1000, not '59.94'"},
        {"max_fps = 99999999999999999999",
         "s.ini:2: max_fps wants a whole number from 0 (no cap) to 1000, not '99999999999999999999'"},
        {"max_fps = unlimited",
         "s.ini:2: max_fps wants a whole number from 0 (no cap) to 1000, not 'unlimited'"},
        {"interpolate = smooth", "s.ini:2: interpolate wants true or false, not 'smooth'"},
        {"sensitivity = 0", "s.ini:2: sensitivity wants radians per pixel above 0 and at most 0.1, not '0'"},
        {"sensitivity = nan",
         "s.ini:2: sensitivity wants radians per pixel above 0 and at most 0.1, not 'nan'"},
        {"invert_mouse = maybe", "s.ini:2: invert_mouse wants true or false, not 'maybe'"},
        {"volume = -0.5", "s.ini:2: volume wants 0 to 1, not '-0.5'"},
        {"volume = 2", "s.ini:2: volume wants 0 to 1, not '2'"},
        {"volume =", "s.ini:2: volume wants 0 to 1, not ''"},
        {"screenshots =", "s.ini:2: screenshots wants a folder, not ''"},
        {"colour = red", "s.ini:2: unknown key 'colour'"},
        {"display = plein \xC3\xA9" "cran",
         "s.ini:2: display wants mode, desktop or window, not 'plein \\xC3\\xA9cran'"},
        {"colour\x7F = red", "s.ini:2: unknown key 'colour\\x7F'"},
        {"just words", "s.ini:2: not a key = value line: 'just words'"},
        {"[unclosed", "s.ini:2: not a key = value line: '[unclosed'"},
        {"volume = 0123456789012345678901234567890123456789",
         "s.ini:2: volume wants 0 to 1, not '01234567890123456789012345678901...'"},
        // Bytes quoted escaped take four characters each: fewer of them are quoted, and the line stays short.
        {"window_size = \x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01",
         "s.ini:2: window_size wants WIDTHxHEIGHT, each 320 to 16384, not "
         "'\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01...'"},
    };
    for (const Case& c : cases) {
        GameSettings settings = DefaultSettings();
        const GameSettings defaults = settings;
        std::vector<std::string> faults;
        ReadSettingsText(std::string("sensitivity = 0.005\n") + c.line + "\ninvert_mouse = true\n", "s.ini",
                         settings, faults);
        // This stops the test if there is no fault, so that faults[0] exists on the next line.
        ASSERT_EQ(faults.size(), 1u) << c.line;
        EXPECT_EQ(faults[0], c.message);
        EXPECT_EQ(settings.display.display, defaults.display.display) << c.line;
        EXPECT_EQ(settings.display.windowWidth, defaults.display.windowWidth) << c.line;
        EXPECT_EQ(settings.display.renderScale, defaults.display.renderScale) << c.line;
        // Some defaults are written out as numbers here, so a changed default shows up as well as
        // a bad value let through.
        EXPECT_EQ(settings.display.fieldOfView, 45) << c.line;
        EXPECT_TRUE(settings.frames.vsync) << c.line;
        EXPECT_EQ(settings.frames.maxFps, 0) << c.line;
        EXPECT_TRUE(settings.frames.interpolate) << c.line;
        EXPECT_EQ(settings.volume, defaults.volume) << c.line;
        EXPECT_EQ(settings.screenshots, defaults.screenshots) << c.line;
        EXPECT_EQ(settings.sensitivity, 0.005) << "the good lines around it are read: " << c.line;
        EXPECT_TRUE(settings.invertMouse) << c.line;
    }
}

TEST_F(SettingsFiles, SectionsAreReportedOnceAndLongOrNulLinesAreSkipped) {
    GameSettings settings = DefaultSettings();
    std::vector<std::string> faults;
    // The third and fourth lines belong to the unknown section and bring no fault of their own;
    // its heading has the only one. The long line and the NUL line are reported even there. The
    // NUL text is built with its length of 12, since a C string would end at the NUL.
    const std::string text = "volume = 0.5\n[video]\ndisplay = window\nvolume = 0.1\n" +
                             std::string(300, 'x') + "\n" + std::string("vol\0ume = 0\n", 12) +
                             "[]\nsensitivity = 0.002\n";
    ReadSettingsText(text, "t.ini", settings, faults);
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0], "t.ini:2: unknown section 'video': its keys are ignored");
    EXPECT_EQ(faults[1], "t.ini:5: line longer than 198 characters");
    EXPECT_EQ(faults[2], "t.ini:6: a NUL byte in the line");
    EXPECT_EQ(settings.volume, 0.5) << "keys under a section are not the game's";
    // The line "display = window" stood under [video], so the default is still there.
    EXPECT_EQ(settings.display.display, DisplayChoice::Mode);
    EXPECT_EQ(settings.sensitivity, 0.002) << "after an empty heading the keys are the game's again";
}

// A file of nothing but bad lines is told line by line up to twenty, then in one line that counts the rest,
// each value quoted with its control bytes escaped.
TEST_F(SettingsFiles, AFloodOfBadLinesIsToldInTwentyOneLines) {
    std::string text;
    // Each line is 18 bytes, so the text is 180000 bytes in all. That is more than
    // ReadSettingsFile takes from a file, so the text is handed straight to the reader. The escape
    // byte begins a sequence that clears a terminal, hence the need to quote it escaped.
    for (int line = 0; line < 10000; ++line) text += "volume = \x1B[2Jloud\n";
    GameSettings settings = DefaultSettings();
    std::vector<std::string> faults;
    ReadSettingsText(text, "flood.ini", settings, faults);
    ASSERT_EQ(faults.size(), 21u);
    EXPECT_EQ(faults[0], "flood.ini:1: volume wants 0 to 1, not '\\x1B[2Jloud'");
    EXPECT_EQ(faults[19], "flood.ini:20: volume wants 0 to 1, not '\\x1B[2Jloud'");
    // 20 faults are told and 10000 - 20 = 9980 are counted. The number after the file name is the
    // first line that is not told by itself.
    EXPECT_EQ(faults[20], "flood.ini:21: 9980 more faults from this line on, not shown");
    EXPECT_EQ(settings.volume, 1);

    faults.clear();
    ReadSettingsText(std::string(20, '\n') + "a\nb\n", "two.ini", settings, faults);
    ASSERT_EQ(faults.size(), 2u) << "two faults are both told";
}

// Editors put a byte-order mark before the first line of a UTF-8 file: it is no part of that line.
TEST_F(SettingsFiles, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // Both a comment and a key are tried as the first line. With the mark taken as part of it, the
    // first would not begin with # and the second would be an unknown key.
    for (const std::string first : {"# Arena's settings\n", "volume = 0.5\n"}) {
        GameSettings settings = DefaultSettings();
        std::vector<std::string> faults;
        ReadSettingsText("\xEF\xBB\xBF" + first + "sensitivity = 0.002\n", "bom.ini", settings, faults);
        EXPECT_TRUE(faults.empty()) << faults[0];
        EXPECT_EQ(settings.sensitivity, 0.002);
    }
    GameSettings settings = DefaultSettings();
    std::vector<std::string> faults;
    // Here the mark is before the second line and so becomes part of the key's name. That key is
    // unknown, and volume keeps the 0.5 of the line before.
    ReadSettingsText("volume = 0.5\n\xEF\xBB\xBFvolume = 0.25\n", "late.ini", settings, faults);
    ASSERT_EQ(faults.size(), 1u) << "only before the first line";
    EXPECT_EQ(settings.volume, 0.5);
}

// The first run writes every key with a comment each; read back, it gives the very same settings.
TEST_F(SettingsFiles, FirstRunWritesEveryKeyAndReadsItBackTheSame) {
    std::vector<std::string> faults;
    // An empty path stands for the usual place. With no file there yet, this call makes the
    // folder, writes the file and gives the defaults without a fault.
    const GameSettings first = LoadSettings("", faults);
    EXPECT_TRUE(faults.empty()) << faults[0];
    const std::string text = testsupport::ReadFile(UsualPath());
    ASSERT_FALSE(text.empty()) << "the first run writes " << UsualPath();
    // The entries that end in a line break are checked for the whole value, the others only for
    // how the line begins.
    for (const char* key : {"display = mode", "window_size = 1280x1024", "render_scale = 1", "fov = 45\n",
                            "vsync = true\n", "max_fps = 0\n", "interpolate = true\n", "sensitivity = 0.003",
                            "invert_mouse = false", "pad_look_speed = 1\n", "volume = 1", "screenshots = "}) {
        // The line break in front ties the key to the start of a line, so a mention inside a
        // comment does not count.
        EXPECT_NE(text.find(std::string("\n") + key), std::string::npos) << key << " in\n" << text;
    }
    EXPECT_NE(text.find("\nscreenshots = ~/Pictures/Arena\n"), std::string::npos) << text;
    const size_t controlsAt = text.find("\n[controls]\n");
    ASSERT_NE(controlsAt, std::string::npos) << text;
    size_t comments = 0, keys = 0;
    // Steps from the start of one line to the next up to the controls. Whatever does not begin
    // with # is counted as a key, so the 12 expected below also means that no blank line stands
    // between them.
    for (size_t at = 0; at < controlsAt; at = text.find('\n', at) + 1)
        (text[at] == '#' ? comments : keys) += 1;
    EXPECT_EQ(keys, 12u);
    EXPECT_GE(comments, keys) << "a comment line for each key";
    for (const char* control : {"forward = W\n", "back = S\n", "left = A\n", "right = D\n", "thrust = E\n",
                                "jump = MouseRight\n", "fire = MouseLeft\n", "weapon_1 = 1\n", "weapon_4 = 4\n",
                                "pause = P\n", "hud = Space\n", "monster_arrow = Enter\n", "spare_sound = X\n",
                                "new_arena = R\n", "screenshot = F12\n", "quit = Escape\n"}) {
        // The search starts at the heading, so a line in the part above cannot be taken for a
        // control's.
        EXPECT_NE(text.find(control, controlsAt), std::string::npos) << control << " in\n" << text;
    }
    // The lock file may stay beside the settings; a file of any other name would be a leftover of
    // the writing.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "config/arena")) {
        EXPECT_TRUE(entry.path().filename() == "settings.ini" || entry.path().filename() == "settings.ini.lock")
            << "no temporary file is left: " << entry.path();
    }

    // The same call again now finds the file and reads it, so this compares what was written with
    // what it was written from.
    const GameSettings second = LoadSettings("", faults);
    EXPECT_TRUE(faults.empty()) << faults[0];
    EXPECT_EQ(second.display.display, first.display.display);
    EXPECT_EQ(second.display.windowWidth, first.display.windowWidth);
    EXPECT_EQ(second.display.windowHeight, first.display.windowHeight);
    EXPECT_EQ(second.display.renderScale, first.display.renderScale);
    EXPECT_EQ(second.display.fieldOfView, 45);
    EXPECT_TRUE(second.frames.vsync);
    EXPECT_EQ(second.frames.maxFps, 0);
    EXPECT_TRUE(second.frames.interpolate);
    EXPECT_EQ(second.sensitivity, first.sensitivity);
    EXPECT_EQ(second.invertMouse, first.invertMouse);
    EXPECT_EQ(second.volume, first.volume);
    EXPECT_EQ(second.screenshots, first.screenshots);
    // Compared with the defaults and not with the first result, so that an error in both loads
    // would not go unseen.
    EXPECT_TRUE(second.bindings == DefaultBindings());
}

// The file written for settings other than the defaults reads back as those very settings.
TEST_F(SettingsFiles, TheWrittenFileReadsBackAsTheSettingsItWasWrittenFrom) {
    // Each setting is moved away from its default, since a value missing from the text would
    // otherwise read back right by chance.
    GameSettings chosen = DefaultSettings();
    chosen.display.display = DisplayChoice::Window;
    chosen.display.windowWidth = 1600;
    chosen.display.windowHeight = 900;
    chosen.display.renderScale = 0.75;
    // Fractions such as this one and 0.0045 below have to come back exactly, so the text must hold
    // enough digits.
    chosen.display.fieldOfView = 87.25;
    chosen.frames.vsync = false;
    chosen.frames.maxFps = 1000;
    chosen.frames.interpolate = false;
    chosen.sensitivity = 0.0045;
    chosen.invertMouse = true;
    chosen.volume = 0.3;
    chosen.padLookSpeed = 2.5;
    chosen.screenshots = "/tmp/shots";
    // The order counts: W is the default and now comes second, after Up.
    chosen.bindings.of(Control::Forward) = {BoundInput::OfKey(Key::Up), BoundInput::OfKey(Key::W)};
    // One input and an empty slot. What is written must read back with the second slot still
    // empty.
    chosen.bindings.of(Control::Thrust) = {BoundInput::OfButton(4), BoundInput()};
    // A control with no input is written with an empty value, which has to read as unbound and not
    // as the default P.
    chosen.bindings.of(Control::Pause) = {};
    GameSettings read = DefaultSettings();
    std::vector<std::string> faults;
    ReadSettingsText(SettingsFileText(chosen), "w.ini", read, faults);
    EXPECT_TRUE(faults.empty()) << faults[0];
    ExpectSameSettings(read, chosen);
}

// However long the home's path, the first-run file is one the game reads: every line within the reader's
// limit, no fault, and the screenshots in the home.
TEST_F(SettingsFiles, AFirstRunUnderALongHomeWritesAFileTheGameReads) {
    // With 190 characters the path alone still fits a line of 198, but not behind "screenshots =
    // ", which takes 14 more: 204 in all. With 1000 it could not fit in any way.
    for (const size_t length : {size_t(190), size_t(1000)}) {
        std::string home = (dir / "h").string();
        while (home.size() < length) home += "/abcdefghi";
        // The settings stay under XDG_CONFIG_HOME, whose path is short, so the long home need not
        // exist.
        setenv("HOME", home.c_str(), 1);
        // Removes the file of the round before, so that the second length is a first run too.
        fs::remove_all(dir / "config");
        std::vector<std::string> faults;
        const GameSettings first = LoadSettings("", faults);
        EXPECT_TRUE(faults.empty()) << faults[0];
        const std::string text = testsupport::ReadFile(UsualPath());
        for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1)
            EXPECT_LE(text.find('\n', at) - at, static_cast<size_t>(kMaxSettingsLine)) << text.substr(at, 60);
        const GameSettings second = LoadSettings("", faults);
        EXPECT_TRUE(faults.empty()) << faults[0];
        // The file can stay within the limit because it holds the folder as ~/Pictures/Arena; the
        // home is put in when the line is read, so its length does not matter.
        EXPECT_EQ(second.screenshots, home + "/Pictures/Arena");
        EXPECT_EQ(second.screenshots, first.screenshots);
    }
}

// A symbolic link at the usual place to a file not there yet: the first run writes the file it names.
TEST_F(SettingsFiles, AFirstRunWritesThroughALinkToNoFile) {
    fs::create_directories(dir / "config/arena");
    fs::create_directories(dir / "dotfiles");
    // The target's folder exists and only the file is missing. To a reader the usual place then
    // looks empty, although there is already a link under that name.
    ASSERT_EQ(symlink((dir / "dotfiles/arena.ini").c_str(), UsualPath().c_str()), 0);
    std::vector<std::string> faults;
    LoadSettings("", faults);
    EXPECT_TRUE(faults.empty()) << faults[0];
    EXPECT_TRUE(fs::is_symlink(UsualPath()));
    // The target holds the full first-run text, and the link is still a link, so the writing went
    // through it and did not replace it.
    EXPECT_EQ(testsupport::ReadFile((dir / "dotfiles/arena.ini").string()), SettingsFileText(DefaultSettings()));
}

TEST_F(SettingsFiles, AnExistingFileIsNeverRewritten) {
    fs::create_directories(dir / "config/arena");
    // A file with an unknown key, to show that even a fault does not make the game write the file
    // anew or tidy it.
    const std::string path = Write("config/arena/settings.ini", "volume = 0.3\nbogus = 1\n");
    std::vector<std::string> faults;
    const GameSettings settings = LoadSettings("", faults);
    EXPECT_EQ(settings.volume, 0.3);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], path + ":2: unknown key 'bogus'");
    EXPECT_EQ(testsupport::ReadFile(path), "volume = 0.3\nbogus = 1\n");
    std::string error;
    // The writer is also called directly: it refuses by itself and does not depend on a check made
    // before the call.
    EXPECT_FALSE(WriteSettingsFile(path, DefaultSettings(), error)) << "never replaces a file";
    EXPECT_EQ(testsupport::ReadFile(path), "volume = 0.3\nbogus = 1\n");
}

TEST_F(SettingsFiles, TheUsualPlaceFollowsXdgConfigHomeElseHome) {
    EXPECT_EQ(DefaultSettingsPath(), UsualPath());
    // An empty variable counts as unset, and the place falls back to .config in the home.
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(DefaultSettingsPath(), (dir / "home/.config/arena/settings.ini").string());
    // A relative path names no place of the player's (it would be taken from the data folder).
    for (const char* relative : {"config", "./config", "~/config"}) {
        // "~/config" is relative too: only a shell turns ~ into the home, and setenv passes it on
        // as it is.
        setenv("XDG_CONFIG_HOME", relative, 1);
        EXPECT_EQ(DefaultSettingsPath(), (dir / "home/.config/arena/settings.ini").string()) << relative;
    }
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(DefaultSettingsPath(), (dir / "home/.config/arena/settings.ini").string());
}

TEST_F(SettingsFiles, AChosenFileIsReadButNeverWritten) {
    std::vector<std::string> faults;
    const std::string missing = (dir / "missing.ini").string();
    // A file named by the player is treated differently from the usual one: if it is missing, that
    // is a fault and nothing is made, neither it nor the usual file.
    const GameSettings settings = LoadSettings(missing, faults);
    ASSERT_EQ(faults.size(), 1u);
    // The 0 in place of a line number means that the fault is with the file as a whole. Only the
    // beginning is compared, as the system's reason follows it.
    EXPECT_EQ(faults[0].rfind(missing + ":0: cannot read the file", 0), 0u) << faults[0];
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists(UsualPath())) << "nor is the usual one";
    EXPECT_EQ(settings.volume, 1);

    const std::string chosen = Write("mine.ini", "volume = 0.75\n");
    faults.clear();
    EXPECT_EQ(LoadSettings(chosen, faults).volume, 0.75);
    EXPECT_TRUE(faults.empty());
}

TEST_F(SettingsFiles, AFailedFirstWriteIsOneLineAndTheGameGoesOn) {
    // A plain file now sits where XDG_CONFIG_HOME points, so the folder "arena" cannot be made
    // under it.
    Write("config", "a file where the folder should be");
    std::vector<std::string> faults;
    const GameSettings settings = LoadSettings("", faults);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind(UsualPath() + ":0: cannot make its folder", 0), 0u) << faults[0];
    EXPECT_EQ(settings.volume, 1);
    // The failure costs only the file. The settings in memory are complete, down to the folder for
    // the screenshots.
    EXPECT_EQ(settings.screenshots, Env("HOME") + "/Pictures/Arena");
}

// Files that cannot be trusted: one line, and the defaults. A FIFO must not hold the game up.
TEST_F(SettingsFiles, UnreadableFoldersFifosAndOversizedFilesGiveTheDefaults) {
    const std::string folder = (dir / "folder.ini").string();
    fs::create_directory(folder);
    const std::string fifo = (dir / "fifo.ini").string();
    // Nothing ever writes to this FIFO, so a plain open or read of it would block the test instead
    // of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The first line is 13 bytes, which makes this file 13 bytes longer than the limit.
    const std::string big = Write("big.ini", "volume = 0.5\n" + std::string(kMaxSettingsBytes, '#'));
    // Here the same 13 bytes are taken off the filling, so the file has exactly kMaxSettingsBytes
    // and must still be read.
    const std::string justFits =
        Write("fits.ini", "volume = 0.5\n" + std::string(kMaxSettingsBytes - 13, '\n'));
    const std::string locked = Write("locked.ini", "volume = 0.5\n");
    chmod(locked.c_str(), 0);
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {folder, folder + ":0: not a regular file; the defaults hold"},
        {fifo, fifo + ":0: not a regular file; the defaults hold"},
        {big, big + ":0: larger than 64 KiB; the defaults hold"},
        {(dir / "none.ini").string(),
         (dir / "none.ini").string() +
             ":0: cannot read the file: No such file or directory; the defaults hold"},
    };
    for (const Case& c : cases) {
        GameSettings settings = DefaultSettings();
        std::vector<std::string> faults;
        EXPECT_FALSE(ReadSettingsFile(c.path, settings, faults)) << c.path;
        ASSERT_EQ(faults.size(), 1u) << c.path;
        EXPECT_EQ(faults[0], c.message);
        // The large file begins with a good "volume = 0.5". The default of 1 shows that such a
        // file is refused as a whole and not read up to the limit.
        EXPECT_EQ(settings.volume, 1) << c.path;
    }
    GameSettings settings = DefaultSettings();
    std::vector<std::string> faults;
    EXPECT_TRUE(ReadSettingsFile(justFits, settings, faults)) << "a file of exactly 64 KiB is read";
    EXPECT_EQ(settings.volume, 0.5);
    // Root may read a file whatever its mode, so this part runs only where the mode really shuts
    // the reader out.
    if (access(locked.c_str(), R_OK) != 0) {
        faults.clear();
        EXPECT_FALSE(ReadSettingsFile(locked, settings, faults));
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0], locked + ":0: cannot read the file: Permission denied; the defaults hold");
    }
}

// The command line wins over the file, and only for what it names.
TEST_F(SettingsFiles, TheCommandLineOverridesTheFile) {
    // The values here are not the defaults, so a case can tell a setting that came from the file
    // from one that fell back to its default.
    const std::string path = Write("s.ini", "display = desktop\nwindow_size = 800x600\nrender_scale = 0.5\n"
                                            "fov = 60\nvsync = off\nmax_fps = 30\ninterpolate = off\n"
                                            "sensitivity = 0.002\nvolume = 0.5\nscreenshots = /tmp/a\n");
    std::vector<std::string> faults;
    const GameSettings fromFile = LoadSettings(path, faults);
    // Most cases also look at a setting the arguments do not name, to show that it keeps the
    // file's value. The first has no arguments at all and checks that the file comes through
    // unchanged.
    struct Case {
        std::vector<const char*> arguments;
        bool (*holds)(const GameSettings&);
    } cases[] = {
        {{},
         [](const GameSettings& s) {
             return s.display.display == DisplayChoice::Desktop && s.display.windowWidth == 800 &&
                    s.display.renderScale == 0.5 && s.display.fieldOfView == 60 && !s.frames.vsync &&
                    s.frames.maxFps == 30 && !s.frames.interpolate && s.sensitivity == 0.002 &&
                    s.volume == 0.5 && !s.invertMouse && s.screenshots == "/tmp/a";
         }},
        {{"--windowed"}, [](const GameSettings& s) { return s.display.display == DisplayChoice::Window; }},
        {{"--display", "mode"},
         [](const GameSettings& s) { return s.display.display == DisplayChoice::Mode; }},
        {{"--size", "1024x768"},
         [](const GameSettings& s) {
             // A size does not switch to a window: the display stays as the file has it.
             return s.display.windowWidth == 1024 && s.display.windowHeight == 768 &&
                    s.display.display == DisplayChoice::Desktop;
         }},
        {{"--render-scale", "0.75"}, [](const GameSettings& s) { return s.display.renderScale == 0.75; }},
        {{"--fov", "90"},
         [](const GameSettings& s) { return s.display.fieldOfView == 90 && s.display.renderScale == 0.5; }},
        {{"--vsync", "on"},
         [](const GameSettings& s) {
             return s.frames.vsync && s.frames.maxFps == 30 && !s.frames.interpolate;
         }},
        {{"--max-fps", "0"},
         [](const GameSettings& s) {
             // Zero is a real value, meaning no cap, and must not be taken for an option that was
             // not given; otherwise the file's 30 would remain. The volume of 0 further down tests
             // the same.
             return s.frames.maxFps == 0 && !s.frames.vsync && !s.frames.interpolate;
         }},
        {{"--max-fps", "240", "--vsync", "off"},
         [](const GameSettings& s) { return s.frames.maxFps == 240 && !s.frames.vsync; }},
        {{"--sensitivity", "0.004"},
         [](const GameSettings& s) { return s.sensitivity == 0.004 && s.volume == 0.5; }},
        {{"--volume", "0"}, [](const GameSettings& s) { return s.volume == 0 && s.sensitivity == 0.002; }},
        {{"--invert-mouse"}, [](const GameSettings& s) { return s.invertMouse; }},
        {{"--screenshots", "/tmp/b"}, [](const GameSettings& s) { return s.screenshots == "/tmp/b"; }},
    };
    for (const Case& c : cases) {
        std::vector<const char*> arguments = c.arguments;
        // The first argument of a command line is the program's name, so one is put in front of
        // the options.
        arguments.insert(arguments.begin(), "game");
        GameOptions options;
        std::string error;
        ASSERT_TRUE(ParseGameOptions(static_cast<int>(arguments.size()), arguments.data(), options, error))
            << error;
        // Parsing only gathers the options; they are laid over a new copy of the file's settings
        // here, so no case sees what another has changed.
        GameSettings settings = fromFile;
        ApplyGameOptions(options, settings);
        EXPECT_TRUE(c.holds(settings)) << (c.arguments.empty() ? "none" : c.arguments[0]);
    }
}

} // namespace
} // namespace game

namespace game {
namespace {

// A window larger than the game draws is held to the largest side it draws, with one line; a window within
// it is left alone.
TEST(WindowSize, ASizeBeyondWhatTheGameDrawsIsCappedWithOneLine) {
    // Each side is held to the limit by itself and the shape is not kept: 10000x600 becomes
    // 8192x600, with the height as it was.
    struct Case {
        int width, height;
        int cappedWidth, cappedHeight;
        const char* message;
    };
    const Case cases[] = {
        {16384, 16384, 8192, 8192, "the window size 16384x16384 is more than the game draws: 8192x8192 is used"},
        {10000, 600, 8192, 600, "the window size 10000x600 is more than the game draws: 8192x600 is used"},
        {8192, 8192, 8192, 8192, ""},
        {1280, 1024, 1280, 1024, ""},
    };
    for (const Case& c : cases) {
        DisplaySettings display;
        display.windowWidth = c.width;
        display.windowHeight = c.height;
        // CapWindowSize changes the settings it is given and returns the line to show, which is
        // empty when nothing was changed.
        EXPECT_EQ(CapWindowSize(display), c.message);
        EXPECT_EQ(display.windowWidth, c.cappedWidth);
        EXPECT_EQ(display.windowHeight, c.cappedHeight);
    }
    // A driver whose largest viewport is smaller holds the window to that.
    DisplaySettings display;
    display.windowWidth = 5000;
    display.windowHeight = 3000;
    // With a limit of 4096 only the width is over it: 5000 becomes 4096 and 3000 stays.
    EXPECT_EQ(CapWindowSize(display, 4096), "the window size 5000x3000 is more than the game draws: 4096x3000 is used");
}

// The controls section: up to two keys or buttons a control, by name; a fault keeps that control's default.
TEST(ControlsSection, BindsEachControlAndKeepsTheDefaultOnAFault) {
    struct Case {
        const char* lines;
        Control control;
        // Only the slots in use are listed, so "W , W", which names one key twice, is expected as
        // a single W.
        std::vector<std::string> inputs; // the control's inputs after reading, by name
        std::string fault;               // the one fault line, or empty
    };
    // A clash is judged with the whole section in view. "jump = Space" fails because hud still has
    // Space by default, while "forward = S" and "back = W" may trade keys, since each gives up its
    // own. If two lines claim the same key, as with Up, the later one is refused and its control
    // keeps its default.
    const Case cases[] = {
        {"thrust = Mouse4\n", Control::Thrust, {"Mouse4"}, ""},
        {"forward = Up, W\n", Control::Forward, {"Up", "W"}, ""},
        {"forward = W , W\n", Control::Forward, {"W"}, ""},
        {"fire = Control\n", Control::Fire, {"Control"}, ""},
        {"pause =\n", Control::Pause, {}, ""},
        {"forward = S\nback = W\n", Control::Forward, {"S"}, ""}, // a swap: neither is taken twice
        {"forward = Foo\n", Control::Forward, {"W"}, "c.ini:2: forward: unknown key or button 'Foo'; forward keeps W"},
        {"forward = w\n", Control::Forward, {"W"}, "c.ini:2: forward: unknown key or button 'w'; forward keeps W"},
        {"left = A, Left, Z\n", Control::Left, {"A"}, "c.ini:2: left: at most two keys or buttons; left keeps A"},
        {"left = A,,Z\n", Control::Left, {"A"},
         "c.ini:2: left: a key or button name is missing between the commas; left keeps A"},
        {"jump = Space\n", Control::Jump, {"MouseRight"}, "c.ini:2: Space works hud already; jump keeps MouseRight"},
        {"forward = Up\nback = Up\n", Control::Back, {"S"}, "c.ini:3: Up works forward already; back keeps S"},
        {"walk = W\n", Control::Forward, {"W"}, "c.ini:2: unknown control 'walk'"},
        {"hud = NextWeapon\n", Control::Hud, {"Space"},
         "c.ini:2: hud: unknown key or button 'NextWeapon'; hud keeps Space"},
        {"monster_arrow = \x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01"
         "\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\n",
         Control::MonsterArrow, {"Enter"},
         "c.ini:2: monster_arrow: unknown key or button '\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01...'; monster_arrow "
         "keeps Enter"},
    };
    for (const Case& c : cases) {
        GameSettings settings = DefaultSettings();
        std::vector<std::string> faults;
        ReadSettingsText(std::string("[controls]\n") + c.lines, "c.ini", settings, faults);
        std::vector<std::string> names;
        for (const BoundInput& input : settings.bindings.of(c.control)) {
            // Unbound slots are passed over, so a control without inputs gives an empty list, as
            // "pause =" expects.
            if (!input.empty()) names.push_back(InputName(input));
        }
        EXPECT_EQ(names, c.inputs) << c.lines;
        if (c.fault.empty()) {
            EXPECT_TRUE(faults.empty()) << c.lines << faults[0];
        } else {
            ASSERT_EQ(faults.size(), 1u) << c.lines;
            EXPECT_EQ(faults[0], c.fault);
        }
    }
}

// Where the host keeps F12 for itself (the page): the first text leaves the screenshot unbound, a fault in its
// line keeps it unbound, and "Restore defaults" gives back no key; the player may still bind one.
TEST(ControlsSection, AKeyTheHostKeepsIsNoDefaultInTheTextOrItsFaultsOrTheRestore) {
    // This changes what the defaults are for the whole process, not just for one GameSettings, so
    // each call down to the reset sees F12 as kept back.
    KeepInputsFromDefaults({BoundInput::OfKey(Key::F12)});
    const std::string text = SettingsFileText(DefaultSettings());
    GameSettings read = DefaultSettings();
    std::vector<std::string> faults;
    ReadSettingsText(text, "first.ini", read, faults);
    GameSettings faulty = DefaultSettings();
    std::vector<std::string> faultyLines;
    // The fault falls back on the default, and with F12 kept back that is no key at all, which the
    // message calls "nothing".
    ReadSettingsText("[controls]\nscreenshot = Foo\n", "f.ini", faulty, faultyLines);
    GameSettings bound = DefaultSettings();
    std::vector<std::string> boundFaults;
    ReadSettingsText("[controls]\nscreenshot = F9\n", "b.ini", bound, boundFaults);
    // The settings given here have F9 bound, so the restore must drop that key and yet not bring
    // F12 back.
    const GameSettings restored = RestoredDefaults(bound);
    // Everything is gathered before this and checked after it. A failed ASSERT leaves the test at
    // once, and the change would otherwise stay for the tests that follow.
    KeepInputsFromDefaults({});

    // The control still has its line with an empty value, so the player can see its name and fill
    // it in.
    EXPECT_NE(text.find("\nscreenshot = \n"), std::string::npos) << text;
    EXPECT_TRUE(faults.empty());
    EXPECT_TRUE(read.bindings.of(Control::Screenshot)[0].empty());
    ASSERT_EQ(faultyLines.size(), 1u);
    EXPECT_EQ(faultyLines[0], "f.ini:2: screenshot: unknown key or button 'Foo'; screenshot keeps nothing");
    EXPECT_TRUE(faulty.bindings.of(Control::Screenshot)[0].empty());
    EXPECT_EQ(InputName(bound.bindings.of(Control::Screenshot)[0]), "F9");
    EXPECT_TRUE(restored.bindings.of(Control::Screenshot)[0].empty());
    // With nothing kept back any more, the default is F12 again, which shows that the reset
    // worked.
    EXPECT_EQ(InputName(DefaultSettings().bindings.of(Control::Screenshot)[0]), "F12") << "the desktop's again";
}

// A control keeps its keys or buttons wherever it stands in the file; the keys of the game stay before it.
TEST(ControlsSection, OtherKeysStillComeBeforeAnySection) {
    GameSettings settings = DefaultSettings();
    std::vector<std::string> faults;
    ReadSettingsText("volume = 0.5\n[controls]\nhud = H\nvolume = 0.25\n[sound]\nvolume = 0.1\n", "s.ini", settings,
                     faults);
    EXPECT_EQ(settings.volume, 0.5);
    EXPECT_EQ(InputName(settings.bindings.of(Control::Hud)[0]), "H");
    // Two faults for three unusable lines: the heading [sound] speaks for the line below it.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], "s.ini:4: unknown control 'volume'");
    EXPECT_EQ(faults[1], "s.ini:5: unknown section 'sound': its keys are ignored");
}

} // namespace
} // namespace game
