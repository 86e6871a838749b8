// Screenshots: the drawable's picture read back from a real GL framebuffer, written as a PNG and read back.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "render/gl_state.h"
#include "render/screenshot.h"
#include "platform/offscreen_gl.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The pixels are packed three bytes each with no padding between rows, so rgb holds width * height
// * 3 bytes. A default Picture has no pixels, and At does no range check on it.
struct Picture {
    int width = 0, height = 0;
    std::vector<png_byte> rgb; // top row first

    // The cast makes the product size_t before it can overflow an int. In a picture 1920 wide,
    // At(10, 1079) starts at byte (1079 * 1920 + 10) * 3 = 6215070.
    const png_byte* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Reads a PNG with libpng's own reader; an empty picture when it cannot.
Picture ReadPng(const std::string& path) {
    Picture picture;
    // libpng's simplified reader wants the struct zeroed and its version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    // The format is set between the two read calls: libpng then converts whatever the file holds
    // to three bytes a pixel, and PNG_IMAGE_SIZE is worked out from it.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, which At counts on. The size is filled in
    // only after this succeeds, so a broken file gives width 0.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb = std::move(rgb);
    return picture;
}

// An exact match is enough because the GL tests clear with components of 0 or 1, which are stored
// as 0 and 255.
bool IsColour(const png_byte* pixel, int r, int g, int b) {
    return pixel[0] == r && pixel[1] == g && pixel[2] == b;
}

class Screenshots : public ::testing::Test {
  protected:
    fs::path dir;

    void SetUp() override {
        // An array rather than a pointer to a literal, since mkdtemp writes the chosen name over
        // the X's.
        char name[] = "/tmp/arena-shots-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
};

// A full-HD drawable: red below, blue above, a green mark in the bottom-left corner. The PNG is that size,
// top row first, and made in a folder that did not exist.
TEST_F(Screenshots, ThePictureIsTheWholeDrawableTheRightWayUp) {
    OffscreenGL gl(1920, 1080);
    ASSERT_TRUE(gl.ok()) << gl.error();
    ResizeView(1920, 1080);
    ASSERT_EQ(ViewWidth(), 1920);
    ASSERT_EQ(ViewHeight(), 1080);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so this box is the upper half, rows 540 to 1079. glClear
    // keeps to the scissor box, which is how one framebuffer gets three colours.
    glScissor(0, 540, 1920, 540);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, 10, 10);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const std::string folder = (dir / "Pictures/Arena").string();
    std::string path, error;
    ASSERT_TRUE(SavePicture(ReadViewPicture(), folder, path, error)) << error;
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(folder));
    EXPECT_EQ(fs::path(path).extension(), ".png");

    const Picture picture = ReadPng(path);
    ASSERT_EQ(picture.width, 1920);
    ASSERT_EQ(picture.height, 1080);
    EXPECT_TRUE(IsColour(picture.At(960, 0), 0, 0, 255)) << "the top is blue";
    // Rows 539 and 540 are either side of the colour border: GL row 540, the lowest blue one,
    // becomes PNG row 1079 - 540 = 539. A flip that is one row out fails here.
    EXPECT_TRUE(IsColour(picture.At(1919, 539), 0, 0, 255));
    EXPECT_TRUE(IsColour(picture.At(960, 540), 255, 0, 0)) << "the bottom is red";
    EXPECT_TRUE(IsColour(picture.At(0, 1079), 0, 255, 0)) << "the mark is bottom left";
    // The mark covers columns 0 to 9, so column 10 is red again. The far right corner would be
    // green if the picture were mirrored.
    EXPECT_TRUE(IsColour(picture.At(10, 1079), 255, 0, 0));
    EXPECT_TRUE(IsColour(picture.At(1919, 1079), 255, 0, 0));
}

// Two pictures under one name (the same millisecond) never overwrite each other.
TEST_F(Screenshots, AnExistingNameGetsASuffix) {
    const std::vector<std::uint8_t> first(4 * 2 * 3, 10), second(4 * 2 * 3, 200);
    const std::string name = (dir / ScreenshotName(2026, 1, 2, 3, 4, 5, 6)).string();
    EXPECT_EQ(fs::path(name).filename(), "arena-2026-01-02_03-04-05.006.png");
    std::string path = name, error;
    ASSERT_TRUE(WritePngFile(path, 4, 2, first, error)) << error;
    EXPECT_EQ(path, name);
    // WritePngFile takes the path by reference and leaves in it the name it really used, so the
    // second call starts from a fresh copy of the first name.
    std::string again = name;
    ASSERT_TRUE(WritePngFile(again, 4, 2, second, error)) << error;
    EXPECT_EQ(again, (dir / "arena-2026-01-02_03-04-05.006-2.png").string());
    EXPECT_EQ(ReadPng(name).At(0, 0)[0], 10) << "the first is left as it was";
    EXPECT_EQ(ReadPng(again).At(3, 1)[0], 200);
}

