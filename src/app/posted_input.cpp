// The program's event queue, and recorded lines into it and the settings.
#include "app/posted_input.h"

#include <cmath>
#include <deque>

#include "app/shell.h"
#include "platform/platform.h"

namespace game {

namespace {

// Keeps a queue of posted events, one pending quit and a running sum of fed motion, shared without
// a lock. NextGameEvent gives out the quit, then the queue oldest first, and polls the platform
// only when both are empty and the program is not the sole source. TakeTickMotion adds the fed sum
// to the platform's motion and zeroes it; PeekTickMotion leaves it.
std::deque<Event> posted;
bool quitPosted = false;
int quitCode = 0;
int fedX = 0, fedY = 0;
bool fromProgram = false;

} // namespace

void PostInput(const Event& event) { posted.push_back(event); }

void PostQuit(int exitCode) {
    quitPosted = true;
    quitCode = exitCode;
}

void FeedTickMotion(int dx, int dy) {
    fedX += dx;
    fedY += dy;
}

void TakeInputFromProgram(bool program) {
    fromProgram = program;
    PlatformTakeInputFromProgram(program);
}

bool InputFromProgram() { return fromProgram; }

bool TakePostedQuit(Event& event) {
    if (!quitPosted) return false;
    // One PostQuit gives one Quit event; a second before delivery only replaces the exit code.
    quitPosted = false;
    event = Event(EventKind::Quit);
    event.exitCode = quitCode;
    return true;
}

bool NextGameEvent(Event& event) {
    if (TakePostedQuit(event)) return true;
    if (!posted.empty()) {
        event = posted.front();
        posted.pop_front();
        return true;
    }
    return !fromProgram && PlatformPollEvent(event);
}

bool ProgramInputWaiting() { return quitPosted || !posted.empty(); }

void WaitForInput(double seconds) {
    // Rounded up, so 0.0004 seconds waits 1 millisecond and not 0.
    if (seconds > 0 && !ProgramInputWaiting()) PlatformWaitEventTimeout(static_cast<int>(std::ceil(seconds * 1000)));
}

void TakeTickMotion(int& dx, int& dy) {
    PlatformTakeMouseMotion(dx, dy);
    dx += fedX;
    dy += fedY;
    fedX = fedY = 0;
}

void PeekTickMotion(int& dx, int& dy) {
    PlatformPeekMouseMotion(dx, dy);
    dx += fedX;
    dy += fedY;
}

void PostedInput::Deliver(const Event& event) { PostInput(event); }

void PostedInput::FeedMouseMotion(int dx, int dy) { FeedTickMotion(dx, dy); }

void PostedInput::SetSensitivity(double radiansPerPixel) { SetMouseSensitivity(radiansPerPixel); }

// Without game:: the name would find this member and call itself endlessly.
void PostedInput::SetInvertMouse(bool invert) { game::SetInvertMouse(invert); }

void PostedInput::SetNextArena(unsigned startCount) { SetNextArenaCount(startCount); }

} // namespace game
