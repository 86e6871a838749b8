// The options panel of the pause screen: worked by keys injected into the game played in this process, and
// by a player's real keys and mouse in the real game. Each change takes effect at once and is written into
// the settings file at once, the file's other lines as they were; the panel's keys never reach the game.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/options_panel.h"
#include "app/settings.h"
#include "app/posted_input.h"
#include "app/shell.h"
#include "e2e/checks.h"
#include "e2e/harness.h"
#include "platform/platform.h"
#include "platform/platform_test.h"
#include "record/game_state.h"
#include "record/recorder.h"
#include "record/state_writer.h"
#include "render/gl_state.h"
#include "render/scaled_view.h"
#include "sound/sound.h"
#include "sound/sound_test.h"
#include "app/shell_test.h"
#include "support/text_files.h"
#include "world/world.h"

namespace {

using game::Key;

// A player's file: comments, an inline comment, a key the game does not know and a control of their own.
constexpr char kPlayersFile[] =
    "# Quiet evenings\n"
    "volume = 1\n"
    "# a wider view\n"
    "fov = 45 ; the game's own\n"
    "mystery = 3\n"
    "[controls]\n"
    "# the arrows walk too\n"
    "forward = W, Up\n";

void Tap(Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
        game::PlatformTestKey(key, true);
        game::PlatformTestKey(key, false);
    }
}

int CountLines(const std::string& text, const std::string& command) {
    return static_cast<int>(e2e::RecordedTicks(text, command).size());
}

// A game played in this process with the test's virtual pad, in a 640 x 480 window, recorded: the test's
// player works it from a thread of its own and ends it with a terminate signal.
class PadGame {
public:
    PadGame(game::GameSettings settings, const std::string& settingsPath, const std::string& recordingPath,
            unsigned start)
        : world_(std::make_unique<game::World>()), recordingPath_(recordingPath) {
        setenv("ALSOFT_DRIVERS", "null", 1);
        settings.display.display = game::DisplayChoice::Window;
        settings.display.windowWidth = 640;
        settings.display.windowHeight = 480;
        game::SetGameWorld(world_.get());
        game::SetDisplaySettings(settings.display);
        game::PlatformSetBindings(settings.bindings);
        game::SetOptionsSettings(settings, settingsPath);
        game::SetRandomStartCount(start);
        opened_ = recorder_.Open(recordingPath, game::RandomStartCountInUse(), error_);
        if (opened_) game::SetRecorder(&recorder_);
    }
    bool opened() const { return opened_; }
    const std::string& error() const { return error_; }

    // Plays until the player raises the terminate signal, then ends the recording as a quit does: false when
    // the game did not run.
    bool Play(const std::function<void()>& player) {
        std::thread thread(player);
        const bool ran = game::RunGame();
        thread.join();
        hash_ = game::GameStateHash(game::GameWorld());
        recorder_.RecordEnd(game::TimerPeriods(), hash_);
        recorder_.Close();
        game::SetRecorder(nullptr);
        game::PlatformTestDetachPad();
        game::CloseMainWindow();
        return ran;
    }
    // The final state's hash, once played.
    std::uint64_t hash() const { return hash_; }

    // Waits until the game has run that many timer periods, then plugs the pad in: a press and release while
    // the arena is still being built would come to the game as no press at all.
    bool AttachPadAfter(int periods) const { return WaitForPeriods(periods) && game::PlatformTestAttachPad(); }
    int Periods() const { return __atomic_load_n(&world_->periods, __ATOMIC_ACQUIRE); }
    bool WaitForPeriods(int periods) const {
        return e2e::WaitFor(e2e::kPatience, [&] { return Periods() > periods; });
    }
    bool WaitForPause(int state) const {
        return e2e::WaitFor(e2e::kPatience,
                            [&] { return __atomic_load_n(&world_->pauseState, __ATOMIC_ACQUIRE) == state; });
    }
    bool WaitForLine(const std::string& line) const {
        return e2e::WaitFor(e2e::kPatience,
                            [&] { return testsupport::ReadFile(recordingPath_).find(line) != std::string::npos; });
    }
    // A pad keeps only its latest state: what it is set to stays until the game has read its input after
    // it, which two more timer periods (counted also while paused, each after a pass over the input) prove.
    bool Settle() const { return WaitForPeriods(Periods() + 1); }
    bool Press(game::PadButton button) const {
        game::PlatformTestSetPadButton(button, true);
        const bool pressed = Settle();
        game::PlatformTestSetPadButton(button, false);
        return Settle() && pressed;
    }

private:
    std::unique_ptr<game::World> world_;
    std::string recordingPath_;
    game::Recorder recorder_;
    std::string error_;
    bool opened_ = false;
    std::uint64_t hash_ = 0;
};

