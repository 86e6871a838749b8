// The entry, the event handler, the start-up sequence and the 20 ms tick.
#include "app/shell.h"
#include "app/shell_test.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "actors/monsters.h"
#include "actors/pickups.h"
#include "actors/weapons.h"
#include "app/figures.h"
#include "app/options_panel.h"
#include "app/posted_input.h"
#include "record/recorder.h"
#include "app/replay.h"
#include "app/settings.h"
#include "app/tick_clock.h"
#include "app/timing.h"
#include "arena/arena.h"
#include "arena/terrain.h"
#include "collision/collision.h"
#include "input/input.h"
#include "math/random.h"
#include "player/player.h"
#include "render/between_ticks.h"
#include "render/effect_meshes.h"
#include "render/frame.h"
#include "render/gl_state.h"
#include "render/menu.h"
#include "render/screenshot.h"
#include "render/textures.h"
#include "render/world_meshes.h"
#include "sound/sound.h"
#include "world/arenas.h"
#include "world/events.h"
#include "actors/actors_state.h"

namespace game {

bool tickDue = false;

namespace {

WindowHandle mainWindow = nullptr;
void* renderContext = nullptr;
bool startupFailed = false;
bool shutDown = false;
bool keepWindow = false; // KeepWindowAfterShutdown
std::function<void()> focusLostReaction;

World* world = nullptr; // the game the program plays; its start count, periods and restarts too
bool startCountGiven = false; // the command line or a recording named the world's start count
Recorder* recorder = nullptr;
RunFigures* figures = nullptr;
double mouseSensitivity = kDefaultMouseSensitivity;
DisplaySettings displaySettings;
FramePacing framePacing;
bool invertMouse = false;
bool drawFrames = false;
// What the last two ticks showed, and a frame between them.
TickPicture lastPicture, previousPicture, shownPicture;
long picturesTaken = 0;
ViewPoint olderCamera; // the camera of the picture before previousPicture, which lights the frames after it
// Frames drawn after each tick when the program drives the loop (the simulator, a replay), and who is told
// of each.
int framesPerTick = 1;
std::function<void(int)> frameObserver;

// What only the window shows over the picture: the options panel, the watching mark; and whether either
// changed since the window last showed them.
std::string watchMark;
bool overlayChanged = false;

// F12 presses of a running game that wait for the tick after them: each is a picture of that tick's frame.
int shotsForNextTick = 0;

// Where the next new arena's start count comes from.
bool clockPicksArenas = false;
bool nextArenaGiven = false;
unsigned nextArenaCount = 0;

void ErrorBox(const char* text, const char* detail = nullptr) {
    PlatformMessageBox(text, "Error", BoxIcon::Error, detail);
}

// Every InitGL failure: the box, a posted quit, and a start-up that goes on without GL.
void FailGL(const char* text) {
    startupFailed = true;
    ErrorBox(text, PlatformLastError());
    PostQuit(0);
}

// F12 pressed in the frame of the quit: no tick will draw another frame, so the picture on screen, which the
// player asked for, is drawn again for it.
void TakeAskedScreenshots();

void Shutdown() {
    if (keepWindow) {
        TakeAskedScreenshots();
        ShutdownSound();
        PostQuit(0);
        return;
    }
    if (shutDown) return;
    shutDown = true;
    TakeAskedScreenshots();
    PlatformRestoreDisplayMode();
    ShutdownSound();
    PlatformMakeCurrent(mainWindow, nullptr);
    PlatformDeleteGLContext(renderContext);
    renderContext = nullptr;
    PostQuit(0);
}

// R: a new arena, while the player is dead (below, with the rest of the start-up's steps).
void StartNewArena();

// What the player's event asked of the program, served at once: a new arena is built before the next event.
void Serve(ProgramRequest request) {
    switch (request) {
    case ProgramRequest::None: break;
    case ProgramRequest::Tick: tickDue = true; break;
    case ProgramRequest::NewArena: StartNewArena(); break;
    case ProgramRequest::Quit: Shutdown(); break;
    // A recording's own F12 writes nothing into the viewer's folder: the viewer's F12 is the replay's.
    case ProgramRequest::Screenshot:
        if (CurrentReplay()) break;
        if (world->pauseState == 2)
            OnScreenshotKey(true);
        else
            ++shotsForNextTick;
        break;
    case ProgramRequest::SpareSound: spareSound.Play(); break;
    }
}

// One stage of the start-up or step of the tick, timed for the figures.
template <class Work>
void TimedStage(StartupStage stage, Work&& work) {
    auto clock = TimeStage(stage);
    work();
}

// The time each step of a tick took, read at the end of each.
class ClockedLaps : public TickLaps {
public:
    void Lap(TickStep step) override {
        const Clock::time_point now = Clock::now();
        tickStepMicros[step] = std::chrono::duration<double, std::micro>(now - last_).count();
        last_ = now;
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_ = Clock::now();
};

// The window's own overlays go over the picture after the screenshot has it.
void SwapMainWindow() {
    ScreenshotBeforeSwap(world->pauseState == 2);
    if (OptionsPanelOpen()) DrawMenu(OptionsPanelPicture());
    DrawCornerMark(watchMark);
    PlatformSwapBuffers(mainWindow);
}

// Who takes the player's input: the game; while it is paused, the game but for the panel's opener; the
// options panel while it is open. A replay's viewer never has the panel.
void FollowMenuInput() {
    const bool paused = world->pauseState == 2;
    if (!paused && OptionsPanelOpen()) {
        CloseOptionsPanel();
        overlayChanged = true;
    }
    if (!paused || CurrentReplay())
        PlatformSetMenuInput(MenuInput::Off);
    else
        PlatformSetMenuInput(OptionsPanelOpen() ? MenuInput::Panel : MenuInput::Opener);
}

WindowStyle StyleOf(DisplayChoice choice) {
    switch (choice) {
    case DisplayChoice::Window: return WindowStyle::Framed;
    case DisplayChoice::Desktop: return WindowStyle::Desktop;
    case DisplayChoice::Mode: break;
    }
    return WindowStyle::FullScreen;
}

// The window the display choice asks for; its size message lays the view out for whatever it became.
WindowHandle CreateMainWindow(const DisplaySettings& settings) {
    switch (settings.display) {
    case DisplayChoice::Window:
        return PlatformCreateWindow("Game", 0, 0, settings.windowWidth, settings.windowHeight,
                                    WindowStyle::Framed);
    case DisplayChoice::Desktop:
        return PlatformCreateWindow("Game", 0, 0, kScreenWidth, kScreenHeight, WindowStyle::Desktop);
    case DisplayChoice::Mode: break;
    }
    return PlatformCreateWindow("Game", 0, 0, kScreenWidth, kScreenHeight, WindowStyle::FullScreen);
}

// A framed window larger than the driver's largest viewport would be drawn only in part: it is made as
// large as the driver draws, with one line saying so. The settings already held it to the game's own cap.
void HoldWindowToTheDriversViewport() {
    if (displaySettings.display != DisplayChoice::Window || startupFailed) return;
    const std::string capped = CapWindowSize(displaySettings, std::min(kMaxDrawnWindowSide, LargestViewportSide()));
    if (capped.empty()) return;
    std::fprintf(stderr, "%s\n", capped.c_str());
    PlatformSetWindowSize(mainWindow, displaySettings.windowWidth, displaySettings.windowHeight);
}

// Pointer motion with the mouse settings that turn it into a look.
TickInput MouseInput(int dx, int dy) {
    TickInput input;
    input.mouseDx = dx;
    input.mouseDy = dy;
    input.sensitivity = mouseSensitivity;
    input.invertMouse = invertMouse;
    return input;
}

TickInput TakeTickInput() {
    int dx = 0, dy = 0;
    TakeTickMotion(dx, dy);
    if (recorder) recorder->OnMouseMotion(dx, dy);
    return MouseInput(dx, dy);
}

// The next arena's start count: the one a replay was told, else the clock's in the game, else the count
// after the current one (so that a script without the count still plays the same game every time).
unsigned TakeNewArenaCount() {
    if (nextArenaGiven) {
        nextArenaGiven = false;
        return nextArenaCount;
    }
    if (clockPicksArenas) return ClockStartCount();
    return FollowingArenaCount(*world);
}

// A new arena, built as the start-up builds one. The shared spheres, the exploding-mesh frames and the
// pickup meshes draw nothing from the generator and are the same in every arena: they stay.
void StartNewArena() {
    const unsigned count = TakeNewArenaCount();
    if (recorder) recorder->RecordArena(count);
    ClearForNewArena(*world);
    ResetSoundBank();
    PlatformReturnFreeMemory(); // the old world's pages, before the new one is built
    BuildNewArena(*world, count);
    PlatformReturnFreeMemory(); // and what the build held only while it ran
}

} // namespace

unsigned RandomStartCount(const SystemTime& time) {
    return static_cast<unsigned>(time.day + time.minute + time.second + time.millisecond) & 0xFFFFu;
}

unsigned ClockStartCount() { return RandomStartCount(PlatformUtcTime()); }

bool StartupFailed() { return startupFailed; }

void FatalStartupError(const char* text) {
    PlatformRestoreDisplayMode();
    PlatformMessageBox(text, "Error", BoxIcon::Error);
    // A signal that ended the box ends the game by that signal.
    if (const int sig = PlatformPendingSignal()) PlatformEndBySignal(sig);
    std::exit(1);
}

void HandleEvent(const Event& event) {
    switch (event.kind) {
    case EventKind::WindowCreated: InitGL(event.window); return;
    case EventKind::Close: Shutdown(); return;
    case EventKind::Resize: ResizeView(event.width, event.height); return;
    case EventKind::Timer:
        // A paused period runs no tick.
        tickDue = false;
        Serve(ApplyEvent(*world, event));
        return;
    case EventKind::KeyDown:
    case EventKind::KeyUp:
    case EventKind::FireDown:
    case EventKind::FireUp:
    case EventKind::JumpDown: Serve(ApplyEvent(*world, event)); return;
    // The game plays on without the focus: the platform let go of all the player held before the focus went
    // (those up events came and were recorded as any others), and measures the pointer afresh when it comes
    // back. A program that reacts to it is told.
    case EventKind::FocusLost:
        if (focusLostReaction) focusLostReaction();
        return;
    case EventKind::FocusGained:
    case EventKind::None:
    case EventKind::Quit: return;
    case EventKind::MenuKey:
    case EventKind::MenuButton:
    case EventKind::MenuPointer:
    case EventKind::MenuAction:
        if (HandleMenuEvent(event)) overlayChanged = true;
        FollowMenuInput();
        return;
    }
}

void InitGL(WindowHandle window) {
    mainWindow = window;
    const PixelFormatRequest request;
    const int format = PlatformChoosePixelFormat(window, request);
    if (format == 0) return FailGL("Can't Find A Suitable PixelFormat.");
    if (!PlatformSetPixelFormat(window, format)) return FailGL("Can't Set The PixelFormat.");
    renderContext = PlatformCreateGLContext(window);
    if (!renderContext) return FailGL("Can't Create A GL Rendering Context.");
    if (!PlatformMakeCurrent(window, renderContext)) return FailGL("Can't activate GLRC.");
    const std::string textureFault = InitGLState();
    if (!textureFault.empty()) FatalStartupError(textureFault.c_str());
    SetFrameDrawing(true);
}

void InitGame() {
    {
        auto clock = TimeStage(kStageRandomStart);
        RestartArenaRandom(*world, startCountGiven ? world->startCount : ClockStartCount());
    }
    {
        auto clock = TimeStage(kStageSound);
        InitSound();
        OpenSoundBank();
    }
    // The faces carry the names of the textures the renderer loaded (none when nothing draws).
    CopyTextureNames(world->scene.textures);
    TimedStage(kStageTerrain, [] { BuildWorldTerrain(*world); });
    TimedStage(kStageArena, [] { BuildWorldArena(*world); });
    TimedStage(kStagePickupsAndWaves, [] { PopulateWorld(*world); });
}

void PrepareDrawing() {
    TimedStage(kStageCompile, [] {
        CompileWorldMeshes();
        CompilePickupMeshes();
    });
    TimedStage(kStageSpheres, BuildSharedSpheres);
    TimedStage(kStageExplosionFrames, BuildExplosionFrames);
}

void PrepareGame() {
    InitGame();
    if (drawFrames) PrepareDrawing();
    SetStartingAmmo();
}

void SetFrameDrawing(bool draw) { drawFrames = draw; }

namespace {

using Clock = std::chrono::steady_clock;

// Draws one picture and shows it, timed for the figures; a frame between ticks names the camera that
// lights it.
void DrawAndShow(const TickPicture& picture, const ViewPoint* lightCamera = nullptr) {
    const Clock::time_point begin = Clock::now();
    {
        auto clock = TimeStep(kStepFrame);
        RenderFrame(picture, lightCamera);
    }
    {
        auto clock = TimeStep(kStepSwap);
        SwapMainWindow();
    }
    if (figures) figures->AddFrame(MicrosSince(begin));
}

// The frames of the tick that just ran, when the program drives the loop: its own picture, or the frames
// between the tick before and it when more than one is asked for (none after the first tick).
void DrawTickFrames() {
    if (framesPerTick <= 1) {
        DrawAndShow(lastPicture);
        if (frameObserver) frameObserver(0);
        return;
    }
    if (picturesTaken < 2) return;
    double frameMicros = 0, swapMicros = 0;
    for (int frame = 0; frame < framesPerTick; ++frame) {
        const double fraction = static_cast<double>(frame) / framesPerTick;
        BlendPictures(previousPicture, lastPicture, fraction, shownPicture);
        const ViewPoint light = BlendViewPoints(olderCamera, ViewPointOf(previousPicture), fraction);
        DrawAndShow(shownPicture, picturesTaken >= 3 ? &light : nullptr);
        frameMicros += tickStepMicros[kStepFrame];
        swapMicros += tickStepMicros[kStepSwap];
        if (frameObserver) frameObserver(frame);
    }
    tickStepMicros[kStepFrame] = frameMicros;
    tickStepMicros[kStepSwap] = swapMicros;
}

void TakeAskedScreenshots() {
    for (; shotsForNextTick > 0; --shotsForNextTick) OnScreenshotKey(false);
    if (ScreenshotsAsked() == 0) return;
    if (drawFrames && picturesTaken > 0) DrawAndShow(lastPicture);
    DropAskedScreenshots();
}

// The tick the timer event asked for, unless the game is paused. When the program drives the loop, the
// tick's frames follow it; the game's own loop draws its frames apart from the ticks.
LoopStep RunDueTick(bool framesAfterTick) {
    if (!tickDue) return LoopStep::Idle;
    tickDue = false;
    const TickInput input = TakeTickInput();
    ClockedLaps laps;
    if (drawFrames) {
        olderCamera = ViewPointOf(previousPicture);
        std::swap(previousPicture, lastPicture);
    }
    Tick(*world, input, drawFrames ? &lastPicture : nullptr, &laps);
    if (drawFrames) ++picturesTaken;
    // The sounds the input and the tick asked for, before the frame is drawn.
    PlayCues(TakeCues());
    tickStepMicros[kStepFrame] = tickStepMicros[kStepSwap] = 0;
    // The F12 presses before this tick ask for its own frame, not one between ticks: the next frame shown
    // is that picture, drawn here at once when the game's own loop draws its frames apart from the ticks,
    // before another tick can run.
    const bool shotsAsked = shotsForNextTick > 0;
    for (; shotsForNextTick > 0; --shotsForNextTick) OnScreenshotKey(false);
    if (drawFrames && framesAfterTick)
        DrawTickFrames();
    else if (drawFrames && shotsAsked)
        DrawAndShow(lastPicture);
    if (figures) figures->AddTick();
    return LoopStep::Ticked;
}

// The end of a timer period: its tick (when one is due), the sounds asked for, the recording's line.
LoopStep FinishPeriod(bool periodPassed, bool framesAfterTick) {
    const LoopStep step = RunDueTick(framesAfterTick);
    // What the input asked to be heard while no tick ran (a paused game).
    PlayCues(TakeCues());
    if (recorder && periodPassed) recorder->OnPeriodDone(*world);
    if (recorder && step == LoopStep::Ticked) recorder->Flush();
    return step;
}

} // namespace

LoopStep RunEventLoopOnce() {
    Event event;
    bool periodPassed = false;
    while (NextGameEvent(event)) {
        if (event.kind == EventKind::Quit) return LoopStep::Quit;
        if (recorder) recorder->OnEvent(event);
        HandleEvent(event);
        // The tick follows its own timer event, before any input that arrives after it.
        if (event.kind == EventKind::Timer) {
            periodPassed = true;
            break;
        }
    }
    return FinishPeriod(periodPassed, true);
}

void SetFramesPerTick(int frames, std::function<void(int)> observer) {
    framesPerTick = frames < 1 ? 1 : frames;
    frameObserver = std::move(observer);
}

namespace {

// The game's own loop in real time, one frame at a time: the player's input as it comes, one tick per
// 20 ms of real time from a fixed-step accumulator, and frames drawn in between as often as the frame
// pacing allows. Whoever runs the frames (the desktop's loop, the page's animation frames) waits between
// them; nothing here waits.
class RealTimeLoop {
public:
    // One frame at time `now`; false at the quit.
    bool Frame(double now) {
        if (!started_) {
            started_ = true;
            last_ = now;
        }
        if (!TakeInput()) return false;
        const int due = ticks_.Advance(now - last_);
        last_ = now;
        for (int tick = 0; tick < due; ++tick) RunTimerPeriod();
        FollowPause();
        DrawWhenDue();
        return true;
    }

