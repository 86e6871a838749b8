// The list templates: appending, clearing, the walking protocol with removals, and the point pool's lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>

#include "containers/list.h"
#include "math/point3d.h"
#include "math/triangle.h"

namespace game {
namespace {

// The elements from first to last, following next; also checks that prev links mirror them.
template <class List>
std::string Contents(const List& list) {
    std::string text;
    // Follows the links directly instead of calling walk, so reading a list never moves the cursor
    // that the tests check.
    for (auto* node = list.first; node; node = node->next) text += node->data;
    return text;
}

// Starts at last and puts each element in front, so the text reads in forward order. A wrong prev
// link then shows up as a difference from what Contents gives.
std::string BackwardContents(const LinkedList<char>& list) {
    std::string text;
    for (auto* node = list.last; node; node = node->prev) text.insert(text.begin(), node->data);
    return text;
}

void Fill(LinkedList<char>& list, const std::string& text) {
    for (char c : text) list.add(c);
}

TEST(List, AddOnEmptyListMakesTheNodeFirstLastAndCursor) {
    ForwardList<int> list;
    list.add(7);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.first, list.last);
    EXPECT_EQ(list.cursor, list.first);
    EXPECT_EQ(list.first->next, nullptr);
    list.add(8);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.cursor, list.first) << "add on a non-empty list leaves the cursor";
    EXPECT_EQ(list.last->data, 8);
    EXPECT_EQ(list.last->next, nullptr);
}

TEST(List, ClearEmptiesAndCanBeRepeated) {
    LinkedList<char> list;
    list.clear();
    EXPECT_EQ(list.count, 0);
    Fill(list, "ABC");
    list.clear();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(list.last, nullptr);
    // Filling again proves that clear reset the links: the new elements must not hang on to the
    // old ones.
    Fill(list, "XY");
    EXPECT_EQ(Contents(list), "XY");
}

TEST(List, RemoveCurrentOnEmptyAndSingleElementLists) {
    LinkedList<char> list;
    // Removing from an empty list must be harmless and must not take the count below zero.
    list.removeCurrent();
    EXPECT_EQ(list.count, 0);
    list.add('A');
    list.removeCurrent();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(list.last, nullptr);
}

TEST(List, RemoveNodeUnlinksThatNodeAndLeavesTheCursorOnItsPredecessor) {
    LinkedList<char> list;
    Fill(list, "ABCD");
    // The third node, C. The cursor is still on A from the first add, so finding it on B
    // afterwards shows that removeNode moved it to the removed node's predecessor.
    LinkedNode<char>* c = list.first->next->next;
    list.removeNode(c);
    EXPECT_EQ(Contents(list), "ABD");
    EXPECT_EQ(BackwardContents(list), "ABD");
    EXPECT_EQ(list.cursor->data, 'B');
    EXPECT_EQ(list.count, 3);
}

// What a walk body does when it visits one element.
enum class Action { None, Remove, Append, Clear, Stop };

struct WalkCase {
    const char* name;
    // A character that is not in the list, such as '-', makes the action apply to nothing.
    char target;      // element the action applies to; '*' for every element
    Action action;
    const char* visited;
    const char* remaining;
    char cursorAfter; // element the cursor rests on after the walk; 0 when the list is empty
};

// GoogleTest finds this by its name and prints the case's name instead of the struct's raw bytes.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class WalkProtocol : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkProtocol, VisitsRemovesAndLeavesTheCursorAsSpecified) {
    const WalkCase& c = GetParam();
    LinkedList<char> list;
    Fill(list, "ABCD");
    std::string visited;
    list.walk([&](char& value) {
        // Recorded before the action, because Remove and Clear take away the node that value
        // refers to.
        visited += value;
        if (c.target != '*' && value != c.target) return Walk::Next;
        switch (c.action) {
        case Action::Remove: list.removeCurrent(); break;
        case Action::Append: list.add('E'); break;
        case Action::Clear: list.clear(); break;
        // Returns at once, so the cursor stays on this element. The other actions fall through to
        // Walk::Next, and a walk that reaches its end puts the cursor back on the first element.
        case Action::Stop: return Walk::Stop;
        case Action::None: break;
        }
        return Walk::Next;
    });
    EXPECT_EQ(visited, c.visited);
    EXPECT_EQ(Contents(list), c.remaining);
    EXPECT_EQ(BackwardContents(list), c.remaining);
    EXPECT_EQ(list.count, static_cast<int>(std::string(c.remaining).size()));
    // After clear the cursor still points at a node that is no longer in the list, so with 0 it
    // must not be read.
    if (c.cursorAfter) {
        ASSERT_NE(list.cursor, nullptr);
        EXPECT_EQ(list.cursor->data, c.cursorAfter);
    }
}

