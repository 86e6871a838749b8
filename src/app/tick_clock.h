// The pace of the game in real time: one tick per 20 ms whatever the frame rate, and frames as often as the
// settings allow. Fed the time that passed, never reading a clock itself, so its rules are the same in a
// test as in the game.
#pragma once

namespace game {

// Ticks are due one per tick length of time passed. A slow frame makes several due at once, up to a cap;
// time beyond the cap is dropped, so a machine that cannot keep up plays slower instead of falling ever
// further behind.
class TickAccumulator {
public:
    static constexpr double kTickSeconds = 0.02;
    static constexpr int kMaxTicksAtOnce = 5;

    // Adds the time passed since the last call; the ticks due now.
    int Advance(double seconds);
    // How far the time is past the last tick due, in ticks: 0 up to (not including) 1.
    double Fraction() const { return waiting_ / kTickSeconds; }
    // Seconds until the next tick is due.
    double SecondsToNextTick() const { return kTickSeconds - waiting_; }
    // Forgets the time waiting (after a long stop, when nothing should catch up).
    void Reset() { waiting_ = 0; }

private:
    double waiting_ = 0; // time passed that no tick has taken yet
};

// The earliest time of the next frame under a cap of frames a second (0: no cap).
class FrameLimiter {
public:
    explicit FrameLimiter(int maxFps = 0) { SetCap(maxFps); }
    void SetCap(int maxFps) { interval_ = maxFps > 0 ? 1.0 / maxFps : 0; }
    // Whether a frame may be drawn at time `now` (seconds on any steady clock).
    bool Due(double now) const { return now >= next_; }
    // A frame was drawn at `now`: the next one is due a frame's interval after this one was due, or after
    // now when the frames have fallen behind.
    void Drawn(double now);
    // Seconds from now until the next frame is due (0 when it is due).
    double Wait(double now) const { return now >= next_ ? 0 : next_ - now; }

private:
    double interval_ = 0;
    double next_ = 0;
};

} // namespace game
