// The program's own input, which the game's loop takes before the window system's: the events a replay,
// the simulator or a test posts as if the window system had delivered them, the mouse motion they feed, and
// the quit the game's shutdown asks for. A recording's lines reach the game through it.
#pragma once

#include "input/event.h"
#include "record/recorded_input.h"

namespace game {

// Queues an event for the game's loop, as if the window system had delivered it.
void PostInput(const Event& event);
// Asks the loop to end: the quit comes before anything else still waiting, so no tick runs after the
// shutdown that posted it.
void PostQuit(int exitCode);
// Motion the next tick takes, added to the pointer's.
void FeedTickMotion(int dx, int dy);
// true: the game's input comes from the program alone (a replay): the window's events and pointer are the
// viewer's, for the replay to read, and reach the game no more.
void TakeInputFromProgram(bool fromProgram);
bool InputFromProgram();
// The next event for the game: the quit, then what was posted in its order, then (unless the program alone
// gives the input) the window system's.
bool NextGameEvent(Event& event);
// The quit, when the game has asked for it: what a replay's viewer side looks for among the window's events.
bool TakePostedQuit(Event& event);
// Whether the program has input waiting: then nothing may wait for the window system.
bool ProgramInputWaiting();
// Sleeps until the window system has an event, for at most that many seconds; not at all while the
// program's own input waits.
void WaitForInput(double seconds);
// The mouse motion the tick takes: the pointer's and the pad's since the last tick, and the fed motion.
void TakeTickMotion(int& dx, int& dy);
// The same, left for the tick: what the drawn view turns by before a tick takes it.
void PeekTickMotion(int& dx, int& dy);

class PostedInput : public RecordedInput {
public:
    using RecordedInput::RecordedInput;

protected:
    void Deliver(const Event& event) override;
    void FeedMouseMotion(int dx, int dy) override;
    void SetSensitivity(double radiansPerPixel) override;
    void SetInvertMouse(bool invert) override;
    void SetNextArena(unsigned startCount) override;
};

} // namespace game
