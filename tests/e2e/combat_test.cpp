// Playing the whole game under the test X server: every weapon seen and heard, the HUD's numbers, the
// pause picture, a minute of fighting, and each recorded game replayed by the simulator to the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "e2e/harness.h"
#include "support/text_files.h"

namespace {

using e2e::ExpectReplayReaches;
using testsupport::ReadFile;

// The whole numbers of a JSON array field ("ammo": [1, 2, 3]).
std::vector<long> NumbersOf(const std::string& json, const std::string& field) {
    std::vector<long> numbers;
    const size_t at = json.find("\"" + field + "\": [");
    if (at == std::string::npos) return numbers;
    std::istringstream in(json.substr(json.find('[', at) + 1));
    for (long value; in >> value;) {
        numbers.push_back(value);
        char separator = 0;
        if (!(in >> separator) || separator != ',') break;
    }
    return numbers;
}

struct Recorded {
    std::string recording, state;
};

Recorded RecordedGame(e2e::Game& game, const std::string& name, std::vector<std::string> extra = {}) {
    Recorded files{e2e::ArtifactDir() + "/" + name + "-recording.txt", e2e::ArtifactDir() + "/" + name + "-state.json"};
    std::remove(files.state.c_str());
    std::vector<std::string> arguments{"--start", "4321", "--record", files.recording, "--state", files.state};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    game.setArguments(arguments);
    return files;
}

void Quit(e2e::Game& game) {
    game.key("Escape");
    int status = -1;
    ASSERT_TRUE(game.waitExit(5.0, status));
    EXPECT_EQ(status, 0) << game.errorOutput();
}

// Selects a weapon, waits until it has reloaded, and fires it once.
void FireOnce(e2e::Game& game, const char* key, double reload) {
    game.key(key);
    game.settle(reload);
    game.buttonDown(1);
    game.settle(0.1);
    game.buttonUp(1);
}

TEST(Combat, EveryWeaponIsSeenHeardAndReplayed) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string wav = e2e::ArtifactDir() + "/combat-weapons.wav";
    std::remove(wav.c_str());
    e2e::Game game({{"ALSOFT_CONF", e2e::WriteWaveBackendConfig(wav)}});
    const Recorded files = RecordedGame(game, "combat-weapons");
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    game.settle(2.0); // landed on the platform below the start
    game.moveMouseRelative(262, 0);
    game.keyDown("w"); // walk off it, down onto the open ground
    game.settle(5.0);
    game.keyUp("w");
    game.moveMouseRelative(786, -30); // turn round and look a little above the hills
    game.settle(1.0);
    const e2e::Image before = e2e::Screenshot(e2e::ArtifactDir() + "/combat-before.png");

    FireOnce(game, "1", 0.5); // beam
    game.settle(0.1);
    const e2e::Image beam = e2e::Screenshot(e2e::ArtifactDir() + "/combat-beam.png");
    game.settle(1.0);
    FireOnce(game, "2", 0.5); // bolt
    game.settle(1.0);
    FireOnce(game, "3", 3.0); // rocket: 60 ticks to reload after selection, with room for a slow machine
    // It climbs, falls back onto the hills a few tens of units away and bursts there.
    double rocketChange = 0;
    for (int shot = 0; shot < 5; ++shot) {
        game.settle(0.2);
        const e2e::Image rocket = e2e::Screenshot(e2e::ArtifactDir() + "/combat-rocket-" + std::to_string(shot) + ".png");
        rocketChange = std::max(rocketChange, rocket.meanDifference(before));
    }
    game.settle(1.5);
    FireOnce(game, "4", 0.5); // grenade
    game.settle(0.3);
    const e2e::Image grenade = e2e::Screenshot(e2e::ArtifactDir() + "/combat-grenade.png");
    game.settle(5.0); // its fuse
    Quit(game);

    EXPECT_GT(beam.meanDifference(before), 0.0) << "the beam leaves a tracer and a spark";
    EXPECT_GT(rocketChange, 10.0) << "the rocket's burst fills much of the view";
    EXPECT_GT(grenade.meanDifference(before), 0.0);

    const std::string state = ReadFile(files.state);
    const std::vector<long> ammo = NumbersOf(state, "ammo");
    ASSERT_EQ(ammo.size(), 4u) << state;
    EXPECT_EQ(ammo[0], 19) << "one beam";
    EXPECT_TRUE(ammo[1] >= 47 && ammo[1] <= 49) << "a short burst of bolts: " << ammo[1];
    EXPECT_EQ(ammo[2], 4) << "one rocket";
    EXPECT_EQ(ammo[3], 34) << "one grenade";

