// The real game on a 1920 x 1080 desktop with a window manager: full screen at the desktop's size, a window
// the player resizes, F12, and a new arena after death. Each test runs its own X server and window manager.
#include <gtest/gtest.h>

#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/checks.h"
#include "e2e/harness.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDesktopWidth = 1920;
constexpr int kDesktopHeight = 1080;

// A 1920 x 1080 X server of the test's own with openbox managing it; DISPLAY points at it while it lives.
class WideDesktop : public ::testing::Test {
  protected:
    void SetUp() override {
        server_ = std::make_unique<e2e::OwnXServer>(kDesktopWidth, kDesktopHeight);
        ASSERT_TRUE(server_->ok()) << "Xvfb did not start";
        windowManager_ = e2e::SpawnProgram({"openbox"});
        // openbox says it manages the screen by naming its check window on the root.
        ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [] {
            return e2e::Run("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") != std::string::npos;
        })) << "openbox did not take the screen";
    }

    void TearDown() override {
        e2e::StopProgram(windowManager_);
        server_.reset();
    }

  private:
    std::unique_ptr<e2e::OwnXServer> server_;
    pid_t windowManager_ = -1;
};

// The part of a screenshot that the window's own area covers (its frame left out).
e2e::Image WindowArea(const e2e::Image& screen, const std::string& id) {
    const int x0 = e2e::WindowField(id, "Absolute upper-left X");
    const int y0 = e2e::WindowField(id, "Absolute upper-left Y");
    const int width = e2e::WindowField(id, "Width");
    const int height = e2e::WindowField(id, "Height");
    e2e::Image area;
    if (x0 < 0 || y0 < 0 || width <= 0 || height <= 0 || x0 + width > screen.width || y0 + height > screen.height) {
        return area;
    }
    area.width = width;
    area.height = height;
    for (int y = 0; y < height; ++y) {
        const auto row = screen.rgb.begin() + (static_cast<size_t>(y0 + y) * screen.width + x0) * 3;
        area.rgb.insert(area.rgb.end(), row, row + static_cast<size_t>(width) * 3);
    }
    return area;
}

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// The game pauses, and the paused picture in its window is the replay's frame of that tick at the window's size.
void ExpectPausedFrameAtSize(e2e::Game& game, const std::string& window, const std::string& name) {
    const e2e::Game::Paused paused = game.pause();
    ASSERT_GE(paused.tick, 0) << game.errorOutput();
    const int width = e2e::WindowField(window, "Width");
    const int height = e2e::WindowField(window, "Height");
    e2e::Game::Paused inWindow = paused;
    inWindow.image = WindowArea(paused.image, window);
    ASSERT_TRUE(inWindow.image.ok()) << "the window lies outside the screen";
    const std::string size = SizeText(width, height);
    // The recording holds the tick that drew the picture once the game has run on past it.
    ASSERT_GE(game.resume(), 0) << game.errorOutput();
    const e2e::Image replayed =
        e2e::ReplayFrames(game.recordingPath(), {paused.tick}, size)[paused.tick];
    EXPECT_TRUE(e2e::WindowShowedReplayFrame(inWindow, replayed)) << name << " at " << size;
}

TEST_F(WideDesktop, FullScreenAtTheDesktopsSizeShowsTheFrameDrawnForThatShape) {
    e2e::Game game;
    game.setArguments({"--display", "desktop"});
    ASSERT_TRUE(game.start());
    const std::string window = game.waitForWindow();
    ASSERT_FALSE(window.empty()) << game.errorOutput();
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] {
        return e2e::WindowField(window, "Width") == kDesktopWidth && e2e::WindowField(window, "Height") == kDesktopHeight;
    })) << "the window does not cover the desktop";
    ASSERT_TRUE(game.waitUntilTick(20)) << game.errorOutput();
    EXPECT_EQ(e2e::ScreenDimensions(), SizeText(kDesktopWidth, kDesktopHeight)) << "no display-mode change";
    ExpectPausedFrameAtSize(game, window, "full screen at the desktop's size");
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game));
}