TEST(OptionsPanel, InjectedKeysChangeTheVolumeAndTheViewAndTheFileKeepsItsComments) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    setenv("ALSOFT_DRIVERS", "null", 1);
    const std::string settingsPath = e2e::ArtifactDir() + "/panel-settings.ini";
    const std::string recordingPath = e2e::ArtifactDir() + "/panel-recording.txt";
    ASSERT_TRUE(testsupport::WriteTextFile(settingsPath, kPlayersFile));
    std::vector<std::string> faults;
    game::GameSettings settings = game::LoadSettings(settingsPath, faults);
    ASSERT_EQ(faults.size(), 1u) << "the unknown key is told, and kept";
    settings.display.display = game::DisplayChoice::Window;
    settings.display.windowWidth = 640;
    settings.display.windowHeight = 480;

    const auto world = std::make_unique<game::World>();
    game::SetGameWorld(world.get());
    game::SetDisplaySettings(settings.display);
    game::SetSoundVolume(settings.volume);
    game::PlatformSetBindings(settings.bindings);
    game::SetOptionsSettings(settings, settingsPath);
    game::SetRandomStartCount(77);
    game::Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(recordingPath, game::RandomStartCountInUse(), error)) << error;
    game::SetRecorder(&recorder);

    // The player: pauses, opens the panel with Tab, turns the volume down four steps and the field of view
    // up three, closes the panel with Escape, and quits with a second Escape.
    bool played = true;
    std::thread player([&] {
        played = e2e::WaitFor(e2e::kPatience, [] { return !e2e::FindWindowsOf(getpid(), "Game").empty(); });
        if (!played) return;
        Tap(Key::P);
        played = e2e::WaitFor(e2e::kPatience, [&] { return __atomic_load_n(&world->pauseState, __ATOMIC_ACQUIRE) == 2; });
        if (!played) return;
        Tap(Key::Tab);
        Tap(Key::Left, 4);
        Tap(Key::Down, 4);
        Tap(Key::Right, 3);
        Tap(Key::Escape);
        played = e2e::WaitFor(e2e::kPatience, [&] {
            const std::string text = testsupport::ReadFile(settingsPath);
            return text.find("fov = 60") != std::string::npos;
        });
        Tap(Key::Escape);
    });
    const bool ran = game::RunGame();
    player.join();
    ASSERT_TRUE(ran);
    ASSERT_TRUE(played) << "the settings file now:\n" << testsupport::ReadFile(settingsPath);
    recorder.RecordEnd(game::TimerPeriods(), game::GameStateHash(game::GameWorld()));
    recorder.Close();

    EXPECT_EQ(testsupport::ReadFile(settingsPath),
              "# Quiet evenings\n"
              "volume = 0.8\n"
              "# a wider view\n"
              "fov = 60 ; the game's own\n"
              "mystery = 3\n"
              "[controls]\n"
              "# the arrows walk too\n"
              "forward = W, Up\n");
    EXPECT_NEAR(game::SoundVolumeInUse(), 0.8, 1e-6) << "the sound library plays at the new volume";
    EXPECT_EQ(game::FieldOfView(), 60) << "the view is drawn with the new field of view";
    game::CloseMainWindow();

    const std::string recording = testsupport::ReadFile(recordingPath);
    EXPECT_EQ(CountLines(recording, "key P down"), 1) << recording;
    EXPECT_EQ(CountLines(recording, "key Escape down"), 1) << "only the Escape that quit is the game's";
    for (const char* panelKey : {"key Tab", "key Left", "key Right", "key Down"})
        EXPECT_EQ(CountLines(recording, panelKey), 0) << panelKey << " is the panel's, never the game's";
}

