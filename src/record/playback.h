// A script or a recording played into a world with no window, sound or clock: its lines become the events
// the game's own event loop hands the world, in the same order, and each timer period runs the tick that is
// due. The state a playback reaches is the one the game and the simulator reach from the same lines.
#pragma once

#include <deque>
#include <vector>

#include "input/event.h"
#include "record/recorded_input.h"
#include "record/recorder.h"
#include "record/script.h"
#include "record/set_up.h"
#include "world/events.h"
#include "world/tick.h"
#include "world/world.h"

namespace game {

class Playback : private RecordedInput {
public:
    // The world must be built already (StartWorld); it and the script must outlive the playback.
    Playback(World& world, const Script& script);

    // One timer period: the script's lines up to `period` (set-up lines act at once, input waits as the
    // window system's events do), then the events in order, the timer's own, and the tick when one is due.
    LoopStep RunPeriod(long period);
    // The lines of `period` without a timer event after them: the input reaches the world, no tick runs.
    // True when it quit the game.
    bool RunTrailing(long period);

    // Writes what the world is handed as the game's recorder does; null for none.
    void SetRecorder(Recorder* recorder) { recorder_ = recorder; }
    // Each tick leaves what it shows there, for a program that draws its frames; null for none.
    void SetPicture(TickPicture* picture) { picture_ = picture; }
    // The answers of the script's ground probes so far, in script order.
    const std::vector<ProbeAnswer>& probes() const { return probes_; }
    // Ticks run so far.
    long ticks() const { return ticks_; }

private:
    void Deliver(const Event& event) override { queue_.push_back(event); }
    void FeedMouseMotion(int dx, int dy) override;
    void SetSensitivity(double radiansPerPixel) override { sensitivity_ = radiansPerPixel; }
    void SetInvertMouse(bool invert) override { invertMouse_ = invert; }
    void SetNextArena(unsigned startCount) override;
    void ApplySetUp(const ScriptLine& line) override { ApplySetUpLine(world_, line, probes_); }

    // The waiting events, up to and with the first timer event: what one pass of the game's loop handles.
    LoopStep HandleEvents();
    // Serves what an event asked of the program; true when a tick is due.
    bool Serve(ProgramRequest request);
    void StartNewArena();
    void RunTick();

    World& world_;
    std::deque<Event> queue_;
    int mouseDx_ = 0, mouseDy_ = 0; // pointer motion fed since the last tick
    double sensitivity_ = kDefaultMouseSensitivity;
    bool invertMouse_ = false;
    bool nextArenaGiven_ = false;
    unsigned nextArena_ = 0;
    bool quit_ = false;
    long ticks_ = 0;
    Recorder* recorder_ = nullptr;
    TickPicture* picture_ = nullptr;
    std::vector<ProbeAnswer> probes_;
};

} // namespace game
