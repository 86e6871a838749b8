// Watching a recording in the window, at real speed or as fast as it can be drawn: the recorded input
// drives the game, the viewer's own keys only pause, speed up or stop it.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "record/check_points.h"
#include "app/figures.h"
#include "app/posted_input.h"
#include "app/tick_clock.h"
#include "record/script.h"
#include "platform/platform.h"

namespace game {

enum class ReplaySpeed {
    RealTime,     // one tick each timer period (four while F is held)
    AsFastAsDrawn // a timedemo: the next tick as soon as the last one is on the screen
};

// How a replay ended.
enum class ReplayEnd {
    Running,
    Finished, // the recording's last line was reached, or its game quit as recorded
    Differs,  // a check point or the end line did not match
    Stopped,  // the viewer closed it (Escape, the window's close button, an interrupt)
};

class Replay {
public:
    // The script must outlive the replay.
    Replay(const Script& script, ReplaySpeed speed);

    // Plays the recording in the game's window (made, with its arena built) until it ends, with a mark in
    // the window's corner saying so; the game has shut down when this returns. It is Start, then Frame in a
    // loop that waits for the viewer's input or the next period in between.
    void Run(WindowHandle window);
    // Takes the game's input from the recording from now on.
    void Start(WindowHandle window);
    // One frame at `nowSeconds` (any steady clock, in seconds): the viewer's input, then the periods due: in
    // real time those the 20 ms accumulator makes due (four for each while F is held), in a timedemo one.
    // Never waits. False once the replay has ended; the game has shut down then.
    bool Frame(double nowSeconds);

    ReplayEnd end() const { return end_; }
    bool asFastAsDrawn() const { return speed_ == ReplaySpeed::AsFastAsDrawn; }
    const RecordingChecks& checks() const { return checks_; }
    // Timer periods the replay ran, and the recording's length in periods.
    long periodsRun() const { return periodsRun_; }
    long length() const { return script_.endTick; }
    // The frames drawn, the time they took from the first to the last, and the time of each.
    long frames() const { return static_cast<long>(frameTimes_.Count()); }
    double seconds() const { return seconds_; }
    const TimeHistogram& frameTimes() const { return frameTimes_; }

private:
    void TakeViewerInput();
    void OnViewerKey(Key key, bool down);
    void ShowMark();
    void RunOnePeriod();
    void DeliverLastLines();
    void Finish(ReplayEnd end);

    const Script& script_;
    ReplaySpeed speed_;
    PostedInput input_;
    RecordingChecks checks_;
    ReplayEnd end_ = ReplayEnd::Running;
    long periodsRun_ = 0;
    int periodsDue_ = 0; // timer periods that passed for the viewer and are still to be played
    TickAccumulator ticks_; // the viewer's periods in real time
    double last_ = 0;       // when the last frame took them
    std::chrono::steady_clock::time_point begin_;
    bool paused_ = false, fast_ = false, gameQuit_ = false, closed_ = false;
    TimeHistogram frameTimes_;
    double seconds_ = 0;
};

// What watching a recording sets in the program before the game starts: the arena of its start count (or
// `start` when given, 0 and over), the rules its own game played by, the mouse look its lines say (the
// default where they say nothing), and the replay itself, which the game then plays instead of its
// player's input. The script must outlive the replay.
std::unique_ptr<Replay> PrepareToWatch(const Script& script, ReplaySpeed speed, long start = -1);

// The replay the game plays instead of its player's input (none when null).
void SetReplay(Replay* replay);
Replay* CurrentReplay();

// The line a replay ends with on standard output: the timedemo's figures, then the verdict.
std::string ReplayVerdict(const Replay& replay, const std::string& file);
// "N frames in S s: A fps, 1% low L fps, slowest frame W ms (one frame per tick)": a timedemo draws each
// tick's own frame once, so its figure is the cost of drawing, never frames between ticks.
std::string TimedemoLine(const Replay& replay);
// The process's exit status for the replay: 3 when the game differs from the recording, else 0.
int ReplayExitStatus(const Replay& replay);

} // namespace game