TEST_F(WideDesktop, AResizedWindowLaysTheViewOutAgain) {
    e2e::Game game;
    game.setArguments({"--display", "window", "--size", "1024x768"});
    ASSERT_TRUE(game.start());
    const std::string window = game.waitForWindow();
    ASSERT_FALSE(window.empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(20)) << game.errorOutput();
    EXPECT_EQ(e2e::WindowField(window, "Width"), 1024);
    EXPECT_EQ(e2e::WindowField(window, "Height"), 768);
    ExpectPausedFrameAtSize(game, window, "the window as opened");

    // The player drags the window wider than tall: 1600 x 700.
    e2e::Run("xdotool windowsize " + window + " 1600 700");
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] {
        return e2e::WindowField(window, "Width") == 1600 && e2e::WindowField(window, "Height") == 700;
    })) << "the window manager did not resize the window";
    ASSERT_TRUE(game.waitTicks(5)) << game.errorOutput();
    ExpectPausedFrameAtSize(game, window, "the resized window");
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game)) << "the window's size reached the game's state";
}

// A PNG's size, read with libpng; 0 x 0 when it cannot be read.
void PngSize(const std::string& path, int& width, int& height) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    width = height = 0;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return;
    width = static_cast<int>(png.width);
    height = static_cast<int>(png.height);
    png_image_free(&png);
}

TEST_F(WideDesktop, F12WritesThePictureAtTheWindowsSize) {
    const fs::path folder = fs::path(e2e::ArtifactDir()) / "wide-screenshots";
    fs::remove_all(folder);
    e2e::Game game;
    game.setArguments({"--display", "desktop", "--screenshots", folder.string()});
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(20)) << game.errorOutput();
    ASSERT_GE(game.giveAndWaitForLine("key F12 down", [&] { game.key("F12"); }), 0) << game.errorOutput();
    std::string picture;
    ASSERT_TRUE(e2e::WaitFor(e2e::kPatience, [&] {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) picture = entry.path().string();
        return !picture.empty() && game.errorOutput().find("screenshot " + picture) != std::string::npos;
    })) << game.errorOutput();
    int width = 0, height = 0;
    PngSize(picture, width, height);
    EXPECT_EQ(width, kDesktopWidth);
    EXPECT_EQ(height, kDesktopHeight);
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game)) << "the screenshot changed the game";
}

// The player, landed, fires rockets at the ground a few steps ahead until they die, then R brings a new
// arena; the replay follows it. (In the default arena, rockets 0.45 radians below the horizon from where the
// player lands are deadly; the sim's new-arena tests cover the rules, this the real window's key and recording.)
TEST_F(WideDesktop, RAfterDeathStartsANewArenaThatTheReplayBuildsToo) {
    e2e::Game game;
    game.setArguments({"--display", "desktop"});
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(10)) << game.errorOutput();
    ASSERT_GE(game.giveAndWaitForLine("key R down", [&] { game.key("r"); }), 0) << game.errorOutput();
    EXPECT_TRUE(game.recorded("arena").empty()) << "R while alive changed the arena";

    ASSERT_TRUE(game.waitUntilTick(100)) << "the player has landed by now: " << game.errorOutput();
    ASSERT_GE(game.giveAndWaitForLine("key 3 down", [&] { game.key("3"); }), 0) << game.errorOutput();
    ASSERT_GE(game.turn(0, 150), 0) << "could not look down";
    game.buttonDown(1);
    // R is pressed every so often: it does nothing until the rockets have killed the player.
    for (int attempt = 0; attempt < 60 && game.recorded("arena").empty(); ++attempt) {
        ASSERT_TRUE(game.waitTicks(20)) << game.errorOutput();
        game.key("r");
    }
    game.buttonUp(1);
    ASSERT_FALSE(game.recorded("arena").empty()) << "the player never died, or R did nothing";
    ASSERT_TRUE(game.waitTicks(10)) << game.errorOutput();
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();
    const std::string state = e2e::FinalState(game.statePath());
    EXPECT_NE(state.find("\"restarts\": 1"), std::string::npos) << state;
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game));
}

} // namespace
