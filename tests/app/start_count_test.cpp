// The random start's count when the game picks it from the clock: the day, minute, second and millisecond
// of the time now, added up.
#include <gtest/gtest.h>

#include "app/shell.h"

namespace game {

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
