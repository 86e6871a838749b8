// Reads the window's picture back from OpenGL and writes it as a PNG with libpng.
#include "render/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <GL/gl.h>
#include <png.h>

#include <cerrno>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>

#include "render/gl_state.h"
#include "render/screenshot_queue.h"

#ifdef __EMSCRIPTEN__
#include <fstream>
#include <iterator>

#include "platform/platform_web.h"
#endif

namespace game {

namespace {

std::string screenshotFolder;
std::string noFolderReason; // why there is no folder, when there is none
int shotsAsked = 0; // F12 presses since the last frame shown, each a picture of the next one
ViewPicture pausedPicture; // the frame on screen while paused

// Names tried after the first one when it exists: "-2" to this.
constexpr int kMaxNameSuffix = 99;

std::string NameNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const int millisecond =
        static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return ScreenshotName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec, millisecond);
}

// "NAME.png" as "NAME-N.png".
std::string WithSuffix(const std::string& path, int suffix) {
    const size_t dot = path.rfind(".png");
    const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
    return stem + "-" + std::to_string(suffix) + ".png";
}

// Creates the file, never opening one that exists; -1 with errno on a fault.
int CreateNewFile(std::string& path) {
    const std::string first = path;
    for (int suffix = 1; suffix <= kMaxNameSuffix; ++suffix) {
        path = suffix == 1 ? first : WithSuffix(first, suffix);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// libpng reports its faults by a long jump back into the writer.
void OnPngError(png_structp png, png_const_charp) {
    std::longjmp(png_jmpbuf(png), 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// No C++ object lives across the long jump here: the rows are made by the caller.
bool EncodePng(std::FILE* file, int width, int height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

ScreenshotQueue& Queue() {
    static ScreenshotQueue queue;
    return queue;
}

#ifdef __EMSCRIPTEN__
// The page has no threads: the picture is encoded and written in the frame, into the page's memory file
// system, offered to the player as a download, and removed.
void OfferPicture(const ViewPicture& picture) {
    std::string path, error;
    const bool saved = SavePicture(picture, screenshotFolder, path, error);
    if (saved) {
        std::ifstream file(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        PlatformOfferDownload(std::filesystem::path(path).filename().string(), "image/png", bytes);
        std::remove(path.c_str());
    }
    ReportScreenshot(saved, path, error);
}
#endif

// Handed to the screenshots' thread; when too many wait already, dropped with a line that says so.
void SaveAndReport(std::shared_ptr<const ViewPicture> picture) {
#ifdef __EMSCRIPTEN__
    return OfferPicture(*picture);
#endif
    if (Queue().Add(std::move(picture), screenshotFolder)) return;
    ReportScreenshot(false, "", std::to_string(ScreenshotQueue::kMaxWaiting) + " pictures are still being written: this one is dropped");
}

} // namespace

void SetScreenshotFolder(const std::string& folder, const std::string& whyNone) {
    screenshotFolder = folder;
    noFolderReason = whyNone;
}

void OnScreenshotKey(bool paused) {
    if (screenshotFolder.empty()) {
        // Said once: a player pressing F12 again has been told.
        static bool told = false;
        if (!told) ReportScreenshot(false, "", "no folder to write screenshots into" +
                                                   (noFolderReason.empty() ? "" : ": " + noFolderReason));
        told = true;
        return;
    }
    if (!paused)
        ++shotsAsked;
    else if (pausedPicture.rgb.empty())
        ReportScreenshot(false, "", "no picture of the paused game was kept");
    else
        SaveAndReport(std::make_shared<const ViewPicture>(pausedPicture));
}

int ScreenshotsAsked() { return shotsAsked; }

void DropAskedScreenshots() {
    for (; shotsAsked > 0; --shotsAsked) ReportScreenshot(false, "", "the game ended before its picture was drawn");
}

void FinishScreenshots() { Queue().Finish(); }

void ReportScreenshot(bool saved, const std::string& path, const std::string& error) {
    if (saved)
        std::printf("screenshot %s\n", path.c_str());
    else
        std::fprintf(stderr, "screenshot: %s\n", error.c_str());
    std::fflush(stdout);
}

void ScreenshotBeforeSwap(bool paused) {
    if (screenshotFolder.empty()) return;
    if (shotsAsked > 0) {
        // Read once, written once for every press: the frame each of them asked for.
        const auto picture = std::make_shared<const ViewPicture>(ReadViewPicture());
        for (; shotsAsked > 0; --shotsAsked) SaveAndReport(picture);
    }
    if (paused && pausedPicture.rgb.empty())
        pausedPicture = ReadViewPicture();
    else if (!paused && !pausedPicture.rgb.empty())
        pausedPicture = ViewPicture();
}

std::string ScreenshotName(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    char name[64];
    std::snprintf(name, sizeof name, "arena-%04d-%02d-%02d_%02d-%02d-%02d.%03d.png", year, month, day, hour,
                  minute, second, millisecond);
    return name;
}

ViewPicture ReadViewPicture() {
    ViewPicture picture;
    picture.width = ViewWidth();
    picture.height = ViewHeight();
    if (picture.width <= 0 || picture.height <= 0) return ViewPicture();
    picture.rgb.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
    return picture;
}

bool SavePicture(const ViewPicture& picture, const std::string& folder, std::string& path,
                 std::string& error) {
    if (picture.rgb.empty()) {
        error = "the window has no picture yet";
        return false;
    }
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = "cannot make the folder " + folder + ": " + code.message();
        return false;
    }
    path = folder + "/" + NameNow();
    return WritePngFile(path, picture.width, picture.height, picture.rgb, error);
}

bool WritePngFile(std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                  std::string& error) {
    const int fd = CreateNewFile(path);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(path.c_str());
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // OpenGL gives the bottom row first; a PNG starts at the top.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(
            rgb.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 3);
    }
    errno = 0;
    const bool encoded = EncodePng(file, width, height, rows.data());
    // A write that failed inside the encoder (a full disk) is that write's fault, not the encoding's.
    const bool writeFailed = std::ferror(file) != 0;
    int savedErrno = errno;
    const bool flushed = encoded && std::fflush(file) == 0 && fsync(fd) == 0;
    if (encoded) savedErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (encoded && flushed && closed) return true;
    unlink(path.c_str());
    error = "cannot write " + path + ": " +
            (encoded || writeFailed ? std::strerror(savedErrno) : "the picture could not be encoded");
    return false;
}

} // namespace game
