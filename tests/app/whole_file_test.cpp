// Files written whole: a failed write leaves the earlier file as it was and no temporary behind.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "record/whole_file.h"

namespace game {
namespace {

// A path that can't be opened gives an empty string, just as an empty file does, so the
// comparisons with non-empty text below also fail when the file has gone.
std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The names in the folder that start with the prefix.
int CountStartingWith(const std::string& folder, const std::string& prefix) {
    int count = 0;
    DIR* dir = opendir(folder.c_str());
    // A folder that can't be opened gives -1, which no caller can take for a count of zero or one.
    if (!dir) return -1;
    while (const dirent* entry = readdir(dir)) {
        if (std::string(entry->d_name).rfind(prefix, 0) == 0) ++count;
    }
    closedir(dir);
    return count;
}

TEST(WholeFile, ReplacesTheFileWhole) {
    const std::string path = testing::TempDir() + "whole_state.json";
    std::string error;
    ASSERT_TRUE(WriteFileWhole(path, "{\"first\": 1}\n", error)) << error;
    ASSERT_TRUE(WriteFileWhole(path, "{\"second\": 2}\n", error)) << error;
    EXPECT_EQ(Contents(path), "{\"second\": 2}\n");
    // The one name counted is the file itself; a leftover whose name began with the same text
    // would make it two.
    EXPECT_EQ(CountStartingWith(testing::TempDir(), "whole_state.json"), 1);
    std::remove(path.c_str());
}

// The file size limit refuses the write part way, as a full disk does.
TEST(WholeFile, AFailedWriteLeavesTheEarlierFile) {
    const std::string path = testing::TempDir() + "whole_kept.json";
    std::string error;
    ASSERT_TRUE(WriteFileWhole(path, "{\"kept\": true}\n", error)) << error;
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that can be reported.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Only the soft limit drops, so it can be raised again without privileges. The 1000 bytes
    // written below pass it, while the short first text was written before it applied.
    limit.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool written = WriteFileWhole(path, std::string(1000, 'x'), error);
    // The limit goes back before the signal's default action does, and both before the checks,
    // whose own output could otherwise meet the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "file too large");
    EXPECT_EQ(Contents(path), "{\"kept\": true}\n");
    EXPECT_EQ(CountStartingWith(testing::TempDir(), "whole_kept.json"), 1) << "no temporary left behind";
    std::remove(path.c_str());
}

TEST(WholeFile, ADeviceIsWrittenStraightAndItsFaultSaid) {
    std::string error;
    EXPECT_TRUE(WriteFileWhole("/dev/null", "text\n", error)) << error;
    // Linux's /dev/full opens like a file but fails writes for lack of space, so the fault can be
    // had without filling a disk.
    EXPECT_FALSE(WriteFileWhole("/dev/full", "text\n", error));
    EXPECT_EQ(error, "no space left on device");
}

} // namespace
} // namespace game
