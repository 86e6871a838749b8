// The fixtures of the sound tests: a folder of their own to write sound files into, and for the
// null-device tests also an empty buffer cache and recorded message boxes.
#pragma once

#include <gtest/gtest.h>

#include <AL/al.h>

#include <filesystem>
#include <string>

#include "sound/remsnd.h"
#include "sound_test_util.h"

namespace soundtest {

// A fresh folder for each test, removed afterwards.
class FolderTest : public ::testing::Test {
protected:
    std::string dir = MakeTempDir();

    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes the bytes to a file of that name in the folder and returns its path.
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = dir + "/" + name;
        WriteFile(path, bytes);
        return path;
    }
};

class SoundTest : public FolderTest {
protected:
    void SetUp() override {
        game::soundCache.clear();
        Boxes().clear();
        alGetError();
    }
};

inline ALint SourceInt(unsigned source, ALenum param) {
    ALint value = 0;
    alGetSourcei(source, param, &value);
    return value;
}

inline ALint BufferInt(unsigned buffer, ALenum param) {
    ALint value = 0;
    alGetBufferi(buffer, param, &value);
    return value;
}

inline int CacheEntriesFor(const std::string& fileName) {
    int count = 0;
    for (const auto& entry : game::soundCache) count += entry.second.fileName == fileName ? 1 : 0;
    return count;
}

} // namespace soundtest
