// Playing a script's lines into a world, as the game's event loop would hand them to it.
#include "record/playback.h"

#include "world/arenas.h"

namespace game {

Playback::Playback(World& world, const Script& script) : RecordedInput(script), world_(world) {}

void Playback::FeedMouseMotion(int dx, int dy) {
    mouseDx_ += dx;
    mouseDy_ += dy;
}

void Playback::SetNextArena(unsigned startCount) {
    nextArenaGiven_ = true;
    nextArena_ = startCount;
}

// The recording's count, else the one after the current arena's, as the simulator has them.
void Playback::StartNewArena() {
    unsigned count = FollowingArenaCount(world_);
    if (nextArenaGiven_) {
        nextArenaGiven_ = false;
        count = nextArena_;
    }
    if (recorder_) recorder_->RecordArena(count);
    game::StartNewArena(world_, count);
}

bool Playback::Serve(ProgramRequest request) {
    switch (request) {
    case ProgramRequest::Tick: return true;
    case ProgramRequest::NewArena: StartNewArena(); break;
    case ProgramRequest::Quit: quit_ = true; break;
    // What only a window or a sound device shows.
    case ProgramRequest::Screenshot:
    case ProgramRequest::SpareSound:
    case ProgramRequest::None: break;
    }
    return false;
}

LoopStep Playback::HandleEvents() {
    bool tickDue = false;
    bool periodPassed = false;
    // A quit is taken before any other event, as the window system delivers it.
    while (!quit_ && !queue_.empty()) {
        const Event event = queue_.front();
        queue_.pop_front();
        if (recorder_) recorder_->OnEvent(event);
        const bool due = Serve(ApplyEvent(world_, event));
        // The tick follows its own timer event, before any input that arrives after it.
        if (event.kind == EventKind::Timer) {
            tickDue = due;
            periodPassed = true;
            break;
        }
    }
    if (quit_) return LoopStep::Quit;
    if (tickDue) RunTick();
    // The sounds the world asked for: nothing plays them here.
    world_.cues.pending.clear();
    if (recorder_ && periodPassed) recorder_->OnPeriodDone(world_);
    if (recorder_ && tickDue) recorder_->Flush();
    return tickDue ? LoopStep::Ticked : LoopStep::Idle;
}

void Playback::RunTick() {
    TickInput input;
    input.mouseDx = mouseDx_;
    input.mouseDy = mouseDy_;
    mouseDx_ = mouseDy_ = 0;
    if (recorder_) recorder_->OnMouseMotion(input.mouseDx, input.mouseDy);
    input.sensitivity = sensitivity_;
    input.invertMouse = invertMouse_;
    Tick(world_, input, picture_);
    ++ticks_;
}

LoopStep Playback::RunPeriod(long period) {
    Feed(period);
    queue_.push_back(TimerEvent(0));
    return HandleEvents();
}

bool Playback::RunTrailing(long period) {
    Feed(period);
    return HandleEvents() == LoopStep::Quit;
}

} // namespace game
