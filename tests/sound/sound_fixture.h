// The fixture of the null-device sound tests: a folder of its own, an empty buffer cache and
// recorded message boxes.
#pragma once

#include <gtest/gtest.h>

#include <AL/al.h>

#include <filesystem>
#include <string>

#include "sound/remsnd.h"
#include "sound_test_util.h"

namespace soundtest {

class SoundTest : public ::testing::Test {
protected:
    std::string dir = MakeTempDir();

    void SetUp() override {
        game::sndCache.clear();
        Boxes().clear();
        alGetError();
    }

    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = dir + "/" + name;
        WriteFile(path, bytes);
        return path;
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
    for (const auto& entry : game::sndCache) count += entry.second.fileName == fileName ? 1 : 0;
    return count;
}

} // namespace soundtest
