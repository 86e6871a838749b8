// Screenshot files where writing them fails: the message names the fault, and a missing folder is said once.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "render/screenshot.h"

namespace game {
namespace {

// A disk that fills mid-picture, as a file-size limit far below the picture's size makes it: the message
// names the write's fault, not the encoding. Run in a child process, whose limit is its own.
TEST(ScreenshotFiles, AWriteThatFailsMidPictureSaysWhy) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("screenshot-full-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<std::uint8_t> noise(256 * 256 * 3);
    std::uint32_t seed = 12345;
    for (std::uint8_t& byte : noise) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        std::string path = (folder / "shot.png").string(), error;
        const bool written = WritePngFile(path, 256, 256, noise, error);
        const bool named = error.find("File too large") != std::string::npos;
        const bool gone = !std::filesystem::exists(folder / "shot.png");
        _exit(!written && named && gone ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the failed write is named, and no part of the file is left";
    std::filesystem::remove_all(folder);
}

TEST(ScreenshotFiles, WithoutAFolderTheKeySaysWhyOnce) {
    SetScreenshotFolder("", "HOME is not set; give --screenshots DIR");
    testing::internal::CaptureStderr();
    OnScreenshotKey(false);
    OnScreenshotKey(false);
    OnScreenshotKey(true);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "screenshot: no folder to write screenshots into: HOME is not set; give --screenshots DIR\n");
}

} // namespace
} // namespace game