// "Restore defaults" puts every setting of the panel and every control's keys back at once, in the game and
// in the file, whose other lines stay: every one of them is written, also one the game held at its default
// while the file said otherwise (given on the command line, or written by another game).
TEST(OptionsPanel, RestoreDefaultsPutsEverySettingAndKeyBackInTheGameAndTheFile) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    setenv("ALSOFT_DRIVERS", "null", 1);
    const std::string settingsPath = e2e::ArtifactDir() + "/restore-settings.ini";
    ASSERT_TRUE(testsupport::WriteTextFile(settingsPath,
                                           "# mine\n"
                                           "volume = 0.2\n"
                                           "fov = 80\n"
                                           "render_scale = 0.5\n"
                                           "vsync = false\n"
                                           "max_fps = 60\n"
                                           "sensitivity = 0.005\n"
                                           "[controls]\n"
                                           "forward = Up\n"
                                           "fire = MouseLeft, Control\n"));
    std::vector<std::string> faults;
    game::GameSettings settings = game::LoadSettings(settingsPath, faults);
    ASSERT_TRUE(faults.empty()) << faults[0];
    settings.display.display = game::DisplayChoice::Window;
    settings.display.windowWidth = 640;
    settings.display.windowHeight = 480;
    settings.display.fieldOfView = 45; // as --fov 45 would: the file's 80 is not in force
    const auto world = std::make_unique<game::World>();
    game::SetGameWorld(world.get());
    game::SetDisplaySettings(settings.display);
    game::SetFramePacing(settings.frames);
    game::SetSoundVolume(settings.volume);
    game::SetMouseSensitivity(settings.sensitivity);
    game::PlatformSetBindings(settings.bindings);
    game::SetOptionsSettings(settings, settingsPath);
    game::SetRandomStartCount(79);

    bool played = true;
    std::thread player([&] {
        played = e2e::WaitFor(e2e::kPatience, [] { return !e2e::FindWindowsOf(getpid(), "Game").empty(); });
        if (!played) return;
        Tap(Key::P);
        played = e2e::WaitFor(e2e::kPatience, [&] { return __atomic_load_n(&world->pauseState, __ATOMIC_ACQUIRE) == 2; });
        if (!played) return;
        // Down past the nine settings, the heading and the eighteen controls to "Restore defaults".
        Tap(Key::Tab);
        Tap(Key::Down, 27);
        Tap(Key::Return);
        played = e2e::WaitFor(e2e::kPatience, [&] {
            return testsupport::ReadFile(settingsPath).find("volume = 1\n") != std::string::npos;
        });
        Tap(Key::Escape);
        Tap(Key::Escape);
    });
    const bool ran = game::RunGame();
    player.join();
    ASSERT_TRUE(ran);
    ASSERT_TRUE(played) << testsupport::ReadFile(settingsPath);
    EXPECT_EQ(testsupport::ReadFile(settingsPath),
              "# mine\n"
              "volume = 1\n"
              "fov = 45\n"
              "render_scale = 1\n"
              "vsync = true\n"
              "max_fps = 0\n"
              "sensitivity = 0.003\n"
              "invert_mouse = false\n"
              "pad_look_speed = 1\n"
              "display = mode\n"
              "[controls]\n"
              "forward = W\n"
              "fire = MouseLeft\n"
              "back = S\n"
              "left = A\n"
              "right = D\n"
              "thrust = E\n"
              "jump = MouseRight\n"
              "weapon_1 = 1\n"
              "weapon_2 = 2\n"
              "weapon_3 = 3\n"
              "weapon_4 = 4\n"
              "pause = P\n"
              "hud = Space\n"
              "monster_arrow = Enter\n"
              "spare_sound = X\n"
              "new_arena = R\n"
              "screenshot = F12\n"
              "quit = Escape\n");
    EXPECT_NEAR(game::SoundVolumeInUse(), 1, 1e-6);
    EXPECT_EQ(game::FieldOfView(), 45);
    EXPECT_EQ(game::RenderScale(), 1);
    EXPECT_TRUE(game::CurrentFramePacing().vsync);
    EXPECT_EQ(game::CurrentFramePacing().maxFps, 0);
    EXPECT_EQ(game::MouseSensitivity(), game::kDefaultMouseSensitivity);
    EXPECT_EQ(game::CurrentDisplaySettings().display, game::DisplayChoice::Mode);
    game::CloseMainWindow();
}

