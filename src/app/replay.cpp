// Playing a recording in the window: period by period, its lines first, then the timer event and the
// game's own event loop, exactly as the simulator plays it; the viewer's keys steer only the playback.
#include "app/replay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/shell.h"
#include "app/timing.h"
#include "render/screenshot.h"

namespace game {

namespace {

using Clock = std::chrono::steady_clock;

Replay* currentReplay = nullptr;

// Timer periods played for each one that passes while the viewer holds F.
constexpr int kFastPeriods = 4;

} // namespace

Replay::Replay(const Script& script, ReplaySpeed speed)
    : script_(script), speed_(speed), input_(script), checks_(script) {}

void Replay::Run(WindowHandle window) {
    Start(window);
    // A timedemo plays its next period at once; a replay in real time waits for the viewer's input or its
    // next period.
    while (Frame(SteadySeconds())) {
        if (speed_ == ReplaySpeed::RealTime) WaitForInput(ticks_.SecondsToNextTick() - (SteadySeconds() - last_));
    }
}

void Replay::Start(WindowHandle) {
    TakeInputFromProgram(true);
    begin_ = Clock::now();
    last_ = SteadySeconds();
    if (!checks_.CompareAt(GameWorld())) Finish(ReplayEnd::Differs);
}

bool Replay::Frame(double nowSeconds) {
    if (end_ == ReplayEnd::Running) TakeViewerInput();
    if (end_ == ReplayEnd::Running) {
        if (speed_ == ReplaySpeed::AsFastAsDrawn) {
            RunOnePeriod();
        } else {
            // The periods that passed for the viewer, four for each while F is held; none while paused.
            const int passed = ticks_.Advance(nowSeconds - last_);
            last_ = nowSeconds;
            if (!paused_) periodsDue_ += passed * (fast_ ? kFastPeriods : 1);
            const int due = periodsDue_;
            periodsDue_ = 0;
            for (int i = 0; i < due && end_ == ReplayEnd::Running; ++i) RunOnePeriod();
        }
    }
    if (end_ == ReplayEnd::Running) return true;
    if (!closed_) {
        closed_ = true;
        seconds_ = MicrosSince(begin_) / 1e6;
        if (!gameQuit_) HandleEvent(Event(EventKind::Close));
        TakeInputFromProgram(false);
    }
    return false;
}

// The viewer's events: P, F and Escape steer the playback, a new window size lays
// the view out again. Everything else the viewer does reaches nothing.
void Replay::TakeViewerInput() {
    Event event;
    while (end_ == ReplayEnd::Running && (TakePostedQuit(event) || PlatformPollWindowEvent(event))) {
        switch (event.kind) {
        case EventKind::Quit:
            gameQuit_ = true;
            Finish(ReplayEnd::Stopped);
            break;
        case EventKind::Close: Finish(ReplayEnd::Stopped); break;
        case EventKind::KeyDown:
        case EventKind::KeyUp: OnViewerKey(event.key, event.kind == EventKind::KeyDown); break;
        case EventKind::Resize:
            HandleEvent(event);
            if (paused_) ShowLastPictureAgain();
            break;
        case EventKind::FocusGained:
            if (paused_) ShowLastPictureAgain();
            break;
        default: break;
        }
    }
}

void Replay::OnViewerKey(Key key, bool down) {
    if (key == Key::Escape && down) Finish(ReplayEnd::Stopped);
    // A timedemo runs flat out from start to end: only Escape stops it.
    if (speed_ != ReplaySpeed::RealTime) return;
    if (key == Key::P && down) {
        paused_ = !paused_;
        ShowMark();
        ShowLastPictureAgain();
    }
    if (key == Key::F) fast_ = down;
    // The viewer's own screenshot, of the picture on the screen.
    if (key == Key::F12 && down) {
        OnScreenshotKey(false);
        ShowLastPictureAgain();
    }
}

// The mark in the window's corner: what is watched, how far it has come, and whether it is paused or fast.
void Replay::ShowMark() {
    std::string mark = speed_ == ReplaySpeed::AsFastAsDrawn ? "TIMEDEMO " : "REPLAY ";
    mark += std::to_string(std::min(periodsRun_ + 1, length())) + "/" + std::to_string(length());
    if (paused_)
        mark += " PAUSED";
    else if (fast_)
        mark += " FAST";
    SetWatchMark(mark);
}

// One timer period of the recording: its lines, its timer event, the game's loop, then its check points.
void Replay::RunOnePeriod() {
    if (periodsRun_ >= script_.endTick) return DeliverLastLines();
    ShowMark();
    const Clock::time_point begin = Clock::now();
    input_.Feed(periodsRun_);
    PostInput(TimerEvent(kTickTimerId));
    const LoopStep step = RunEventLoopOnce();
    if (step == LoopStep::Quit) {
        // The recorded game quit here (its Escape): the end line tells whether it quit in the same state.
        gameQuit_ = true;
        return Finish(checks_.CompareEnd(GameWorld()) ? ReplayEnd::Finished : ReplayEnd::Differs);
    }
    ++periodsRun_;
    if (step == LoopStep::Ticked) frameTimes_.Add(MicrosSince(begin));
    if (!checks_.CompareAt(GameWorld())) Finish(ReplayEnd::Differs);
}

// The lines after the last timer period, which no tick follows, still reach the game.
void Replay::DeliverLastLines() {
    input_.Feed(script_.endTick);
    gameQuit_ = RunEventLoopOnce() == LoopStep::Quit;
    Finish(checks_.CompareEnd(GameWorld()) ? ReplayEnd::Finished : ReplayEnd::Differs);
}

void Replay::Finish(ReplayEnd end) {
    if (end_ == ReplayEnd::Running) end_ = end;
}

std::unique_ptr<Replay> PrepareToWatch(const Script& script, ReplaySpeed speed, long start) {
    SetRandomStartCount(start >= 0 ? static_cast<unsigned>(start) : (script.hasStart ? script.start : 0));
    GameWorld().rules = script.rules;
    SetMouseSensitivity(kDefaultMouseSensitivity);
    SetInvertMouse(false);
    auto replay = std::make_unique<Replay>(script, speed);
    SetReplay(replay.get());
    return replay;
}

void SetReplay(Replay* replay) { currentReplay = replay; }
Replay* CurrentReplay() { return currentReplay; }

std::string TimedemoLine(const Replay& replay) {
    const TimeHistogram& times = replay.frameTimes();
    const double seconds = replay.seconds();
    const double average = seconds > 0 ? static_cast<double>(replay.frames()) / seconds : 0;
    // The 1% low: the rate the slowest hundredth of the frames would keep up.
    const double slowFrame = times.Percentile(0.99);
    const double low = slowFrame > 0 ? 1e6 / slowFrame : 0;
    char text[160];
    std::snprintf(text, sizeof text,
                  "%ld frames in %.2f s: %.1f fps, 1%% low %.1f fps, slowest frame %.1f ms (one frame per tick)",
                  replay.frames(), seconds, average, low, times.Maximum() / 1000);
    return text;
}

std::string ReplayVerdict(const Replay& replay, const std::string& file) {
    switch (replay.end()) {
    case ReplayEnd::Differs: return DifferenceMessage(file, replay.checks().difference());
    case ReplayEnd::Stopped:
        return "stopped at tick " + std::to_string(replay.periodsRun()) + " of " + std::to_string(replay.length());
    default: break;
    }
    // The end line is a check point too: the last one.
    const int matched = replay.checks().matched();
    return "the replay matches the recording: " + std::to_string(matched) + (matched == 1 ? " check point" : " check points");
}

int ReplayExitStatus(const Replay& replay) { return replay.end() == ReplayEnd::Differs ? 3 : 0; }

} // namespace game
