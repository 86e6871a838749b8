// The files the game reads: only regular files, refused at once when they are anything else, and bounded.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "files/regular_file.h"
#include "support/programs.h"
#include "support/text_files.h"

namespace game {
namespace {

using testsupport::OwnTempPath;

// Opens real files through RegularFile and checks what it refuses, what it reports about a refusal
// and how it reads. Each test gets an 11-byte text file, written before it and removed afterwards,
// and the expected sizes and read counts follow from that length. The last test takes the
// descriptor out of the object and goes on reading it as a stream.
class RegularFiles : public ::testing::Test {
protected:
    void SetUp() override {
        text = OwnTempPath("regular.txt");
        ASSERT_TRUE(testsupport::WriteTextFile(text, "eleven byte"));
    }
    void TearDown() override { std::remove(text.c_str()); }

    std::string text;
};

TEST_F(RegularFiles, WhatIsNotABoundedRegularFileIsRefused) {
    const std::string fifo = OwnTempPath("regular.fifo");
    // A pipe left by an earlier run would make mkfifo fail, since it does not replace an existing
    // path.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The limit is inclusive: 11 bytes pass with a limit of 11 and are too large for 10.
    struct Case {
        std::string path;
        long long maxBytes;
        OpenFault fault;
    } cases[] = {
        {text, 11, OpenFault::None},
        {text, kAnyFileSize, OpenFault::None},
        {text, 10, OpenFault::TooLarge},
        {testing::TempDir(), kAnyFileSize, OpenFault::NotRegular},
        {fifo, kAnyFileSize, OpenFault::NotRegular}, // refused at once, with no writer to wait for
        {"/dev/null", kAnyFileSize, OpenFault::NotRegular},
        {OwnTempPath("no-such-file.txt"), kAnyFileSize, OpenFault::CannotOpen},
    };
    for (const Case& c : cases) {
        RegularFile file;
        EXPECT_EQ(file.Open(c.path, c.maxBytes), c.fault) << c.path << " within " << c.maxBytes;
    }
    std::remove(fifo.c_str());
}

TEST_F(RegularFiles, AFaultSaysWhyAndHowLarge) {
    RegularFile missing;
    ASSERT_EQ(missing.Open(OwnTempPath("no-such-file.txt"), kAnyFileSize), OpenFault::CannotOpen);
    EXPECT_EQ(missing.Error(), ENOENT);
    RegularFile large;
    ASSERT_EQ(large.Open(text, 4), OpenFault::TooLarge);
    // The size can still be read after a refusal, so a message can state it.
    EXPECT_EQ(large.Size(), 11);
}

TEST_F(RegularFiles, ReadsWholeInPartsAndAgainFromTheStart) {
    RegularFile file;
    ASSERT_EQ(file.Open(text, 64), OpenFault::None);
    EXPECT_EQ(file.Size(), 11);
    // The zeroed buffer is longer than the text, so the 11 bytes read stay terminated for the
    // string comparison.
    char bytes[16] = {};
    EXPECT_EQ(file.Read(bytes, 6), 6u);
    EXPECT_EQ(file.Read(bytes + 6, 10), 5u) << "short only at the file's end";
    EXPECT_EQ(std::string(bytes), "eleven byte");
    EXPECT_EQ(file.Read(bytes, 1), 0u);
    // A read of 0 bytes can mean the end or an error, and ReadFailed tells them apart.
    EXPECT_FALSE(file.ReadFailed());
    ASSERT_TRUE(file.Rewind());
    EXPECT_EQ(file.Read(bytes, 3), 3u);
    EXPECT_EQ(std::string(bytes, 3), "ele");
}

// Once known to be a regular file, the descriptor reads as a blocking one, and can be handed to a stream.
TEST_F(RegularFiles, TheReleasedDescriptorBlocksAndOutlivesTheFile) {
    int fd = -1;
    {
        RegularFile file;
        ASSERT_EQ(file.Open(text, kAnyFileSize), OpenFault::None);
        // Release hands the descriptor to the caller, so the end of this scope does not close it.
        fd = file.Release();
    }
    ASSERT_GE(fd, 0);
    const int flags = fcntl(fd, F_GETFL);
    ASSERT_GE(flags, 0) << "still open after the file went";
    EXPECT_EQ(flags & O_NONBLOCK, 0);
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "not inherited by programs the game starts";
    std::FILE* stream = fdopen(fd, "rb");
    ASSERT_NE(stream, nullptr);
    char word[7] = {};
    EXPECT_EQ(std::fread(word, 1, 6, stream), 6u);
    EXPECT_EQ(std::string(word), "eleven");
    // The stream took over the descriptor in fdopen, so this closes both.
    std::fclose(stream);
}

} // namespace
} // namespace game
