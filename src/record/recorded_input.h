// A recording's lines fed to a game period by period, as the window system would have delivered them: a
// program hands them to its event loop, a playback to its world.
#pragma once

#include <cstddef>
#include <string>

#include "input/event.h"
#include "record/script.h"

namespace game {

// True for the lines a recorded game holds (its input, its settings, its check points); false for the
// lines that only a test's script uses to set a scene up (place, probe, ammo, ...).
bool IsRecordedInput(ScriptCommand command);

// The first line of the script that a recorded game cannot hold, as "NAME:LINE: what"; empty when none.
std::string FirstSetUpLine(const Script& script, const std::string& name);

class RecordedInput {
public:
    // The script must outlive the feed.
    explicit RecordedInput(const Script& script) : script_(script) {}
    virtual ~RecordedInput() = default;

    // Applies every line not yet applied whose tick is at most `period`, in script order: keys and
    // buttons are delivered as events, mouse motion is fed to the next tick, settings change at once.
    void Feed(long period);

protected:
    // Where each kind of line goes.
    virtual void Deliver(const Event& event) = 0;
    virtual void FeedMouseMotion(int dx, int dy) = 0;
    virtual void SetSensitivity(double radiansPerPixel) = 0;
    virtual void SetInvertMouse(bool invert) = 0;
    // The start count of the next new arena.
    virtual void SetNextArena(unsigned startCount) = 0;
    // A line that sets a test's scene up; the game's own replay never meets one.
    virtual void ApplySetUp(const ScriptLine& line) { (void)line; }

private:
    void Apply(const ScriptLine& line);

    const Script& script_;
    std::size_t next_ = 0;
};

} // namespace game
