// What the sound device really mixes, captured by OpenAL Soft's wave-file backend.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "sound/sound.h"
#include "sound/sound_test.h"
#include "sound_test_util.h"

namespace {

using namespace soundtest;

std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The 16-bit samples of the captured file's "data" chunk.
std::vector<std::int16_t> CapturedSamples(const Bytes& file) {
    std::vector<std::int16_t> samples;
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        const std::uint32_t size = Le32(file, at + 4);
        if (std::memcmp(&file[at], "data", 4) == 0) {
            for (std::size_t i = at + 8; i + 1 < file.size() && i < at + 8 + size; i += 2) {
                samples.push_back(static_cast<std::int16_t>(file[i] | file[i + 1] << 8));
            }
            break;
        }
        at += 8 + size + (size % 2);
    }
    return samples;
}

int Loudest(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return loudest;
}

// The device writes what it mixes into one file, in real time; its log records every error the
// library raised and every object left for it to clean up.
class WaveCapture : public ::testing::Test {
protected:
    static std::string dir;

    static void SetUpTestSuite() {
        dir = MakeTempDir();
        std::ofstream conf(dir + "/alsoft.conf");
        conf << "[general]\ndrivers = wave\nsample-type = int16\ndither = false\n[wave]\nfile = " << dir << "/out.wav\n";
        conf.close();
        setenv("ALSOFT_CONF", (dir + "/alsoft.conf").c_str(), 1);
        setenv("ALSOFT_LOGLEVEL", "2", 1);
        RecordBoxes();
    }

    // The library logs to the unbuffered standard error: while the device is open, that goes
    // to a file of its own.
    void SetUp() override {
        game::soundCache.clear();
        Boxes().clear();
        std::fflush(stderr);
        savedStderr = dup(2);
        const int log = open((dir + "/openal.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, 2);
        close(log);
        ASSERT_TRUE(game::InitSound());
    }

    void TearDown() override { RestoreStderr(); }

    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    void RestoreStderr() {
        if (savedStderr < 0) return;
        dup2(savedStderr, 2);
        close(savedStderr);
        savedStderr = -1;
    }

    // The bytes the device has written so far, taken just before a test plays: its sound is in what
    // comes after.
    void MarkStart() {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(dir + "/out.wav", error);
        startBytes = error ? 0 : size;
    }

    // Lets the device mix until the file holds 0.6 s of its output after the mark (stereo, 44 100 Hz, 16
    // bits: longer than every sound these tests play), then shuts the sound down and reads what it wrote.
    // The wait is for what the device wrote after the sound started, never for an amount of time: a
    // loaded machine only makes it longer, and a device that stops writing is the test's timeout.
    std::vector<std::int16_t> FinishCapture() {
        constexpr std::uintmax_t kWaveHeaderBytes = 44;
        constexpr std::uintmax_t kSoundBytes = 44100 * 2 * 2 * 6 / 10;
        const std::uintmax_t wanted = std::max(startBytes, kWaveHeaderBytes) + kSoundBytes;
        std::error_code error;
        while (std::filesystem::file_size(dir + "/out.wav", error) < wanted || error) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        game::ShutdownSound();
        RestoreStderr();
        return CapturedSamples(ReadFile(dir + "/out.wav"));
    }

    std::string Log() const {
        const Bytes log = ReadFile(dir + "/openal.log");
        return std::string(log.begin(), log.end());
    }

    int savedStderr = -1;
    std::uintmax_t startBytes = 0;
};

std::string WaveCapture::dir;

TEST_F(WaveCapture, PlayedSlotIsHeardAndShutdownLeavesNoError) {
    const std::string path = dir + "/goods.wav";
    WriteFile(path, SmallWav(6000));
    ASSERT_TRUE(game::sounds[game::kSlotGoods].Open(path, false, false));
    MarkStart();
    game::PlaySlot(game::kSlotGoods);
    const std::vector<std::int16_t> samples = FinishCapture();

    ASSERT_GT(samples.size(), 10000u);
    EXPECT_GT(Loudest(samples), 2000);
    EXPECT_TRUE(Boxes().empty());
    const std::string log = Log();
    EXPECT_EQ(log.find("alSetError"), std::string::npos) << log;
    EXPECT_EQ(log.find("Deleted"), std::string::npos) << log;  // sources or buffers left behind
}

// A program that plays again after the sound was shut down (the web page's next game or watch): the sound
// bank opened on the new device has buffers of its own, not the last device's.
TEST_F(WaveCapture, ASecondStartAfterAShutdownPlaysWithNoError) {
    const std::string path = dir + "/goods-again.wav";
    WriteFile(path, SmallWav(6000));
    ASSERT_TRUE(game::sounds[game::kSlotGoods].Open(path, false, false));
    game::ShutdownSound();
    ASSERT_TRUE(game::InitSound());
    ASSERT_TRUE(game::sounds[game::kSlotGoods].Open(path, false, false));
    MarkStart();
    game::PlaySlot(game::kSlotGoods);
    const std::vector<std::int16_t> samples = FinishCapture();

    EXPECT_GT(Loudest(samples), 2000);
    EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0].text);
    const std::string log = Log();
    EXPECT_EQ(log.find("alSetError"), std::string::npos) << log;
}

TEST_F(WaveCapture, SpareSoundIsSilent) {
    MarkStart();
    game::spareSound.Play();
    const std::vector<std::int16_t> samples = FinishCapture();
    ASSERT_GT(samples.size(), 10000u);
    EXPECT_EQ(Loudest(samples), 0);
    EXPECT_TRUE(Boxes().empty());
}

// The player's volume is the listener's gain, taken when the sound starts: 0 mutes what plays loudly at 1.
TEST_F(WaveCapture, VolumeZeroMutesTheListener) {
    game::ShutdownSound();
    game::SetSoundVolume(0);
    const bool started = game::InitSound();
    ASSERT_TRUE(started);
    const std::string path = dir + "/goods-muted.wav";
    WriteFile(path, SmallWav(6000));
    ASSERT_TRUE(game::sounds[game::kSlotGoods].Open(path, false, false));
    MarkStart();
    game::PlaySlot(game::kSlotGoods);
    game::PlaySlotAt(game::kSlotGoods, 1, 0, 0, game::Listener());
    const std::vector<std::int16_t> samples = FinishCapture();
    game::SetSoundVolume(1);
    ASSERT_GT(samples.size(), 10000u);
    EXPECT_EQ(Loudest(samples), 0);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Log().find("alSetError"), std::string::npos) << Log();
}

// A volume set while the device plays (the options panel) is the listener's gain at once.
TEST_F(WaveCapture, AVolumeSetWhileTheDevicePlaysIsHeardAtOnce) {
    game::SetSoundVolume(0);
    EXPECT_EQ(game::SoundVolumeInUse(), 0);
    const std::string path = dir + "/goods-turned-down.wav";
    WriteFile(path, SmallWav(6000));
    ASSERT_TRUE(game::sounds[game::kSlotGoods].Open(path, false, false));
    MarkStart();
    game::PlaySlot(game::kSlotGoods);
    const std::vector<std::int16_t> samples = FinishCapture();
    game::SetSoundVolume(1);
    ASSERT_GT(samples.size(), 10000u);
    EXPECT_EQ(Loudest(samples), 0);
}

} // namespace