    // Seconds from `now` until the next tick, or the next frame when frames are drawn between ticks; input
    // may end the wait sooner. Without a frame cap it is only the tick: the display's refresh paces the
    // swaps.
    double Wait(double now) const {
        double wait = last_ + ticks_.SecondsToNextTick() - now;
        if (drawFrames && Moving()) wait = std::min(wait, limiter_.Wait(now));
        return wait;
    }

private:
    // Every waiting event of the window and the player; false at the quit.
    bool TakeInput() {
        Event event;
        while (NextGameEvent(event)) {
            if (event.kind == EventKind::Quit) return false;
            if (recorder) recorder->OnEvent(event);
            HandleEvent(event);
            if (event.kind == EventKind::Resize || event.kind == EventKind::FocusGained) redraw_ = true;
        }
        PlayCues(TakeCues());
        return true;
    }

    // A timer period of the game's own: recorded and handled as the timer event it stands for.
    void RunTimerPeriod() {
        const Event timer = TimerEvent(kTickTimerId);
        if (recorder) recorder->OnEvent(timer);
        HandleEvent(timer);
        if (FinishPeriod(true, false) == LoopStep::Ticked) redraw_ = true;
    }

    // A paused game lets the pointer go; play takes it back (what it did meanwhile turns nothing).
    void FollowPause() {
        FollowMenuInput();
        limiter_.SetCap(framePacing.maxFps);
        const bool paused = world->pauseState == 2;
        if (paused == pointerFree_) return;
        pointerFree_ = paused;
        PlatformCaptureMouse(!paused);
    }

