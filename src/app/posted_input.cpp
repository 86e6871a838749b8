// Recorded lines into the game's event queue and settings.
#include "app/posted_input.h"

#include "app/shell.h"
#include "platform/platform.h"

namespace game {

// Passes recorded input on by kind: events join the platform's queue, mouse motion goes straight
// to the platform, and settings go to the shell.
void PostInput(const Event& event) { PlatformPostEvent(event); }

void PostedInput::Deliver(const Event& event) { PostInput(event); }

void PostedInput::FeedMouseMotion(int dx, int dy) { PlatformFeedMouseMotion(dx, dy); }

void PostedInput::SetSensitivity(double radiansPerPixel) { SetMouseSensitivity(radiansPerPixel); }

// Without game:: the name would find this method and call itself.
void PostedInput::SetInvertMouse(bool invert) { game::SetInvertMouse(invert); }

void PostedInput::SetNextArena(unsigned startCount) { SetNextArenaCount(startCount); }

} // namespace game
