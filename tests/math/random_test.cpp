// The shared generator's sequence from its start state, and the random start's draw count.
#include <gtest/gtest.h>

#include "math/random.h"

namespace game {

// The first values a new process draws.
const int kFirstValues[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};

TEST(Random, FirstValuesFromStateOne) {
    SetRandomState(1);
    for (int value : kFirstValues) EXPECT_EQ(NextRandom(), value);
}

// Whatever the generator drew before, a restart gives the sequence of a new process past the discarded draws.
TEST(Random, RestartDiscardsDrawsFromTheFirstState) {
    for (unsigned discarded : {0u, 1u, 3u, 9u}) {
        SetRandomState(987654321);
        NextRandom();
        RestartRandom(discarded);
        EXPECT_EQ(NextRandom(), kFirstValues[discarded]) << discarded;
    }
}

TEST(Random, DiscardedDrawsGoOnFromTheCurrentState) {
    RestartRandom(2);
    DiscardDraws(0);
    EXPECT_EQ(NextRandom(), kFirstValues[2]);
    DiscardDraws(4);
    EXPECT_EQ(NextRandom(), kFirstValues[7]);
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

} // namespace game
