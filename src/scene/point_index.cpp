// The pooled-point hash: linear probing over the bits of each coordinate, signed zeros hashed alike.
#include "scene/point_index.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace game {

namespace {

constexpr size_t kFirstSize = 1024;

bool HasNaN(const Point3D& p) { return p.x != p.x || p.y != p.y || p.z != p.z; }

// The bits of a coordinate, with -0.0 read as 0.0 so that equal values hash alike.
std::uint64_t BitsOf(double v) {
    if (v == 0) v = 0;
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdULL;
}

std::uint64_t HashOf(const Point3D& p) {
    const std::uint64_t h = Mix(Mix(Mix(0, BitsOf(p.x)), BitsOf(p.y)), BitsOf(p.z));
    return h ^ (h >> 29);
}

} // namespace

void PointIndex::Reset(const ForwardList<PooledPoint>& list) {
    if (slots_.empty()) slots_.resize(kFirstSize);
    std::fill(slots_.begin(), slots_.end(), nullptr);
    used_ = 0;
    for (ForwardNode<PooledPoint>* node = list.first; node; node = node->next) Note(node);
}

size_t PointIndex::SlotOf(const Point3D& p) const {
    const size_t mask = slots_.size() - 1;
    size_t slot = HashOf(p) & mask;
    while (slots_[slot] && !Equal(slots_[slot]->data.point, p)) slot = (slot + 1) & mask;
    return slot;
}

ForwardNode<PooledPoint>* PointIndex::Find(const Point3D& p) const {
    if (used_ == 0 || HasNaN(p)) return nullptr;
    return slots_[SlotOf(p)];
}

void PointIndex::Note(ForwardNode<PooledPoint>* node) {
    if (HasNaN(node->data.point)) return;
    if (slots_.empty()) slots_.resize(kFirstSize);
    const size_t slot = SlotOf(node->data.point);
    if (slots_[slot]) return; // an earlier node holds this value and stays the answer
    slots_[slot] = node;
    if (++used_ * 2 > slots_.size()) Grow();
}

// Doubles the table; every indexed value is distinct, so each node simply moves to its new slot.
void PointIndex::Grow() {
    std::vector<ForwardNode<PooledPoint>*> old(slots_.size() * 2, nullptr);
    old.swap(slots_);
    for (ForwardNode<PooledPoint>* node : old)
        if (node) Place(node);
}

void PointIndex::Place(ForwardNode<PooledPoint>* node) { slots_[SlotOf(node->data.point)] = node; }

} // namespace game