// A pad works the panel as the keys do: Y opens it over the paused game, the cross and the left stick go
// down to invert mouse, A turns it on, B closes it. The new mouse look plays from the next tick and is recorded so, and the
// simulator replays the game to the same state.
TEST(OptionsPanel, APadOpensThePanelAndTurnsTheMouseUpsideDownAsTheRecordingSays) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string settingsPath = e2e::ArtifactDir() + "/pad-panel-settings.ini";
    const std::string recordingPath = e2e::ArtifactDir() + "/pad-panel-recording.txt";
    std::remove(settingsPath.c_str());
    PadGame game(game::DefaultSettings(), settingsPath, recordingPath, 78);
    ASSERT_TRUE(game.opened()) << game.error();

    bool played = true;
    const bool ran = game.Play([&] {
        played = game.AttachPadAfter(5);
        if (played) {
            game.Settle();
            game.Press(game::PadButton::Start);
            played = game.WaitForPause(2);
        }
        if (played) {
            game.Press(game::PadButton::Y);
            game.Press(game::PadButton::DpadDown);
            // The left stick steps through the panel too, and walks nowhere; a pulled trigger fires nothing.
            game::PlatformTestSetPadAxis(game::PadAxis::LeftY, 32767);
            game.Settle();
            game::PlatformTestSetPadAxis(game::PadAxis::LeftY, 0);
            game::PlatformTestSetPadAxis(game::PadAxis::RightTrigger, 32767);
            game.Settle();
            game::PlatformTestSetPadAxis(game::PadAxis::RightTrigger, -32768);
            game.Settle();
            game.Press(game::PadButton::A);
            game.Press(game::PadButton::B);
            played = e2e::WaitFor(e2e::kPatience, [&] {
                return testsupport::ReadFile(settingsPath).find("invert_mouse = true") != std::string::npos;
            });
        }
        if (played) {
            game.Press(game::PadButton::Start);
            played = game.WaitForPause(0);
        }
        // Looked up and down with the mouse upside down, then a terminate signal ends the game as a quit does.
        if (played) {
            game::FeedTickMotion(0, -40);
            played = e2e::WaitFor(e2e::kPatience, [&] {
                return testsupport::ReadFile(recordingPath).find("mouse 0 -40") != std::string::npos;
            });
        }
        std::raise(SIGTERM);
    });
    ASSERT_TRUE(ran);
    ASSERT_TRUE(played) << "the recording so far:\n" << testsupport::ReadFile(recordingPath);
    const std::uint64_t hash = game.hash();

    const std::string recording = testsupport::ReadFile(recordingPath);
    const std::vector<int> invert = e2e::RecordedTicks(recording, "invert on");
    const std::vector<int> pauses = e2e::RecordedTicks(recording, "key P down");
    ASSERT_EQ(invert.size(), 1u) << recording;
    ASSERT_EQ(pauses.size(), 2u) << recording;
    EXPECT_GT(invert[0], pauses[0]);
    EXPECT_LE(invert[0], pauses[1]) << "the change comes at the tick after the one that paused";
    EXPECT_EQ(CountLines(recording, "key Space"), 0) << "the pad's buttons in the panel are not the game's";
    EXPECT_EQ(CountLines(recording, "rbutton"), 0);
    EXPECT_EQ(CountLines(recording, "key E"), 0);
    EXPECT_EQ(CountLines(recording, "key S"), 0) << "the stick stepped through the panel";
    EXPECT_EQ(CountLines(recording, "lbutton"), 0) << "the trigger pulled in the panel fired nothing";
    const std::string replay = e2e::ReplayState(recordingPath);
    ASSERT_FALSE(replay.empty());
    EXPECT_NE(replay.find("\"hash\": \"" + game::HashToText(hash) + "\""), std::string::npos) << replay;
}

