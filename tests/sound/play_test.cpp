// Playing slots: plain plays at the listener, placed plays relative to the player, and the gain.
#include <gtest/gtest.h>

#include <cmath>

#include "player/hearing.h"
#include "player/player.h"
#include "sound/sound.h"
#include "sound_fixture.h"

namespace {

using namespace soundtest;

// Plays the game's sound slots through OpenAL and then asks the source itself for its position,
// gain and state, since that is where the result of a play shows. PlayTest opens one short sound
// in kSlot before each test and keeps a listener at (100, 50, 200) facing +x. The placed tests
// hand that listener to PlaySlotAt, while the cue test goes through WorldPlayer and the queue that
// TakeCues empties.
struct Position {
    float x, y, z;
};

Position SourcePosition(unsigned source) {
    Position p{};
    alGetSource3f(source, AL_POSITION, &p.x, &p.y, &p.z);
    return p;
}

float SourceGain(unsigned source) {
    float gain = 0;
    alGetSourcef(source, AL_GAIN, &gain);
    return gain;
}

class PlayTest : public SoundTest {
protected:
    static constexpr int kSlot = game::kSlotPlastic;
    // The base SetUp comes first because it clears the buffer cache; run after Open, it would drop
    // the entry just made. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        SoundTest::SetUp();
        ASSERT_TRUE(game::sounds[kSlot].Open(Write("placed.wav", SmallWav(2000)), false, false));
        listener.position = game::Point3D(100, 50, 200);
        listener.yaw = 0;
    }
    unsigned Source() const { return game::sounds[kSlot].source; }
    game::Listener listener;
};

TEST_F(PlayTest, PlacedSoundsAreAheadOnZAndRightOnX) {
    // Expected values are world distances times 0.05, turned by the yaw. At yaw 0, z 240 is 40
    // units to the right, so x is 2. At a quarter turn, right is -x, so x 80 is 20 units to the
    // right and gives 1. Height ignores the yaw: 10 units up give 0.5.
    const struct {
        const char* name;
        double yaw;
        double x, y, z;
        Position expected;
    } cases[] = {
        {"ahead, facing +x", 0, 120, 50, 200, {0, 0, 1}},
        {"right, facing +x", 0, 100, 50, 240, {2, 0, 0}},
        {"behind and above, facing +x", 0, 90, 60, 200, {0, 0.5f, -0.5f}},
        {"ahead, facing +z", 1.570796326, 100, 50, 220, {0, 0, 1}},
        {"right, facing +z", 1.570796326, 80, 50, 200, {1, 0, 0}},
        {"at the eye", 0.7, 100, 50, 200, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listener.yaw = c.yaw;
        game::PlaySlotAt(kSlot, c.x, c.y, c.z, listener);
        const Position p = SourcePosition(Source());
        // The quarter turn is given to nine decimals, so a tiny remainder stays on the other axis;
        // the tolerance absorbs it.
        EXPECT_NEAR(p.x, c.expected.x, 1e-6);
        EXPECT_NEAR(p.y, c.expected.y, 1e-6);
        EXPECT_NEAR(p.z, c.expected.z, 1e-6);
        EXPECT_EQ(SourceGain(Source()), 0.5f);
        EXPECT_EQ(SourceInt(Source(), AL_SOURCE_STATE), AL_PLAYING);
    }
}

TEST_F(PlayTest, PlainPlayIsAtTheListenerAndKeepsAPlacedGain) {
    game::PlaySlot(kSlot);
    EXPECT_EQ(SourceGain(Source()), 1.0f);
    EXPECT_EQ(SourceInt(Source(), AL_SOURCE_STATE), AL_PLAYING);

    game::PlaySlotAt(kSlot, 140, 50, 200, listener);
    EXPECT_EQ(SourcePosition(Source()).z, 2.0f);
    game::PlaySlot(kSlot);
    const Position p = SourcePosition(Source());
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
    // A plain play resets the position but not the gain, so the 0.5 of the placed play stays.
    EXPECT_EQ(SourceGain(Source()), 0.5f);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// A placed position goes through single precision before the scaling: far from the origin the
// float steps show.
TEST_F(PlayTest, PlacedPositionIsComputedInSinglePrecisionSteps) {
    listener.position = game::Point3D(0, 0, 0);
    game::PlaySlotAt(kSlot, 16777217.0, 0, 0, listener);  // 2^24 + 1 is no float: it rounds to 2^24
    // The order of rounding shows in the result: 0.05 * 16777216 is 838860.8, stored as
    // 838860.8125, while the unrounded 16777217 would give 838860.85, stored as 838860.875.
    EXPECT_EQ(SourcePosition(Source()).z, static_cast<float>(0.05 * 16777216.0));
}

TEST_F(PlayTest, SpareSoundPlaysNothingAndReportsNothing) {
    game::spareSound.Play();
    EXPECT_EQ(game::spareSound.source, 0u);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_TRUE(Boxes().empty());
}

// A cue is heard from where the player stood and faced when it was asked for, whenever it is played.
TEST_F(PlayTest, ACueIsHeardFromWhereThePlayerWasWhenItWasAskedFor) {
    game::WorldPlayer().position = game::Point3D(100, 50, 200);
    game::WorldPlayer().yaw = 0;
    // Drops cues left from earlier, so that the count of one below is this cue alone.
    game::TakeCues();
    game::HearAt(kSlot, game::Point3D(120, 50, 200));
    game::WorldPlayer().position = game::Point3D(0, 0, 0);
    game::WorldPlayer().yaw = 2;
    const std::vector<game::SoundCue> cues = game::TakeCues();
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_TRUE(game::TakeCues().empty()) << "taken once";
    game::PlayCues(cues);
    const Position p = SourcePosition(Source());
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.z, 1, 1e-6) << "20 units straight ahead of where the player was";
    EXPECT_EQ(SourceInt(Source(), AL_SOURCE_STATE), AL_PLAYING);
}

} // namespace
