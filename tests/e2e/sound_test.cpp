// The real game's sound: what it mixes is captured through OpenAL Soft's wave-file backend, and a
// machine without a sound device gets one warning and a silent game.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "e2e/harness.h"

namespace {

// The 16-bit samples of a RIFF WAVE file (all channels interleaved); empty if it cannot be read.
std::vector<std::int16_t> ReadSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = static_cast<std::uint8_t>(bytes[at + 4]) |
                                   static_cast<std::uint8_t>(bytes[at + 5]) << 8 |
                                   static_cast<std::uint8_t>(bytes[at + 6]) << 16 |
                                   static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 7])) << 24;
        if (std::string(&bytes[at], 4) == "data") {
            const size_t end = std::min(bytes.size(), at + 8 + size);
            for (size_t i = at + 8; i + 1 < end; i += 2) {
                samples.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                            static_cast<std::uint8_t>(bytes[i + 1]) << 8));
            }
            break;
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}

int Peak(const std::vector<std::int16_t>& samples, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

TEST(GameSound, WeaponSelectionChimeIsHeardInTheCapture) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string wav = e2e::ArtifactDir() + "/game-sound.wav";
    std::remove(wav.c_str());
    e2e::Game game({{"ALSOFT_CONF", e2e::WriteWaveBackendConfig(wav)}});
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    game.settle(2.0);
    game.key("1"); // selecting a weapon plays the pickup chime
    game.settle(1.5);
    game.key("Escape");
    int status = -1;
    ASSERT_TRUE(game.waitExit(5.0, status));
    EXPECT_EQ(status, 0) << game.errorOutput();
    EXPECT_EQ(game.errorOutput().find("Error:"), std::string::npos) << game.errorOutput();

    const std::vector<std::int16_t> samples = ReadSamples(wav);
    ASSERT_GT(samples.size(), 44100u) << "the capture should hold a few seconds of sound";
    // Stereo at 44100 Hz: the first half second, long before the key, is silent; the chime is loud.
    EXPECT_LT(Peak(samples, 0, 44100), 100) << "nothing should sound before the key";
    EXPECT_GT(Peak(samples, 44100, samples.size()), 3000) << "the chime should be loud in the capture";
}

TEST(GameSound, WithoutASoundDeviceOneWarningAndTheGameRunsSilent) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    // Only the ALSA backend, on a machine with no sound card: OpenAL cannot open a device.
    const std::string conf = e2e::ArtifactDir() + "/alsoft-nodevice.conf";
    std::ofstream(conf) << "[general]\ndrivers = alsa\n[alsa]\ndevice = no-such-card\n";
    e2e::Game game({{"ALSOFT_CONF", conf}, {"ALSOFT_DRIVERS", "alsa"}});
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.answerMessageBox("Error", 20)) << game.errorOutput();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    game.settle(1.0);
    game.key("1");
    game.settle(0.5);
    ASSERT_TRUE(game.running()) << game.errorOutput();
    game.key("Escape");
    int status = -1;
    ASSERT_TRUE(game.waitExit(5.0, status)) << game.errorOutput();
    EXPECT_EQ(status, 0);
    const std::string err = game.errorOutput();
    EXPECT_NE(err.find("Default sound device not present"), std::string::npos) << err;
    EXPECT_EQ(err.find("OpenAL error"), std::string::npos) << err;
    EXPECT_EQ(err.find("ALC error"), std::string::npos) << err;
}

} // namespace
