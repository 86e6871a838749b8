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
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool written = WriteFileWhole(path, std::string(1000, 'x'), error);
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
    EXPECT_FALSE(WriteFileWhole("/dev/full", "text\n", error));
    EXPECT_EQ(error, "no space left on device");
}

// A state named through a symbolic link replaces the file the link leads to; the link stays a link.
TEST(WholeFile, ASymbolicLinkIsWrittenThrough) {
    const std::string target = testing::TempDir() + "whole_target.json", link = testing::TempDir() + "whole_link.json";
    std::remove(link.c_str());
    std::string error;
    ASSERT_TRUE(WriteFileWhole(target, "old\n", error)) << error;
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WriteFileWhole(link, "new\n", error)) << error;
    char led[4096] = {};
    EXPECT_GT(readlink(link.c_str(), led, sizeof led - 1), 0) << "the link stays a link";
    EXPECT_EQ(std::string(led), target);
    EXPECT_EQ(Contents(target), "new\n");
    std::remove(link.c_str());
    std::remove(target.c_str());
}

// A file claimed by one game is refused to another until the first lets it go; a file made only for the
// claim and never written is gone again; a folder that is not there is said at once.
TEST(FileClaim, OneGameAtATimeAndNothingLeftBehind) {
    const std::string path = testing::TempDir() + "claimed_state.json";
    std::remove(path.c_str());
    std::string error;
    {
        FileClaim first;
        ASSERT_TRUE(first.Claim(path, "state", error)) << error;
        FileClaim second;
        EXPECT_FALSE(second.Claim(path, "state", error));
        EXPECT_EQ(error, "the state " + path + " is being written by another game");
    }
    EXPECT_NE(access(path.c_str(), F_OK), 0) << "made for the claim, never written: removed";
    {
        FileClaim claim;
        ASSERT_TRUE(claim.Claim(path, "state", error)) << error;
        ASSERT_TRUE(WriteFileWhole(path, "{}\n", error)) << error;
        claim.Written();
    }
    EXPECT_EQ(Contents(path), "{}\n") << "a written file stays";
    std::remove(path.c_str());

    FileClaim missing;
    EXPECT_FALSE(missing.Claim("/no-such-folder/state.json", "state", error));
    EXPECT_EQ(error, "cannot write the state /no-such-folder/state.json: no such file or directory");
}

} // namespace
} // namespace game
