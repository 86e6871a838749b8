// The real game's sound: what it mixes is captured through OpenAL Soft's wave-file backend, and a
// machine without a sound device gets one warning and a silent game.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "e2e/harness.h"

namespace {

using e2e::Peak;
using e2e::ReadSamples;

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
