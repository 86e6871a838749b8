// The game's two list templates, ForwardList (singly linked) and LinkedList (doubly linked), with their built-in cursor.
#pragma once

#include <cassert>
#include <type_traits>

namespace game {

// What a walk body tells the walk: go on to the next element or stop here.
enum class Walk { Next, Stop };

// Node of ForwardList<T>.
template <class T>
class ForwardNode {
public:
    ForwardNode() = default;
    virtual ~ForwardNode() = default;

    T data{};
    ForwardNode* next = nullptr;

    void linkAfter(ForwardNode* previous) { previous->next = this; }
};

// Node of LinkedList<T>.
template <class T>
class LinkedNode {
public:
    LinkedNode() = default;
    virtual ~LinkedNode() = default;

    T data{};
    LinkedNode* next = nullptr;
    LinkedNode* prev = nullptr;

    void linkAfter(LinkedNode* previous) {
        previous->next = this;
        prev = previous;
    }
};

// The fields and operations ForwardList and LinkedList share. `count` is the only emptiness test.
template <class T, class Node>
class ListBase {
public:
    using Element = T;
    using NodeType = Node;

    Node* first = nullptr;
    Node* last = nullptr;
    Node* cursor = nullptr; // meaningful only inside a walk
    int count = 0;
    bool walking = false; // a walk is running: the one cursor is taken

    ListBase() = default;
    ListBase(const ListBase&) = delete;
    ListBase& operator=(const ListBase&) = delete;
    virtual ~ListBase() { clear(); }

    // Appends a copy of value. On an empty list the new node also becomes the cursor.
    void add(const T& value) {
        Node* node = new Node;
        node->data = value;
        if (count == 0) {
            count = 1;
            first = last = cursor = node;
            return;
        }
        ++count;
        node->linkAfter(last);
        last = node;
    }

    // Frees every node. The cursor is left as it was; the next walk sets it again.
    void clear() {
        if (count != 0) {
            Node* node = first;
            while (node) {
                Node* next = node->next;
                delete node;
                node = next;
            }
        }
        count = 0;
        first = last = nullptr;
    }

    // The one way to visit a list. body(T&) returns void (always go on) or Walk. The body may remove the
    // visited element (LinkedList), append, or clear the list. A removed first element makes the walk skip its
    // follower; appended elements are visited in the same walk. A walk that runs to the end leaves the
    // cursor on the first node; a body that stops leaves it on its element. Returns true when the body
    // stopped the walk.
    // A walk started inside a walk of the same list would move the cursor under the outer walk and
    // never end; debug builds stop there instead.
    template <class Body>
    bool walk(Body&& body) {
        if (count == 0) return false;
        assert(!walking && "a list walked inside a walk of itself");
        WalkMark mark(walking);
        Node* node = first;
        for (;;) {
            cursor = node;
            if (!visit(body, cursor->data)) return true;
            if (count == 0) return false;
            node = cursor->next;
            if (!node) {
                cursor = first;
                return false;
            }
        }
    }

    // Reads every element, first to last, as const. Unlike a walk it never touches the cursor, so it may
    // run anywhere, even inside a walk of the same list; the body must not change the list.
    template <class Body>
    void forEach(Body&& body) const {
        if (count == 0) return;
        for (const Node* node = first; node; node = node->next) body(static_cast<const T&>(node->data));
    }

    // Walks source and appends a copy of each of its elements, in order.
    template <class List>
    void appendAll(List& source) {
        source.walk([this](const T& value) { add(value); });
    }

private:
    // Holds `walking` for the length of one walk, whichever way the walk ends.
    struct WalkMark {
        bool& flag;
        explicit WalkMark(bool& f) : flag(f) { flag = true; }
        ~WalkMark() { flag = false; }
    };

    template <class Body>
    static bool visit(Body& body, T& data) {
        if constexpr (std::is_void_v<decltype(body(data))>) {
            body(data);
            return true;
        } else {
            return body(data) == Walk::Next;
        }
    }
};

// Singly linked list: static geometry, points, numbers, scene pointers.
template <class T>
class ForwardList : public ListBase<T, ForwardNode<T>> {
public:
    // For lists of pooled points (PooledPoint): the first node whose point equals p exactly, or null.
    // Leaves the cursor alone. 0.0 equals -0.0; a NaN coordinate never matches.
    template <class P>
    ForwardNode<T>* find(const P& p) const {
        if (this->count == 0) return nullptr;
        for (ForwardNode<T>* node = this->first; node; node = node->next) {
            const auto& q = node->data.point;
            if (q.x == p.x && q.y == p.y && q.z == p.z) return node;
        }
        return nullptr;
    }

    // Appends p unless an equal point is already in the list.
    template <class P>
    void addUnique(const P& p) {
        if (!find(p)) {
            T value;
            value.point = p;
            this->add(value);
        }
    }
};

// Doubly linked list: actors that die while their list is walked.
template <class T>
class LinkedList : public ListBase<T, LinkedNode<T>> {
public:
    // Removes the element at the cursor. The cursor moves to the new first node (when the first was
    // removed), to the new last node (when the last was), or else to the removed node's predecessor.
    void removeCurrent() {
        if (this->count == 0) return;
        if (this->count == 1) {
            this->clear();
            return;
        }
        --this->count;
        LinkedNode<T>* node = this->cursor;
        if (node == this->first) {
            this->first = node->next;
            this->first->prev = nullptr;
            this->cursor = this->first;
        } else if (node == this->last) {
            this->last = node->prev;
            this->last->next = nullptr;
            this->cursor = this->last;
        } else {
            node->prev->next = node->next;
            node->next->prev = node->prev;
            this->cursor = node->prev;
        }
        delete node;
    }

    void removeNode(LinkedNode<T>* node) {
        this->cursor = node;
        removeCurrent();
    }
};

} // namespace game
