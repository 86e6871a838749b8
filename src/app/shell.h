// The game's program: its entry, event handler, start-up sequence and loop, around the world it plays.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "render/gl_state.h"
#include "render/scaled_view.h"
#include "world/events.h"
#include "world/tick.h"

namespace game {

constexpr unsigned kTickTimerId = 1;
constexpr unsigned kTickMs = 20;

extern bool tickDue; // set by the timer unless paused; cleared when a tick starts

// The world the program plays, owned by the program's entry, and bound on its thread from here on; null
// to forget it.
void SetGameWorld(World* world);
World& GameWorld();

// Opens the window and plays until the game quits: true then, false when the window system or the window
// could not be started. It is OpenGame, then the recording being watched or RunGameFrame in a loop that
// waits for input or SecondsToNextGameFrame in between.
bool RunGame();
// Starts the window system, opens the window and prepares the game in it: false (with its message shown)
// when the window system or the window could not be started.
bool OpenGame();
// One frame of the game's own loop at `nowSeconds` (any steady clock, in seconds): every waiting event,
// the ticks the 20 ms accumulator makes due (at most five at once), the frame between ticks when one is
// due, the sounds asked for. Never waits. False once the game has quit.
bool RunGameFrame(double nowSeconds);
// Seconds from `nowSeconds` until RunGameFrame next has a tick or a frame to make: how long a loop of its
// own may wait for input in between.
double SecondsToNextGameFrame(double nowSeconds);
// The game's window (null before OpenGame and after CloseMainWindow).
WindowHandle MainWindow();
// Every event the platform hands the game: the window's, the player's input, the timer's.
void HandleEvent(const Event& event);
void InitGL(WindowHandle window);
void InitGame();

// The start-up as RunGame runs it once the window exists: InitGame, then the starting ammunition.
void PrepareGame();

// One pass of the event loop as a program drives it (the simulator, a replay, the tests): waiting events are
// handled up to and including a timer event, then the tick runs if one is due, and its frames are drawn and
// shown when drawing is on. The game's own loop runs the same periods from real time and draws its frames
// between the ticks.
LoopStep RunEventLoopOnce();
// The frames RunEventLoopOnce draws after each tick: 1 (the default) draws the tick's own picture; K draws
// K frames at fractions 0, 1/K, ... of the way from the tick before's picture to the tick's own (none after
// the first tick). The observer, when given, is told of each frame (0 to K - 1) once it is on the screen.
void SetFramesPerTick(int frames, std::function<void(int)> observer = nullptr);
// Whether each tick's frame is drawn and shown: on once a GL context is current (the game's window, the
// simulator's --render); off by default, when nothing could show it.
void SetFrameDrawing(bool draw);
// Draws the static world's and the effects' meshes for drawing frames: the arena's lists, the pickups'
// meshes, the shared spheres and the exploding-mesh animations, each start-up stage timed.
void PrepareDrawing();

// Mouse look scale in radians per pixel, above 0 and at most kMaxMouseSensitivity.
void SetMouseSensitivity(double radiansPerPixel);

// How the game is shown.
enum class DisplayChoice {
    Mode,    // full screen with the 1280 x 1024 display-mode change, restored at exit
    Desktop, // full screen at the desktop's own resolution, no mode change
    Window,  // a framed window the player can resize
};
struct DisplaySettings {
    DisplayChoice display = DisplayChoice::Mode;
    int windowWidth = kScreenWidth; // the window's size when DisplayChoice::Window
    int windowHeight = kScreenHeight;
    double renderScale = 1; // the 3D view is drawn at this fraction of the window's size, 0.25 to 1
    double fieldOfView = 45; // the vertical field of view in degrees, 30 to 100; only the picture uses it
};
void SetDisplaySettings(const DisplaySettings& settings);
// How often the picture is drawn: the ticks stay 50 a second whatever these say.
struct FramePacing {
    bool vsync = true;       // each frame waits for the display's refresh
    int maxFps = 0;          // the most frames a second; 0: no cap beyond vsync
    bool interpolate = true; // frames between ticks draw what moves part of the way to the next tick
};
constexpr int kMaxFrameCap = 1000;
void SetFramePacing(const FramePacing& pacing);
const DisplaySettings& CurrentDisplaySettings();
// Mouse look pitches the other way: moving the pointer up looks down.
void SetInvertMouse(bool invert);

// Changes made as the game plays (the options panel): the mouse look from the next tick on, written into the
// recording as its sensitivity and invert lines; the window's style, the view and the render scale at once;
// the vsync and the frame cap from the next frame.
void ChangeMouseLook(double sensitivity, bool invert);
void ChangeDisplay(const DisplaySettings& settings);
void ChangeFramePacing(const FramePacing& pacing);

// A mark in the window's corner for whoever watches a recording ("REPLAY 120/5000"); empty for none. Only
// the window shows it: no screenshot and none of the simulator's pictures.
void SetWatchMark(const std::string& text);
// Draws the last tick's picture again and shows it (a paused replay's new mark, a viewer's screenshot); before
// the first tick, the window's overlays over black.
void ShowLastPictureAgain();

// Plays the arena of this random-start count instead of the clock's.
void SetRandomStartCount(unsigned count);
// The random-start count of the arena under way (known once InitGame has run; a new arena has its own).
unsigned RandomStartCountInUse();
// R while the player is dead builds a new arena. Its start count: this one, when given (a replay
// follows the recording's count); else the clock's in the game; else the current count plus one.
void SetNextArenaCount(unsigned count);
// New arenas built since the start-up.
int ArenaRestarts();
// The game proper takes a new arena's count from the clock (RunGame turns this on); headless runs do not.
void SetArenasFromClock(bool fromClock);
// Timer events handled so far: the ticks of a recording, whether or not they ran (pause).
int TimerPeriods();

class Recorder;
class RunFigures;
// Records every input and the mouse motion of every tick (none when null).
void SetRecorder(Recorder* recorder);
// Collects the time of every tick (none when null).
void SetRunFigures(RunFigures* figures);

// How many draws the random start discards for a given clock reading.
unsigned RandomStartCount(const SystemTime& time);
// That count for the clock as it reads now.
unsigned ClockStartCount();

// For a program that plays on in the same window after a game or a replay has ended (the web page): the
// game's shutdown then lets the sound go but keeps the window and its GL context, so that a new world
// prepared by PrepareGame plays there once the quit it posted has been taken, and it may shut down again.
void KeepWindowAfterShutdown(bool keep);
// Called when the window loses the focus (after the platform let go of every held control), for a program
// that reacts to it (the web page pauses its game); none by default: the game plays on.
void SetFocusLostReaction(std::function<void()> reaction);

// Destroys the window after the event loop has ended.
void CloseMainWindow();

// True once any start-up step failed (no GL context, ...): the process then exits non-zero.
bool StartupFailed();
// Ends the start-up with one message and a non-zero exit (restoring the display first).
[[noreturn]] void FatalStartupError(const char* text);

} // namespace game
