// Process entry: runs the game and turns its result into the platform's exit status.
#include <csignal>

#include "app/shell.h"

int main() {
    // WinMain returns 1 after a normal quit and 0 when the window could not be made.
    const int result = game::WinMain(nullptr, nullptr, "", 0);
    game::CloseMainWindow();
    // Closed by an interrupt or terminate signal: now that the desktop is restored, end by that signal.
    if (const int sig = game::PlatformPendingSignal()) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    return (result == 1 && !game::StartupFailed()) ? 0 : 1;
}
