// A recording's lines fed to the game period by period, as the window system would have delivered them.
#pragma once

#include <cstddef>
#include <string>

#include "app/script.h"
#include "platform/platform.h"

namespace game {

// Queues an event for the game's event loop, as if the window system had delivered it.
void PostInput(const Event& event);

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
    // buttons are posted as events, mouse motion is fed to the next tick, settings change at once.
    void Feed(long period);

protected:
    // A line that sets a test's scene up; the game's own replay never meets one.
    virtual void ApplySetUp(const ScriptLine& line) { (void)line; }

private:
    void Apply(const ScriptLine& line);

    const Script& script_;
    std::size_t next_ = 0;
};

} // namespace game
