// Copies of the game's lists for the tests to index and compare.
#pragma once

#include <vector>

namespace testsupport {

// The elements of an ForwardList or LinkedList list in order, read without moving its cursor.
template <class List>
std::vector<typename List::Element> Elements(const List& list) {
    std::vector<typename List::Element> out;
    list.forEach([&out](const typename List::Element& value) { out.push_back(value); });
    return out;
}

} // namespace testsupport
