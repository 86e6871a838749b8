// The game's pace in real time, fed made-up times: one tick per 20 ms, at most five at once, and frames
// under their cap.
#include <gtest/gtest.h>

#include "app/tick_clock.h"

namespace game {
namespace {

TEST(TickAccumulator, OneTickPerTwentyMillisecondsWhateverTheFrames) {
    struct Case {
        double frameSeconds; // the time each frame takes
        int frames;
        int ticks; // the ticks due over them all
    };
    const Case cases[] = {
        {0.004, 250, 50},  // 250 frames a second
        {1.0 / 60, 60, 50}, // a 60 Hz screen
        {0.02, 50, 50},    // one frame per tick
        {0.05, 20, 50},    // 20 frames a second: two or three ticks each
    };
    for (const Case& c : cases) {
        TickAccumulator ticks;
        int due = 0;
        // A tiny lead keeps the sum of the frames' binary fractions from falling just short of a second.
        due += ticks.Advance(1e-9);
        for (int frame = 0; frame < c.frames; ++frame) due += ticks.Advance(c.frameSeconds);
        EXPECT_EQ(due, c.ticks) << c.frameSeconds;
    }
}

TEST(TickAccumulator, ASlowFrameRunsAtMostFiveTicksAndDropsTheRest) {
    TickAccumulator ticks;
    EXPECT_EQ(ticks.Advance(0.5), 5);
    EXPECT_EQ(ticks.Fraction(), 0) << "the time past the five is dropped";
    EXPECT_EQ(ticks.Advance(0.019), 0);
    EXPECT_EQ(ticks.Advance(0.002), 1);
}

TEST(TickAccumulator, TheFractionIsHowFarTheNextTickHasCome) {
    TickAccumulator ticks;
    EXPECT_EQ(ticks.Advance(0.025), 1);
    EXPECT_NEAR(ticks.Fraction(), 0.25, 1e-9);
    EXPECT_NEAR(ticks.SecondsToNextTick(), 0.015, 1e-12);
    EXPECT_EQ(ticks.Advance(-1), 0) << "a clock that steps back adds nothing";
}

TEST(FrameLimiter, FramesKeepTheirCapAndAStallBanksNone) {
    FrameLimiter limiter(100);
    EXPECT_TRUE(limiter.Due(10.0));
    limiter.Drawn(10.0);
    EXPECT_FALSE(limiter.Due(10.005));
    EXPECT_NEAR(limiter.Wait(10.005), 0.005, 1e-9);
    EXPECT_TRUE(limiter.Due(10.01));
    limiter.Drawn(10.012); // a little late: the cadence holds
    EXPECT_TRUE(limiter.Due(10.02));
    limiter.Drawn(11.0); // a stall: the next frame is one interval on, not a burst
    EXPECT_FALSE(limiter.Due(11.005));
    EXPECT_TRUE(limiter.Due(11.01));

    FrameLimiter uncapped(0);
    uncapped.Drawn(5);
    EXPECT_TRUE(uncapped.Due(5)) << "no cap: every frame is due";
}

} // namespace
} // namespace game
