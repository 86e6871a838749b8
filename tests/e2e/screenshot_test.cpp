// F12 in the real game: a PNG of the whole window in the folder asked for, the frame of the tick it was
// pressed before (that tick's own, never one the game draws between ticks), and the paused picture as it
// stands on screen. Taking one changes nothing in the game.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/checks.h"
#include "e2e/harness.h"

namespace {

namespace fs = std::filesystem;

// A PNG read with libpng into the harness's picture; not ok() when it cannot be read.
e2e::Image ReadPng(const std::string& path) {
    e2e::Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    png.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) return image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb = std::move(rgb);
    return image;
}

std::vector<std::string> Pictures(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Waits until the folder holds a picture that is not `before` and the game's output names it; its path or "".
std::string WaitForNewPicture(const e2e::Game& game, const fs::path& folder, const std::string& before = "") {
    std::string found;
    e2e::WaitFor(e2e::kPatience, [&] {
        for (const std::string& file : Pictures(folder)) {
            if (file != before && game.errorOutput().find("screenshot " + file + "\n") != std::string::npos) {
                found = file;
            }
        }
        return !found.empty();
    });
    return found;
}

TEST(Screenshots, F12WritesTheFrameOfItsTickAndThePausedPicture) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under the test X server";
    // A folder the game has to make, with its parent.
    const fs::path folder = fs::path(e2e::ArtifactDir()) / "screenshots" / "made-by-the-game";
    fs::remove_all(folder.parent_path());
    e2e::Game game;
    game.setArguments({"--screenshots", folder.string()});
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(10)) << game.errorOutput();

    // Looking down at the ground and walking, each tick's frame differs from the one before: the shot can
    // match only its own tick's.
    ASSERT_GE(game.turn(0, 300), 0) << game.errorOutput();
    game.keyDown("w");
    ASSERT_TRUE(game.waitTicks(5)) << game.errorOutput();
    const int shotTick = game.giveAndWaitForLine("key F12 down", [&] { game.key("F12"); });
    ASSERT_GE(shotTick, 0) << game.errorOutput();
    game.keyUp("w");
    const std::string running = WaitForNewPicture(game, folder);
    ASSERT_FALSE(running.empty()) << "no picture, or its line missing: " << game.errorOutput();

    const e2e::Game::Paused paused = game.pause(e2e::ArtifactDir() + "/screenshot-paused.png");
    ASSERT_GE(paused.tick, 0) << game.errorOutput();
    game.key("F12");
    const std::string still = WaitForNewPicture(game, folder, running);
    ASSERT_FALSE(still.empty()) << "no picture of the paused game: " << game.errorOutput();
    ASSERT_GE(game.resume(), 0);
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();

    const e2e::Image shot = ReadPng(running);
    const e2e::Image pausedShot = ReadPng(still);
    ASSERT_TRUE(shot.ok()) << running;
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 1024);
    EXPECT_TRUE(e2e::WindowShowedReplayFrame(e2e::Game::Paused{paused.tick, pausedShot}, paused.image))
        << "the paused game's screenshot is the picture on screen";
    const auto frames = e2e::ReplayFrames(game.recordingPath(), {shotTick - 1, shotTick, paused.tick});
    ASSERT_TRUE(frames.at(shotTick - 1).ok());
    EXPECT_FALSE(frames.at(shotTick - 1).sameFrameAs(frames.at(shotTick))) << "walking, the view moves every tick";
    EXPECT_TRUE(e2e::WindowShowedReplayFrame(e2e::Game::Paused{shotTick, shot}, frames.at(shotTick)))
        << "the screenshot is the frame drawn in the tick after the key";
    EXPECT_TRUE(
        e2e::WindowShowedReplayFrame(e2e::Game::Paused{paused.tick, pausedShot}, frames.at(paused.tick)));
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game)) << "taking pictures changed nothing in the game";
}

// F12 and Escape in one go: no tick will draw another frame after the quit, so the picture on screen is the one
// written, and the game ends normally with its line said.
TEST(Screenshots, F12RightBeforeTheQuitStillWritesItsPicture) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under the test X server";
    const fs::path folder = fs::path(e2e::ArtifactDir()) / "screenshots" / "before-the-quit";
    fs::remove_all(folder);
    e2e::Game game;
    game.setArguments({"--screenshots", folder.string()});
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(10)) << game.errorOutput();
    // Both presses and releases at once, so that no frame comes between them.
    e2e::Run("xdotool key --delay 0 F12 Escape");
    int status = -1;
    ASSERT_TRUE(game.waitExit(e2e::kPatience, status)) << game.errorOutput();
    EXPECT_EQ(status, 0) << game.errorOutput();
    const std::vector<std::string> pictures = Pictures(folder);
    ASSERT_EQ(pictures.size(), 1u) << game.errorOutput();
    EXPECT_NE(game.errorOutput().find("screenshot " + pictures[0] + "\n"), std::string::npos) << game.errorOutput();
    const e2e::Image shot = ReadPng(pictures[0]);
    ASSERT_TRUE(shot.ok());
    // The picture is the frame of the last tick that ran: the one before the quit's line (which is the
    // press's tick when both came before one tick, the tick after it when a tick came between them).
    ASSERT_EQ(game.recorded("key F12 down").size(), 1u);
    const std::vector<int> quit = game.recorded("key Escape down");
    ASSERT_EQ(quit.size(), 1u);
    const int lastTick = quit[0] - 1;
    const auto frames = e2e::ReplayFrames(game.recordingPath(), {lastTick});
    EXPECT_TRUE(e2e::WindowShowedReplayFrame(e2e::Game::Paused{lastTick, shot}, frames.at(lastTick)));
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game));
}

} // namespace