    // Each selection chimes and each shot sounds: at least eight separate sounds after silence.
    const std::vector<std::int16_t> samples = e2e::ReadSamples(wav);
    ASSERT_GT(samples.size(), 44100u * 2 * 5);
    EXPECT_GE(e2e::CountOnsets(samples, 200, 2000, 44100 / 10), 8);

    ExpectReplayReaches(files.recording, files.state);
}

// The fraction of pixels in a rectangle of the screen (top-left origin) close to a colour.
double FractionNear(const e2e::Image& image, int x0, int y0, int x1, int y1, int r, int g, int b) {
    int near = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int pr = 0, pg = 0, pb = 0;
            image.pixel(x, y, pr, pg, pb);
            near += std::abs(pr - r) < 60 && std::abs(pg - g) < 60 && std::abs(pb - b) < 60;
            ++all;
        }
    }
    return all ? double(near) / all : 0;
}

TEST(Hud, NumbersShowAndPauseFreezesThePicture) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    e2e::Game game;
    const Recorded files = RecordedGame(game, "hud-pause");
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    game.settle(3.0);
    const e2e::Image running = e2e::Screenshot(e2e::ArtifactDir() + "/hud-running.png");
    // Health 100 in green along the bottom, ammunition 20 in blue above it (40-pixel digit cells).
    EXPECT_GT(FractionNear(running, 5, 979, 125, 1019, 0, 255, 0), 0.05) << "green health number";
    EXPECT_GT(FractionNear(running, 5, 934, 85, 974, 0, 0, 255), 0.05) << "blue ammunition number";

    game.key("p");
    game.settle(0.5);
    const e2e::Image paused = e2e::Screenshot(e2e::ArtifactDir() + "/hud-paused.png");
    game.moveMouseRelative(200, 0); // nothing moves while paused
    game.settle(1.0);
    const e2e::Image stillPaused = e2e::Screenshot(e2e::ArtifactDir() + "/hud-still-paused.png");
    EXPECT_GT(paused.meanDifference(running), 5.0) << "the pause picture lies over the view";
    EXPECT_EQ(stillPaused.meanDifference(paused), 0.0) << "a paused game keeps its last frame";

    game.key("p");
    game.settle(0.5);
    const e2e::Image resumed = e2e::Screenshot(e2e::ArtifactDir() + "/hud-resumed.png");
    EXPECT_GT(resumed.meanDifference(paused), 5.0) << "resumed: the pause picture is gone and the view turned";
    Quit(game);
    ExpectReplayReaches(files.recording, files.state);
}

TEST(Combat, AMinuteOfFireHitsMonstersAndReplays) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    e2e::Game game;
    const Recorded files = RecordedGame(game, "combat-minute");
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    game.settle(2.0);
    game.moveMouseRelative(262, 0); // towards the far corner, where the waves stand
    game.settle(0.3);
    game.keyDown("w");
    game.key("2"); // bolts, 50 rounds
    game.buttonDown(1);
    for (int shot = 0; shot < 4; ++shot) {
        game.settle(15.0);
        e2e::Screenshot(e2e::ArtifactDir() + "/combat-minute-" + std::to_string(shot) + ".png");
    }
    game.buttonUp(1);
    game.keyUp("w");
    ASSERT_TRUE(game.running()) << game.errorOutput();
    Quit(game);

    const std::string dumpPath = e2e::ArtifactDir() + "/combat-minute-dump.json";
    ExpectReplayReaches(files.recording, files.state, dumpPath);
    const std::string dump = ReadFile(dumpPath);
    size_t hurt = 0;
    for (size_t at = dump.find("\"health\": "); at != std::string::npos; at = dump.find("\"health\": ", at + 1)) {
        if (std::atoi(dump.c_str() + at + 10) < 100) ++hurt;
    }
    EXPECT_GT(hurt, 0u) << "a minute of fire should have hit monsters";
    const std::vector<long> ammo = NumbersOf(ReadFile(files.state), "ammo");
    ASSERT_EQ(ammo.size(), 4u);
    EXPECT_LT(ammo[1], 50) << "bolts were fired";
}

} // namespace
