// The fixed-step accumulator and the frame cap.
#include "app/tick_clock.h"

#include <algorithm>

namespace game {

int TickAccumulator::Advance(double seconds) {
    waiting_ += std::max(0.0, seconds);
    int due = 0;
    while (waiting_ >= kTickSeconds && due < kMaxTicksAtOnce) {
        waiting_ -= kTickSeconds;
        ++due;
    }
    // Past the cap the rest is dropped: the game slows down rather than owing ever more ticks.
    if (waiting_ >= kTickSeconds) waiting_ = 0;
    return due;
}

void FrameLimiter::Drawn(double now) {
    if (interval_ <= 0) return;
    next_ += interval_;
    // A frame late by more than an interval starts the cadence afresh: a stall banks no frames to draw in a
    // burst afterwards.
    if (next_ <= now) next_ = now + interval_;
}

} // namespace game