// Removal moves the cursor to the predecessor, or to the new first element if there is none, and
// the walk then steps on from there. Removing A puts the cursor on B and the step goes to C, so B
// is never visited. With '*', A goes and B is skipped; C goes and the cursor falls back to B; D
// goes the same way, and B is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkProtocol,
    ::testing::Values(WalkCase{"PlainWalk", '-', Action::None, "ABCD", "ABCD", 'A'},
                      WalkCase{"RemoveFirstSkipsItsFollower", 'A', Action::Remove, "ACD", "BCD", 'B'},
                      WalkCase{"RemoveSecond", 'B', Action::Remove, "ABCD", "ACD", 'A'},
                      WalkCase{"RemoveMiddle", 'C', Action::Remove, "ABCD", "ABD", 'A'},
                      WalkCase{"RemoveLastEndsTheWalk", 'D', Action::Remove, "ABCD", "ABC", 'A'},
                      WalkCase{"RemoveEveryElementLeavesB", '*', Action::Remove, "ACD", "B", 'B'},
                      WalkCase{"AppendedElementIsVisited", 'B', Action::Append, "ABCDE", "ABCDE", 'A'},
                      WalkCase{"ClearStopsTheWalk", 'B', Action::Clear, "AB", "", 0},
                      WalkCase{"StopLeavesCursorOnElement", 'C', Action::Stop, "ABC", "ABCD", 'C'}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST(List, SecondRemovingWalkEmptiesTheList) {
    LinkedList<char> list;
    Fill(list, "ABCD");
    // The first pass leaves only B, as in the '*' case above, and the second removes it. The body
    // returns nothing, which walk treats as going on.
    for (int pass = 0; pass < 2; ++pass) list.walk([&](char&) { list.removeCurrent(); });
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.first, nullptr);
}