// A pad's stick pushed forward before the pause stays forward's while "Restore defaults" puts every key back
// (the pad's part is its own), and its return lets forward go, in the game and its recording.
TEST(OptionsPanel, AStickHeldAcrossRestoreDefaultsIsLetGoByItsReturn) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string settingsPath = e2e::ArtifactDir() + "/stick-restore-settings.ini";
    const std::string recordingPath = e2e::ArtifactDir() + "/stick-restore-recording.txt";
    ASSERT_TRUE(testsupport::WriteTextFile(settingsPath, "[controls]\nforward = W, Up\n"));
    std::vector<std::string> faults;
    game::GameSettings settings = game::LoadSettings(settingsPath, faults);
    ASSERT_TRUE(faults.empty()) << faults[0];
    PadGame game(settings, settingsPath, recordingPath, 80);
    ASSERT_TRUE(game.opened()) << game.error();

    bool played = true;
    const bool ran = game.Play([&] {
        played = game.AttachPadAfter(5);
        if (played) {
            game.Settle();
            game::PlatformTestSetPadAxis(game::PadAxis::LeftY, -32767);
            played = game.WaitForLine("key W down");
        }
        if (played) {
            game.Press(game::PadButton::Start);
            played = game.WaitForPause(2);
        }
        if (played) {
            // Down past the nine settings, the heading and the eighteen controls to "Restore defaults".
            Tap(Key::Tab);
            Tap(Key::Down, 27);
            Tap(Key::Return);
            played = e2e::WaitFor(e2e::kPatience, [&] {
                return testsupport::ReadFile(settingsPath).find("forward = W\n") != std::string::npos;
            });
            Tap(Key::Escape);
        }
        if (played) {
            game.Press(game::PadButton::Start);
            played = game.WaitForPause(0);
        }
        if (played) {
            played = game.WaitForPeriods(game.Periods() + 10);
        }
        if (played) {
            game::PlatformTestSetPadAxis(game::PadAxis::LeftY, 0);
            played = game.WaitForLine("key W up");
        }
        std::raise(SIGTERM);
    });
    ASSERT_TRUE(ran);
    ASSERT_TRUE(played) << "the recording so far:\n" << testsupport::ReadFile(recordingPath);
    const std::uint64_t hash = game.hash();

    const std::string recording = testsupport::ReadFile(recordingPath);
    const std::vector<int> pauses = e2e::RecordedTicks(recording, "key P down");
    const std::vector<int> ups = e2e::RecordedTicks(recording, "key W up");
    ASSERT_EQ(pauses.size(), 2u) << recording;
    ASSERT_EQ(ups.size(), 1u) << recording;
    EXPECT_GT(ups[0], pauses[1]) << "forward was held through the panel and let go when the stick came back";
    const std::string replay = e2e::ReplayState(recordingPath);
    ASSERT_FALSE(replay.empty());
    EXPECT_EQ(e2e::StateField(replay, "keysDown"), "[]") << replay;
    EXPECT_NE(replay.find("\"hash\": \"" + game::HashToText(hash) + "\""), std::string::npos) << replay;
}

// The display's line of the panel: after the volume, the mouse's sensitivity and inversion, the pad's look
// speed and the field of view.
constexpr int kDisplayLine = 5;

// A window covering the screen: at the screen's top left and its size.
bool CoversTheScreen(const std::string& window) {
    return e2e::WindowField(window, "Absolute upper-left X") == 0 &&
           e2e::WindowField(window, "Absolute upper-left Y") == 0 && e2e::WindowField(window, "Width") == 1280 &&
           e2e::WindowField(window, "Height") == 1024;
}

