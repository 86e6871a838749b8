// Test seams of the platform: lets tests record message boxes instead of showing them.
#pragma once

#include "platform/platform.h"

namespace game {

using MessageBoxHook = void (*)(const char* text, const char* caption, BoxIcon icon);
// While a hook is set, message boxes go to it (after the stderr line) and are not shown.
void PlatformSetMessageBoxHook(MessageBoxHook hook);

} // namespace game
