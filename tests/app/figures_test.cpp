// Tick time percentiles from a histogram of fixed size agree with those of every sample kept and sorted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/figures.h"

namespace game {
namespace {

TEST(TimeHistogram, PercentilesMatchTheSortedSamplesWithinABucket) {
    // A spread like a run's: most ticks a few hundred microseconds, a few slow ones, some zeros.
    std::vector<double> samples;
    unsigned state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        const double unit = static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
        samples.push_back(i % 97 == 0 ? 0.0 : (i % 50 == 0 ? 5000 + 20000 * unit : 200 + 300 * unit));
    }
    TimeHistogram histogram;
    for (double sample : samples) histogram.Add(sample);
    std::sort(samples.begin(), samples.end());
    for (double fraction : {0.0, 0.5, 0.95, 0.99, 1.0}) {
        const double exact = samples[static_cast<size_t>(fraction * (samples.size() - 1) + 0.5)];
        EXPECT_NEAR(histogram.Percentile(fraction), exact, exact * 0.004 + 0.001) << fraction;
    }
    EXPECT_EQ(histogram.Maximum(), samples.back());
    EXPECT_EQ(histogram.Count(), samples.size());
}

TEST(TimeHistogram, NoSamplesGiveZeros) {
    const TimeHistogram histogram;
    EXPECT_EQ(histogram.Json(), "{\"p50\": 0, \"p95\": 0, \"p99\": 0, \"max\": 0}");
}

// Times far outside a tick's (a stall of an hour, a tiny fraction of a nanosecond) land in the end buckets.
TEST(TimeHistogram, TimesBeyondTheBucketsAreCountedAtTheEnds) {
    TimeHistogram histogram;
    histogram.Add(3.6e9);
    histogram.Add(1e-9);
    histogram.Add(-5); // a clock step backwards counts as zero
    EXPECT_EQ(histogram.Count(), 3u);
    EXPECT_EQ(histogram.Maximum(), 3.6e9);
    EXPECT_EQ(histogram.Percentile(0), 0);
    EXPECT_LE(histogram.Percentile(0.5), 0.001);
    EXPECT_EQ(histogram.Percentile(1), 3.6e9);
}

} // namespace
} // namespace game