    // Whether frames between ticks are drawn now: they are not while paused, or when turned off.
    bool Moving() const { return framePacing.interpolate && world->pauseState != 2; }

    void DrawWhenDue() {
        if (overlayChanged) redraw_ = true;
        overlayChanged = false;
        if (!drawFrames || picturesTaken == 0 || !(Moving() || redraw_) || !limiter_.Due(SteadySeconds())) return;
        redraw_ = false;
        if (Moving()) {
            const double fraction = ticks_.Fraction();
            if (picturesTaken >= 2)
                BlendPictures(previousPicture, lastPicture, fraction, shownPicture);
            else
                shownPicture = lastPicture;
            TurnByWaitingMotion(shownPicture);
            const ViewPoint light = BlendViewPoints(olderCamera, ViewPointOf(previousPicture), fraction);
            DrawAndShow(shownPicture, picturesTaken >= 3 ? &light : nullptr);
        } else {
            DrawAndShow(lastPicture);
        }
        limiter_.Drawn(SteadySeconds());
    }

    // The view the ticks so far have turned to, turned further by the motion no tick has taken yet.
    void TurnByWaitingMotion(TickPicture& picture) const {
        int dx = 0, dy = 0;
        PeekTickMotion(dx, dy);
        double dYaw = 0, dPitch = 0;
        MouseTurn(MouseInput(dx, dy), dYaw, dPitch);
        double yaw = world->player.yaw, pitch = world->player.pitch;
        TurnLook(yaw, pitch, dYaw, dPitch);
        TurnPictureView(picture, yaw, pitch);
    }