void Fill(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// A folder that was never made counts as no files. The list is sorted because a directory is
// walked in no set order.
std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The key's two ways: running, the next frame before it is shown; paused, the frame the game paused on,
// whatever the buffers hold since. Without a folder nothing is written.
TEST_F(Screenshots, TheKeyTakesTheNextFrameOrThePausedOne) {
    OffscreenGL gl(200, 100);
    ASSERT_TRUE(gl.ok()) << gl.error();
    ResizeView(200, 100);
    const fs::path folder = dir / "shots";

    // With an empty folder name the key is tried both ways, running and paused, and neither may
    // make a folder.
    SetScreenshotFolder("");
    OnScreenshotKey(false);
    Fill(1, 1, 1);
    ScreenshotBeforeSwap(false);
    OnScreenshotKey(true);
    EXPECT_FALSE(fs::exists(folder));

    SetScreenshotFolder(folder.string());
    Fill(1, 0, 0);
    ScreenshotBeforeSwap(true); // the frame that shows the pause
    Fill(0, 0, 1);              // the buffer changes; the screen would not
    OnScreenshotKey(true);
    FinishScreenshots();
    ASSERT_EQ(Files(folder).size(), 1u);
    // Kept so that the second picture can be told from this one below, however the two names sort.
    const std::string pausedPath = Files(folder)[0];
    const Picture paused = ReadPng(pausedPath);
    ASSERT_EQ(paused.width, 200);
    EXPECT_TRUE(IsColour(paused.At(100, 50), 255, 0, 0)) << "the paused frame, not the buffer now";

    OnScreenshotKey(false);
    FinishScreenshots();
    EXPECT_EQ(Files(folder).size(), 1u) << "a running game waits for its next frame";
    Fill(0, 1, 0);
    ScreenshotBeforeSwap(false);
    FinishScreenshots();
    const std::vector<std::string> files = Files(folder);
    ASSERT_EQ(files.size(), 2u);
    const std::string next = files[0] == pausedPath ? files[1] : files[0];
    EXPECT_TRUE(IsColour(ReadPng(next).At(199, 99), 0, 255, 0)) << "the next frame";
    ScreenshotBeforeSwap(false);
    FinishScreenshots();
    EXPECT_EQ(Files(folder).size(), 2u) << "one picture a key";

    // Three presses before one frame: three pictures of it, none lost.
    for (int press = 0; press < 3; ++press) OnScreenshotKey(false);
    // Yellow is in neither of the two earlier pictures, so among the five files exactly the three
    // new ones are counted.
    Fill(1, 1, 0);
    ScreenshotBeforeSwap(false);
    FinishScreenshots();
    const std::vector<std::string> all = Files(folder);
    ASSERT_EQ(all.size(), 5u) << "every press writes a picture";
    int yellow = 0;
    for (const std::string& file : all) yellow += IsColour(ReadPng(file).At(10, 10), 255, 255, 0) ? 1 : 0;
    EXPECT_EQ(yellow, 3);
    // The folder is set for the whole process, so it is emptied again for whatever test runs next.
    SetScreenshotFolder("");
}

TEST_F(Screenshots, AFolderThatCannotBeWrittenIsOneErrorAndNoFile) {
    OffscreenGL gl(64, 48);
    ASSERT_TRUE(gl.ok()) << gl.error();
    ResizeView(64, 48);
    std::string path, error;
    const fs::path plainFile = dir / "file";
    // The temporary stream is closed at the end of the statement. With a plain file in the way, no
    // folder can be made under its name.
    std::ofstream(plainFile) << "x";
    EXPECT_FALSE(SavePicture(ReadViewPicture(), (plainFile / "shots").string(), path, error));
    // rfind with position 0 is a test for how the message begins; what follows the folder's name
    // is left open.
    EXPECT_EQ(error.rfind("cannot make the folder " + (plainFile / "shots").string(), 0), 0u) << error;

    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    if (access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "running as root: folders are always writable";
    EXPECT_FALSE(SavePicture(ReadViewPicture(), locked.string(), path, error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_empty(locked));
}

} // namespace
} // namespace game
