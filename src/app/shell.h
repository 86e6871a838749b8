// The application shell: entry, window procedure, start-up sequence, the tick and its global state.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace game {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr unsigned kTickTimerId = 1;
constexpr unsigned kTickMs = 20;

extern int keys[256];            // 1 while the key with that virtual-key code is down
extern int tickDue;              // set by the timer unless paused; cleared when a tick starts
extern std::uint8_t pauseState;  // 0 running, 1 pause requested, 2 paused
extern int showHud;
extern int showPointer;
extern int tickCount;

int WinMain(void* instance, void* previousInstance, const char* commandLine, int showCommand);
long WndProc(WindowHandle window, unsigned message, unsigned long wParam, long lParam);
void InitGL(WindowHandle window);
void InitGame();
void GameTick();

// How many draws the random start discards for a given clock reading.
unsigned RandomStartCount(const SystemTime& time);

// Destroys the window after the message loop has ended.
void CloseMainWindow();

// True once any start-up step failed (no GL context, ...): the process then exits non-zero.
bool StartupFailed();
// Ends the start-up with one message and a non-zero exit (restoring the display first).
[[noreturn]] void FatalStartupError(const char* text);

} // namespace game
