// The line every message box is first: both platforms write it, and a test's hook takes the box instead.
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/platform_test.h"

#include <cstdio>

namespace game {

namespace {

MessageBoxHook messageBoxHook = nullptr;

} // namespace

bool WriteMessageLine(const char* text, const char* caption, BoxIcon icon, const char* detail) {
    if (detail && *detail) {
        std::fprintf(stderr, "%s: %s (%s)\n", caption, text, detail);
    } else {
        std::fprintf(stderr, "%s: %s\n", caption, text);
    }
    std::fflush(stderr);
    if (!messageBoxHook) return false;
    messageBoxHook(text, caption, icon);
    return true;
}

void PlatformSetMessageBoxHook(MessageBoxHook hook) { messageBoxHook = hook; }

} // namespace game