// The display changed in the panel changes the window under the pointer (and SDL moves the pointer to keep its
// place in the window), which is no pointing of the player's: the panel stays on the display's line, so each
// Right changes the display again and the file holds no other change. Full screen covers the screen, also
// without a window manager.
TEST(OptionsPanel, ADisplayChangeKeepsThePanelOnTheDisplayLine) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string settings = e2e::ArtifactDir() + "/display-change-settings.ini";
    std::ofstream(settings) << "# a small window\ndisplay = window\nwindow_size = 640x480\n";
    e2e::Game game;
    game.setArguments({"--settings", settings});
    ASSERT_TRUE(game.start());
    const std::string window = game.waitForWindow();
    ASSERT_FALSE(window.empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(25));
    ASSERT_GE(game.pause().tick, 0);
    // The pointer is put on another line than the display's both in the small window and in the window
    // across the screen, where SDL keeps it at the same place of the window, before the panel opens over it.
    game::MenuPicture shown = game::OptionsPanelPicture();
    shown.selected = kDisplayLine;
    const game::MenuLayout small = game::LayOutMenu(640, 480, shown), large = game::LayOutMenu(1280, 1024, shown);
    int pointX = -1, pointY = -1;
    for (int y = 0; y < 480 && pointY < 0; y += 2) {
        for (int x = 0; x < 640 && pointY < 0; x += 2) {
            const int smallLine = game::MenuSpotAt(small, shown, x, y).line;
            const int largeLine = game::MenuSpotAt(large, shown, x, y).line;
            if (smallLine >= 0 && smallLine != kDisplayLine && largeLine >= 0 && largeLine != kDisplayLine) {
                pointX = x;
                pointY = y;
            }
        }
    }
    ASSERT_GE(pointY, 0) << "no point lies on another line in both layouts";
    e2e::Run("xdotool mousemove --window " + window + " " + std::to_string(pointX) + " " + std::to_string(pointY));
    game.key("Tab Down Down Down Down Down");
    for (const char* display : {"mode", "desktop", "window", "mode"}) {
        SCOPED_TRACE(display);
        game.key("Right");
        const std::string line = std::string("display = ") + display + "\n";
        ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] {
            return testsupport::ReadFile(settings).find(line) != std::string::npos;
        })) << testsupport::ReadFile(settings);
        const bool framed = display == std::string("window");
        EXPECT_TRUE(e2e::WaitFor(e2e::kPatience, [&] {
            return framed ? e2e::WindowField(window, "Width") == 640 && e2e::WindowField(window, "Height") == 480
                          : CoversTheScreen(window);
        })) << e2e::Run("xwininfo -id " + window);
    }
    game.key("Escape");
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();
    EXPECT_EQ(testsupport::ReadFile(settings), "# a small window\ndisplay = mode\nwindow_size = 640x480\n");
}

// The X server's keyboard layout, set for as long as this lives; the US layout again after.
class KeyboardLayout {
public:
    explicit KeyboardLayout(const std::string& layout) : ok_(Set(layout)) {}
    ~KeyboardLayout() { Set("us"); }
    bool ok() const { return ok_; }

private:
    static bool Set(const std::string& layout) {
        int status = -1;
        e2e::Run("setxkbmap -layout " + layout, &status);
        return status == 0;
    }
    bool ok_;
};

void IgnoreEvents(const game::Event&) {}

