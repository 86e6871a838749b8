// A walk of a list inside a walk of the same list stops the program instead of looping for ever.
#undef NDEBUG // the guard is an assertion: keep it in this file whatever the build type

#include <gtest/gtest.h>

#include "containers/list.h"

namespace game {
namespace {

// Where GoogleTest can watch a process die (not in WebAssembly, which has no processes of its own).
#if GTEST_HAS_DEATH_TEST
void WalkInsideWalk(LinkedList<int>& list) {
    list.walk([&](int&) { list.walk([](int&) {}); });
}

TEST(ListWalkGuardDeathTest, NestedWalkOfOneListAborts) {
    LinkedList<int> list;
    list.add(1);
    list.add(2);
    EXPECT_DEATH(WalkInsideWalk(list), "walked inside a walk of itself");
}
#endif

TEST(ListWalkGuard, WalksOfTwoListsNest) {
    LinkedList<int> outer, inner;
    for (int i = 0; i < 3; ++i) {
        outer.add(i);
        inner.add(10 * i);
    }
    int visits = 0;
    outer.walk([&](int&) { inner.walk([&](int&) { ++visits; }); });
    EXPECT_EQ(visits, 9);
}

// Every way a walk ends gives the cursor back: a stop, running to the end, and a body that empties the list.
TEST(ListWalkGuard, EndedWalksFreeTheListForTheNextWalk) {
    LinkedList<int> list;
    for (int i = 0; i < 3; ++i) list.add(i);
    list.walk([](int& v) { return v == 1 ? Walk::Stop : Walk::Next; });
    EXPECT_FALSE(list.walking);
    list.walk([](int&) {});
    EXPECT_FALSE(list.walking);
    list.walk([&](int&) { list.clear(); });
    EXPECT_FALSE(list.walking);
    list.add(5);
    int seen = 0;
    list.walk([&](int& v) { seen = v; });
    EXPECT_EQ(seen, 5);
}

} // namespace
} // namespace game