    TickAccumulator ticks_;
    FrameLimiter limiter_{framePacing.maxFps};
    double last_ = 0;
    bool started_ = false;
    bool redraw_ = true;
    bool pointerFree_ = false;
};

// The loop of the game the window plays.
RealTimeLoop gameLoop;

} // namespace

void SetRandomStartCount(unsigned count) {
    startCountGiven = true;
    // The count the world will be built from is its start count already: the recording opens with it.
    world->startCount = count;
}

void SetNextArenaCount(unsigned count) {
    nextArenaGiven = true;
    nextArenaCount = count;
}

int ArenaRestarts() {
    return world->restarts;
}
void SetArenasFromClock(bool fromClock) { clockPicksArenas = fromClock; }

unsigned RandomStartCountInUse() {
    return world->startCount;
}
void SetMouseSensitivity(double radiansPerPixel) { mouseSensitivity = radiansPerPixel; }
void SetDisplaySettings(const DisplaySettings& settings) {
    displaySettings = settings;
    SetRenderScale(settings.renderScale);
    SetFieldOfView(settings.fieldOfView);
}
const DisplaySettings& CurrentDisplaySettings() { return displaySettings; }
void SetFramePacing(const FramePacing& pacing) { framePacing = pacing; }
const FramePacing& CurrentFramePacing() { return framePacing; }
double MouseSensitivity() { return mouseSensitivity; }
void SetInvertMouse(bool invert) { invertMouse = invert; }

void ChangeMouseLook(double sensitivity, bool invert) {
    if (recorder && sensitivity != mouseSensitivity) recorder->RecordSensitivity(sensitivity);
    if (recorder && invert != invertMouse) recorder->RecordInvertMouse(invert);
    mouseSensitivity = sensitivity;
    invertMouse = invert;
}

void ChangeDisplay(const DisplaySettings& settings) {
    const DisplaySettings before = displaySettings;
    SetDisplaySettings(settings);
    overlayChanged = true;
    const bool newSize = settings.windowWidth != before.windowWidth || settings.windowHeight != before.windowHeight;
    if (!mainWindow || (settings.display == before.display && !(settings.display == DisplayChoice::Window && newSize)))
        return;
    const bool window = settings.display == DisplayChoice::Window;
    PlatformSetWindowStyle(mainWindow, StyleOf(settings.display), window ? settings.windowWidth : kScreenWidth,
                           window ? settings.windowHeight : kScreenHeight);
    HoldWindowToTheDriversViewport();
}

void ChangeFramePacing(const FramePacing& pacing) {
    if (pacing.vsync != framePacing.vsync) PlatformSetVsync(pacing.vsync);
    framePacing = pacing;
}

void SetWatchMark(const std::string& text) {
    overlayChanged = overlayChanged || text != watchMark;
    watchMark = text;
}

void ShowLastPictureAgain() {
    if (!drawFrames) return;
    if (picturesTaken > 0) return DrawAndShow(lastPicture);
    // No tick has run yet: the overlays over a black window.
    ClearFrame();
    SwapMainWindow();
}
int TimerPeriods() {
    return world->periods;
}

void SetGameWorld(World* gameWorld) {
    world = gameWorld;
    if (world) BindWorld(*world);
}

World& GameWorld() {
    return *world;
}
void SetRecorder(Recorder* gameRecorder) { recorder = gameRecorder; }
void SetRunFigures(RunFigures* runFigures) { figures = runFigures; }

bool OpenGame() {
    if (!PlatformStartWindowSystem(HandleEvent, "icon1.bmp")) {
        ErrorBox("Failed To Register The Window Class.", PlatformLastError());
        return false;
    }
    Replay* replay = CurrentReplay();
    // A timedemo draws as fast as it can: no frame waits for the display.
    PlatformSetVsync(framePacing.vsync && !(replay && replay->asFastAsDrawn()));
    mainWindow = CreateMainWindow(displaySettings);
    if (!mainWindow) {
        ErrorBox("Window Creation Error.", PlatformLastError());
        return false;
    }
    if (displaySettings.display == DisplayChoice::Mode)
        PlatformChangeDisplayMode(mainWindow, kScreenWidth, kScreenHeight);
    HoldWindowToTheDriversViewport();
    PlatformShowWindow(mainWindow);
    PlatformCentreCursor();
    PlatformShowCursor(false);
    PlatformSetFocus(mainWindow);
    // A replay's new arenas are the recorded ones, or the count after the last, as the simulator has them.
    SetArenasFromClock(replay == nullptr);
    PrepareGame();
    return true;
}

bool RunGameFrame(double nowSeconds) { return gameLoop.Frame(nowSeconds); }

double SecondsToNextGameFrame(double nowSeconds) { return gameLoop.Wait(nowSeconds); }

WindowHandle MainWindow() { return mainWindow; }

bool RunGame() {
    if (!OpenGame()) return false;
    if (Replay* replay = CurrentReplay()) {
        replay->Run(mainWindow);
        return true;
    }
    while (RunGameFrame(SteadySeconds())) WaitForInput(SecondsToNextGameFrame(SteadySeconds()));
    return true;
}

void KeepWindowAfterShutdown(bool keep) { keepWindow = keep; }
void SetFocusLostReaction(std::function<void()> reaction) { focusLostReaction = std::move(reaction); }

// Tears the window down after the loop; the process then exits.
void CloseMainWindow() {
    PlatformDestroyWindow(mainWindow);
    mainWindow = nullptr;
}

} // namespace game
