// Process entry: runs the game and turns its result into the platform's exit status.
#include "app/shell.h"

int main() {
    // WinMain returns 1 after a normal quit and 0 when the window could not be made.
    const int result = game::WinMain(nullptr, nullptr, "", 0);
    game::CloseMainWindow();
    return (result == 1 && !game::StartupFailed()) ? 0 : 1;
}