// The panel names a key as the player's layout prints it: the key in W's place is Z on a French keyboard,
// the one in M's place a comma, the one in Y's place Z on a German one.
TEST(OptionsPanel, KeysAreLabelledAsThePlayersLayoutPrintsThem) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const struct {
        const char* layout;
        std::vector<std::pair<Key, std::string>> labels;
    } layouts[] = {
        {"us", {{Key::W, "W"}, {Key::Q, "Q"}, {Key::Y, "Y"}, {Key::Digit2, "2"}, {Key::Return, "Return"}}},
        // The digits' row keeps its digits on a French keyboard, as SDL names it for games.
        {"fr", {{Key::W, "Z"}, {Key::Q, "A"}, {Key::A, "Q"}, {Key::M, ","}, {Key::Digit2, "2"}}},
        {"de", {{Key::W, "W"}, {Key::Y, "Z"}, {Key::Z, "Y"}, {Key::Digit2, "2"}}},
    };
    for (const auto& layout : layouts) {
        const KeyboardLayout set(layout.layout);
        ASSERT_TRUE(set.ok()) << layout.layout;
        ASSERT_TRUE(game::PlatformStartWindowSystem(IgnoreEvents, nullptr)) << game::PlatformLastError();
        game::WindowHandle window =
            game::PlatformCreateWindow("Layout test", 0, 0, 320, 240, game::WindowStyle::Framed);
        ASSERT_NE(window, nullptr) << game::PlatformLastError();
        for (const auto& [place, label] : layout.labels) {
            EXPECT_EQ(game::InputLabel(game::BoundInput::OfKey(place)), label)
                << layout.layout << ": the key in " << game::KeyName(place) << "'s place";
        }
        EXPECT_EQ(game::InputLabel(game::BoundInput::OfButton(4)), "Mouse 4");
        game::PlatformDestroyWindow(window);
    }
}

// X's first side button, which SDL calls its fourth.
constexpr int kSideButton = 8;

// The real game and a player's real keys and mouse: a click turns the volume down, the panel binds thrust to
// a side button, Escape closes it onto the very pause picture it opened over, and the button then thrusts,
// recorded as thrust's key.
TEST(OptionsPanel, APlayerBindsThrustToAMouseButtonAndThrustsWithIt) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string settings = e2e::ArtifactDir() + "/options-settings.ini";
    std::ofstream(settings) << "# thrust on E, for now\n[controls]\nthrust = E\n";
    e2e::Game game;
    game.setArguments({"--settings", settings});
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(25));
    const e2e::Game::Paused paused = game.pause();
    ASSERT_GE(paused.tick, 0);

    game.key("Tab");
    const e2e::Image panel = e2e::SteadyScreenshot(e2e::ArtifactDir() + "/options-panel.png");
    ASSERT_TRUE(panel.ok());
    EXPECT_GT(panel.fractionDiffering(paused.image, 8), 0.2) << "the panel is drawn over the pause picture";
    // The mouse: a click on the volume's "<" turns it down a step.
    const game::MenuPicture shown = game::OptionsPanelPicture();
    const game::MenuLayout layout = game::LayOutMenu(panel.width, panel.height, shown);
    const int x = layout.valueLeft + layout.scale * 2, y = layout.linesTop + layout.lineHeight / 2;
    e2e::Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] {
        return testsupport::ReadFile(settings).find("volume = 0.95") != std::string::npos;
    })) << testsupport::ReadFile(settings);
    // Down from the volume to thrust: eight settings, then past the heading to forward, back, left, right.
    game.key("Down Down Down Down Down Down Down Down Down Down Down Down Down");
    game.key("Return");
    game.click(kSideButton);
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] {
        return testsupport::ReadFile(settings).find("thrust = Mouse4") != std::string::npos;
    })) << testsupport::ReadFile(settings);
    game.key("Escape");
    const e2e::Image closed = e2e::SteadyScreenshot();
    EXPECT_TRUE(closed.sameFrameAs(paused.image)) << "closed, the panel leaves the pause picture as it was";

    ASSERT_GE(game.resume(), 0);
    ASSERT_GE(game.giveAndWaitForLine("key E down", [&] { game.buttonDown(kSideButton); }), 0)
        << "the side button thrusts, recorded as thrust's own key";
    ASSERT_GE(game.giveAndWaitForLine("key E up", [&] { game.buttonUp(kSideButton); }), 0);
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();

    EXPECT_EQ(testsupport::ReadFile(settings), "# thrust on E, for now\nvolume = 0.95\n[controls]\nthrust = Mouse4\n");
    const std::string recording = testsupport::ReadFile(game.recordingPath());
    for (const char* panelKey : {"key Tab", "key Down", "key Enter", "key Escape down"})
        EXPECT_EQ(CountLines(recording, panelKey), panelKey == std::string("key Escape down") ? 1 : 0)
            << panelKey << "\n" << recording;
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game));
}

} // namespace
