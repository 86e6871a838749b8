// A hash over a list of pooled points that answers what the list's own find answers, without walking it.
#pragma once

#include <cstddef>
#include <vector>

#include "containers/list.h"
#include "math/point3d.h"
#include "math/triangle.h"

namespace game {

// Maps a point's exact value to the first node of a ForwardList<PooledPoint> that holds it. Equality is the list's: 0.0
// equals -0.0, and a point with a NaN coordinate is never found. The nodes' points must not change while the
// index is in use; Reset reads them afresh.
class PointIndex {
public:
    // Forgets everything, then indexes the list's nodes in order, the first of equal points winning.
    void Reset(const ForwardList<PooledPoint>& list);
    // The first indexed node whose point equals p, or null.
    ForwardNode<PooledPoint>* Find(const Point3D& p) const;
    // Indexes a node appended to the list after Reset, unless an equal point is already indexed.
    void Note(ForwardNode<PooledPoint>* node);
    int Count() const { return static_cast<int>(used_); }

private:
    size_t SlotOf(const Point3D& p) const;
    void Grow();
    void Place(ForwardNode<PooledPoint>* node);

    std::vector<ForwardNode<PooledPoint>*> slots_; // open addressing, a power of two in size, null for empty
    size_t used_ = 0;
};

} // namespace game
