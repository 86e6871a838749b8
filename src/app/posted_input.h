// A recording's lines into the game's own event loop: events posted as if the window system had delivered
// them, mouse motion fed to the next tick, settings set in the program.
#pragma once

#include "record/recorded_input.h"

namespace game {

// Queues an event for the game's event loop, as if the window system had delivered it.
void PostInput(const Event& event);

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
