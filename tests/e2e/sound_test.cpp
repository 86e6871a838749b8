// The real game's sound: what it mixes is captured through OpenAL Soft's wave-file backend, and a
// machine without a sound device gets one warning and a silent game.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "e2e/checks.h"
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
    ASSERT_TRUE(game.waitUntilTick(50));
    // Selecting a weapon plays the pickup chime (0.65 s); fifty ticks take at least a second.
    const int chimed = game.giveAndWaitForLine("key 1 down", [&] { game.key("1"); });
    ASSERT_GE(chimed, 0);
    ASSERT_TRUE(game.waitUntilTick(chimed + 50));
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();
    EXPECT_EQ(game.errorOutput().find("Error:"), std::string::npos) << game.errorOutput();
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game));

    const std::vector<std::int16_t> samples = ReadSamples(wav);
    ASSERT_GT(samples.size(), 44100u * 2) << "the capture should hold a few seconds of sound";
    // The whole capture holds one sound after silence, the chime: nothing sounds at start-up, before the key.
    EXPECT_EQ(e2e::CountOnsets(samples, 50, 100, 44100 / 10), 1);
    EXPECT_GT(Peak(samples, 0, samples.size()), 3000) << "the chime should be loud in the capture";
}

TEST(GameSound, WithoutASoundDeviceOneWarningAndTheGameRunsSilent) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    // Only the ALSA backend, on a machine with no sound card: OpenAL cannot open a device.
    const std::string conf = e2e::ArtifactDir() + "/alsoft-nodevice.conf";
    std::ofstream(conf) << "[general]\ndrivers = alsa\n[alsa]\ndevice = no-such-card\n";
    e2e::Game game({{"ALSOFT_CONF", conf}, {"ALSOFT_DRIVERS", "alsa"}});
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.answerMessageBox("Error", e2e::kPatience)) << game.errorOutput();
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(10)) << game.errorOutput();
    // A sound asked for without a device: the game plays on.
    const int selected = game.giveAndWaitForLine("key 1 down", [&] { game.key("1"); });
    ASSERT_GE(selected, 0) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(selected + 10)) << game.errorOutput();
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();
    const std::string err = game.errorOutput();
    EXPECT_NE(err.find("Default sound device not present"), std::string::npos) << err;
    EXPECT_EQ(err.find("OpenAL error"), std::string::npos) << err;
    EXPECT_EQ(err.find("ALC error"), std::string::npos) << err;
    EXPECT_TRUE(e2e::ReplayReachesFinalState(game));
}

} // namespace
