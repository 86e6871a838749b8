// The shared generator's sequence from its start state, and the random start's draw count.
#include <gtest/gtest.h>

#include "app/shell.h"
#include "math/random.h"

namespace game {

TEST(Random, FirstValuesFromStateOne) {
    SetRandomState(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected) EXPECT_EQ(NextRandom(), value);
}

TEST(Random, StateCanBeSavedAndRestored) {
    SetRandomState(12345);
    const int a = NextRandom();
    const int b = NextRandom();
    SetRandomState(12345);
    EXPECT_EQ(NextRandom(), a);
    EXPECT_EQ(NextRandom(), b);
    EXPECT_EQ(RandomState(), 12345u * 214013u * 214013u + 2531011u * 214013u + 2531011u);
}

TEST(Random, StartCountAddsDayMinuteSecondMillisecond) {
    struct Case {
        SystemTime time;
        unsigned count;
    } cases[] = {
        {{2026, 12, 15, 5, 52, 23, 999}, 15 + 52 + 23 + 999},
        {{2026, 1, 1, 0, 0, 0, 0}, 1},
        {{2026, 1, 31, 23, 59, 59, 999}, 31 + 59 + 59 + 999},
    };
    for (const Case& c : cases) EXPECT_EQ(RandomStartCount(c.time), c.count);
}

} // namespace game