TEST(List, WalkOfEmptyListRunsNoBodyAndKeepsTheCursor) {
    ForwardList<int> list;
    list.add(1);
    // Kept only to compare addresses; after clear it must not be dereferenced.
    ForwardNode<int>* old = list.cursor;
    list.clear();
    bool ran = false;
    EXPECT_FALSE(list.walk([&](int&) { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(list.cursor, old);
}

TEST(List, WalkReportsWhetherTheBodyStopped) {
    ForwardList<int> list;
    for (int i = 1; i <= 3; ++i) list.add(i);
    EXPECT_TRUE(list.walk([](int& v) { return v == 2 ? Walk::Stop : Walk::Next; }));
    EXPECT_FALSE(list.walk([](int&) { return Walk::Next; }));
}

// What forEach showed of a list: the elements in visiting order, and how many came as const.
struct Reading {
    std::string text;
    int constVisits = 0;
};

template <class List>
Reading ReadWithForEach(const List& list) {
    Reading r;
    list.forEach([&r](auto& value) {
        r.text += value;
        // value is a reference, and a reference type itself never counts as const, so the
        // reference is stripped before asking.
        r.constVisits += std::is_const_v<std::remove_reference_t<decltype(value)>> ? 1 : 0;
    });
    return r;
}

TEST(List, ForEachReadsEveryElementInOrderAsConst) {
    for (const std::string text : {"", "A", "ABCD"}) {
        // The quotes keep the empty text visible in a failure message.
        SCOPED_TRACE("\"" + text + "\"");
        ForwardList<char> single;
        LinkedList<char> twice;
        for (char c : text) single.add(c);
        Fill(twice, text);
        const Reading fromSingle = ReadWithForEach(single), fromDouble = ReadWithForEach(twice);
        EXPECT_EQ(fromSingle.text, text);
        EXPECT_EQ(fromDouble.text, text);
        // Equal to the length only if every element came as const; a single mutable one would make
        // it smaller.
        EXPECT_EQ(fromSingle.constVisits, static_cast<int>(text.size()));
        EXPECT_EQ(fromDouble.constVisits, static_cast<int>(text.size()));
    }
}

TEST(List, ForEachLeavesTheCursorWhereItWas) {
    LinkedList<char> list;
    Fill(list, "ABCD");
    // Stopping on C parks the cursor away from the first element, so a forEach that used the
    // cursor or reset it would be noticed.
    list.walk([](char& v) { return v == 'C' ? Walk::Stop : Walk::Next; });
    ASSERT_EQ(list.cursor->data, 'C');
    EXPECT_EQ(ReadWithForEach(list).text, "ABCD");
    EXPECT_EQ(list.cursor->data, 'C') << "a walk that stopped keeps its element";
    EXPECT_FALSE(list.walking);

    // An emptied list keeps its stale cursor, and forEach neither runs nor touches it.
    LinkedNode<char>* stale = list.cursor;
    list.clear();
    EXPECT_EQ(ReadWithForEach(list).text, "");
    EXPECT_EQ(list.cursor, stale);
}

// The one cursor belongs to the walk; forEach never takes it, so it may read the list the walk is on.
TEST(List, ForEachInsideAWalkOfTheSameListLeavesTheWalkAlone) {
    LinkedList<char> list;
    Fill(list, "ABC");
    std::string seen;
    list.walk([&](char& value) {
        seen += value;
        seen += ReadWithForEach(list).text;
        if (value == 'B') list.removeCurrent();
    });
    // Each visit adds its own element and then the whole list: A+ABC, B+ABC, C+AC. B is removed
    // after its visit, the cursor falls back to A, and the walk goes on to C without skipping it.
    EXPECT_EQ(seen, "AABCBABCCAC");
    EXPECT_EQ(Contents(list), "AC");
    EXPECT_EQ(list.cursor->data, 'A') << "the walk ran to its end";
}

struct FindCase {
    const char* name;
    Point3D stored;
    Point3D probe;
    bool found;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class PoolFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(PoolFind, MatchesOnlyExactlyEqualPoints) {
    const FindCase& c = GetParam();
    ForwardList<PooledPoint> pool;
    // A different point in front, so a match has to be found past the first node and must be the
    // last one.
    pool.addUnique(Point3D(5, 5, 5));
    pool.addUnique(c.stored);
    ForwardNode<PooledPoint>* cursorBefore = pool.cursor;
    ForwardNode<PooledPoint>* node = pool.find(c.probe);
    EXPECT_EQ(node != nullptr, c.found);
    if (node) {
        EXPECT_EQ(node, pool.last);
    }
    // find is a plain lookup and must leave the cursor alone, whether it succeeds or not.
    EXPECT_EQ(pool.cursor, cursorBefore);
}

// Equality here is that of ==, not of bits: -0.0 equals 0, and NaN does not equal even itself.
// nextafter gives the very next double above 3, so no tolerance is allowed either.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoolFind,
    ::testing::Values(FindCase{"Same", {1, 2, 3}, {1, 2, 3}, true},
                      FindCase{"NegativeZeroMatchesZero", {0, 0, 0}, {0, 0, -0.0}, true},
                      FindCase{"LastBitDiffers", {1, 2, 3}, {1, 2, std::nextafter(3.0, 4.0)}, false},
                      FindCase{"NaNNeverMatches", {NAN, 0, 0}, {NAN, 0, 0}, false},
                      FindCase{"Absent", {1, 2, 3}, {3, 2, 1}, false}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST(List, FindOnEmptyPoolIsNull) {
    ForwardList<PooledPoint> pool;
    EXPECT_EQ(pool.find(Point3D()), nullptr);
}

TEST(List, AddUniqueKeepsOneEntryPerPoint) {
    ForwardList<PooledPoint> pool;
    pool.addUnique(Point3D(1, 0, 0));
    pool.addUnique(Point3D(0, 1, 0));
    pool.addUnique(Point3D(1, 0, 0));
    // Equal to (0, 1, 0) because -0.0 == 0, so four calls leave two entries.
    pool.addUnique(Point3D(-0.0, 1, 0));
    EXPECT_EQ(pool.count, 2);
}

TEST(List, AppendAllCopiesInOrderAndLeavesTheSourceAlone) {
    ForwardList<CTRIANGLE> source, target;
    for (int i = 0; i < 3; ++i) {
        CTRIANGLE t;
        t.vertex[0] = Point3D(i, 0, 0);
        source.add(t);
    }
    CTRIANGLE existing;
    existing.vertex[0] = Point3D(9, 9, 9);
    target.add(existing);
    target.appendAll(source);
    // Stops the test on a wrong count, which also keeps the index into expectedX below within its
    // four values.
    ASSERT_EQ(target.count, 4);
    ASSERT_EQ(source.count, 3);
    // The element already in target comes first, then the source's three in their own order.
    double expectedX[] = {9, 0, 1, 2};
    int i = 0;
    target.forEach([&](const CTRIANGLE& t) { EXPECT_EQ(t.vertex[0].x, expectedX[i++]); });
    EXPECT_EQ(source.cursor, source.first);
    EXPECT_EQ(source.first->data.vertex[0].x, 0);

    ForwardList<CTRIANGLE> empty;
    // Appending an empty list adds nothing and leaves the count at 4.
    target.appendAll(empty);
    EXPECT_EQ(target.count, 4);
}

} // namespace
} // namespace game
