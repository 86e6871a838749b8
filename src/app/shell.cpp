// The entry, the window procedure, the start-up sequence and the 20 ms tick.
#include "app/shell.h"

#include <cstdlib>

#include "app/frame.h"
#include "app/gl_state.h"
#include "app/figures.h"
#include "app/recorder.h"
#include "app/replay.h"
#include "app/screenshot.h"
#include "app/timing.h"
#include "app/world_reset.h"
#include "arena/arena.h"
#include "arena/terrain.h"
#include "collision/collision.h"
#include "effects/effects.h"
#include "input/input.h"
#include "math/random.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "scene/builders.h"
#include "scene/scene.h"
#include "scene/spheres.h"
#include "sound/sound.h"
#include "weapons/missiles.h"
#include "weapons/pickups.h"
#include "weapons/weapons.h"

namespace game {

int tickDue = 0;
std::uint8_t pauseState = 0;
int showHud = 1;
int showPointer = 0;
int tickCount = 0;

namespace {

WindowHandle mainWindow = nullptr;
void* renderContext = nullptr;
bool startupFailed = false;
bool shutDown = false;

bool startCountGiven = false;
unsigned startCount = 0; // the random-start count in use
int timerPeriods = 0;    // timer messages dispatched so far, paused or not
Recorder* recorder = nullptr;
RunFigures* figures = nullptr;
double mouseSensitivity = kDefaultMouseSensitivity;
DisplaySettings displaySettings;
bool invertMouse = false;

// New arenas after a death: how many so far, and where the next one's start count comes from.
int arenaRestarts = 0;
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
    PlatformPostQuitMessage(0);
}

void Shutdown() {
    if (shutDown) return;
    shutDown = true;
    PlatformRestoreDisplayMode();
    PlatformKillTimer(mainWindow, kTickTimerId);
    ShutdownSound();
    PlatformMakeCurrent(mainWindow, nullptr);
    PlatformDeleteGLContext(renderContext);
    renderContext = nullptr;
    PlatformPostQuitMessage(0);
}

void TogglePause() { pauseState = pauseState == 0 ? 1 : 0; }

// R: a new arena, while the player is dead (below, with the rest of the start-up's steps).
void StartNewArenaIfDead();

void OnKeyDown(WindowHandle window, unsigned long key) {
    switch (key) {
    case VK_RETURN: showPointer = !showPointer; break;
    case VK_ESCAPE: PlatformSendMessage(window, MSG_CLOSE, 0, 0); break;
    case VK_SPACE: showHud = !showHud; break;
    case 'P': TogglePause(); break;
    case 'R': StartNewArenaIfDead(); break;
    case kScreenshotKey: OnScreenshotKey(pauseState == 2); break;
    case 'X': spareSound.Play(); break;
    case '1':
    case '2':
    case '3':
    case '4': SelectWeapon(static_cast<int>(key - '0')); break;
    default: break;
    }
}

// One stage of the start-up or step of the tick, timed for the figures.
void TimedStage(StartupStage stage, void (*work)()) {
    auto clock = TimeStage(stage);
    work();
}

void TimedStep(TickStep step, void (*work)()) {
    auto clock = TimeStep(step);
    work();
}

// The world is complete once the arena stands: from here on the scene queries use the grid over it.
void BuildArenaAndIndex() {
    BuildArena();
    BuildSceneIndex();
}

void PopulateWaves() {
    for (int i = 0; i < 10; ++i) PopulateWave();
}

void PopulateArena() {
    BuildPickupMeshes();
    PopulateWaves();
}

void BuildSharedSpheres() {
    buildSphere(bigSphere, 1.0, 4, 2);
    buildSphere(smallSphere, 0.2, 3, 1);
}

void SwapMainWindow() {
    ScreenshotBeforeSwap(pauseState == 2);
    PlatformSwapBuffers(mainWindow);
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

// The pointer's motion since the last tick turns the view; the pointer goes back to the centre.
void TurnWithMouse() {
    int dx = 0, dy = 0;
    PlatformTakeMouseMotion(dx, dy);
    if (recorder) recorder->OnMouseMotion(dx, dy);
    // Moving the pointer up looks up, or down when inverted.
    const double pitchScale = invertMouse ? mouseSensitivity : -mouseSensitivity;
    MouseLook(dx * mouseSensitivity, dy * pitchScale);
}

void UpdateMonsters() { monsters.Update(); }

void ContactOrCooldown() {
    if (player.contactCooldown != 0) {
        player.contactCooldown -= 1;
    } else {
        monsters.ContactStep();
    }
}

void CountTickAndSpawn() {
    tickCount += 1;
    if (tickCount % 10 == 0) monsters.SpawnStep();
}

// The next arena's start count: the one a replay was told, else the clock's in the game, else the count
// after the current one (so that a script without the count still plays the same game every time).
unsigned TakeNewArenaCount() {
    if (nextArenaGiven) {
        nextArenaGiven = false;
        return nextArenaCount;
    }
    if (clockPicksArenas) return ClockStartCount();
    return (startCount + 1) & 0xFFFFu;
}

// A new arena, built as the start-up builds one. The shared spheres, the exploding-mesh frames and the
// pickup meshes draw nothing from the generator and are the same in every arena: they stay.
void StartNewArenaIfDead() {
    if (player.health > 0) return;
    const unsigned count = TakeNewArenaCount();
    if (recorder) recorder->RecordArena(count);
    ClearArena();
    PlatformReturnFreeMemory(); // the old world's pages, before the new one is built
    ResetPlayer();
    startCount = count;
    RestartRandom(count);
    BuildTerrain();
    BuildArenaAndIndex();
    compileAll();
    PopulateWaves();
    PlatformReturnFreeMemory(); // and what the build held only while it ran
    ++arenaRestarts;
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
    std::exit(1);
}

long WndProc(WindowHandle window, unsigned message, unsigned long wParam, long lParam) {
    switch (message) {
    case MSG_CREATE: InitGL(window); return 0;
    case MSG_CLOSE:
    case MSG_DESTROY: Shutdown(); return 0;
    case MSG_SIZE: ResizeView(static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF)); return 0;
    case MSG_KEYDOWN:
        keys[wParam & 0xFF] = 1;
        OnKeyDown(window, wParam & 0xFF);
        return 0;
    case MSG_KEYUP: keys[wParam & 0xFF] = 0; return 0;
    case MSG_TIMER:
        tickDue = pauseState != 2 ? 1 : 0;
        monsterQuota = monsters.count / 5;
        return 0;
    case MSG_LBUTTONDOWN: FireButtonDown(); return 0;
    case MSG_LBUTTONUP: FireButtonUp(); return 0;
    case MSG_RBUTTONDOWN: Jump(); return 0;
    default: return 0;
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
    InitGLState();
}

void InitGame() {
    {
        auto clock = TimeStage(kStageRandomStart);
        if (!startCountGiven) startCount = ClockStartCount();
        RestartRandom(startCount);
    }
    {
        auto clock = TimeStage(kStageSound);
        InitSound();
        OpenSoundBank();
    }
    TimedStage(kStageTerrain, BuildTerrain);
    TimedStage(kStageArena, BuildArenaAndIndex);
    TimedStage(kStageCompile, compileAll);
    TimedStage(kStagePickupsAndWaves, PopulateArena);
    TimedStage(kStageSpheres, BuildSharedSpheres);
    TimedStage(kStageExplosionFrames, BuildExplosionFrames);
}

void GameTick() {
    TimedStep(kStepFrame, RenderFrame);
    TimedStep(kStepSwap, SwapMainWindow);
    TimedStep(kStepMouseLook, TurnWithMouse);
    TimedStep(kStepKeyboard, KeyboardMove);
    TimedStep(kStepMonsters, UpdateMonsters);
    TimedStep(kStepContact, ContactOrCooldown);
    TimedStep(kStepPickups, PickupStep);
    TimedStep(kStepPhysics, UpdatePlayer);
    TimedStep(kStepWeapons, WeaponTick);
    TimedStep(kStepTimers, AgeHurtFlashAndEnergy);
    TimedStep(kStepSpawn, CountTickAndSpawn);
}

void PrepareGame() {
    InitGame();
    SetStartingAmmo();
}

namespace {

// The tick the timer message asked for, unless the game is paused.
LoopStep RunDueTick() {
    if (!tickDue) return LoopStep::Idle;
    tickDue = 0;
    GameTick();
    if (figures) figures->AddTick();
    return LoopStep::Ticked;
}

} // namespace

LoopStep RunMessageLoopOnce() {
    Msg msg;
    bool periodPassed = false;
    while (PlatformPeekMessage(msg)) {
        if (msg.message == MSG_QUIT) return LoopStep::Quit;
        if (recorder) recorder->OnMessage(msg);
        PlatformDispatchMessage(msg);
        // The tick follows its own timer message, before any input that arrives after it.
        if (msg.message == MSG_TIMER) {
            ++timerPeriods;
            periodPassed = true;
            break;
        }
    }
    const LoopStep step = RunDueTick();
    if (recorder && periodPassed) recorder->OnPeriodDone(timerPeriods);
    if (recorder && step == LoopStep::Ticked) recorder->Flush();
    return step;
}

void SetRandomStartCount(unsigned count) {
    startCountGiven = true;
    startCount = count;
}

void SetNextArenaCount(unsigned count) {
    nextArenaGiven = true;
    nextArenaCount = count;
}

int ArenaRestarts() { return arenaRestarts; }
void SetArenasFromClock(bool fromClock) { clockPicksArenas = fromClock; }

unsigned RandomStartCountInUse() { return startCount; }
void SetMouseSensitivity(double radiansPerPixel) { mouseSensitivity = radiansPerPixel; }
double MouseSensitivity() { return mouseSensitivity; }
void SetWindowed(bool inWindow) {
    if (inWindow)
        displaySettings.display = DisplayChoice::Window;
    else if (displaySettings.display == DisplayChoice::Window)
        displaySettings.display = DisplayChoice::Mode;
}
void SetDisplaySettings(const DisplaySettings& settings) { displaySettings = settings; }
const DisplaySettings& CurrentDisplaySettings() { return displaySettings; }
void SetInvertMouse(bool invert) { invertMouse = invert; }
bool InvertMouse() { return invertMouse; }
int TimerPeriods() { return timerPeriods; }
void SetRecorder(Recorder* gameRecorder) { recorder = gameRecorder; }
void SetRunFigures(RunFigures* runFigures) { figures = runFigures; }

int WinMain(void*, void*, const char*, int) {
    if (!PlatformRegisterClass("OpenGL WinClass", WndProc, "icon1.bmp")) {
        ErrorBox("Failed To Register The Window Class.", PlatformLastError());
        return 0;
    }
    mainWindow = CreateMainWindow(displaySettings);
    if (!mainWindow) {
        ErrorBox("Window Creation Error.", PlatformLastError());
        return 0;
    }
    if (displaySettings.display == DisplayChoice::Mode)
        PlatformChangeDisplayMode(mainWindow, kScreenWidth, kScreenHeight);
    PlatformShowWindow(mainWindow);
    PlatformCentreCursor();
    PlatformShowCursor(false);
    PlatformSetFocus(mainWindow);
    // A replay's new arenas are the recorded ones, or the count after the last, as the simulator has them.
    Replay* replay = CurrentReplay();
    SetArenasFromClock(replay == nullptr);
    PrepareGame();
    if (replay) {
        replay->Run(mainWindow);
        return 1;
    }
    PlatformSetTimer(mainWindow, kTickTimerId, kTickMs);

    for (;;) {
        const LoopStep step = RunMessageLoopOnce();
        if (step == LoopStep::Quit) return 1;
        // Sleep until the next message instead of spinning: a tick only ever follows a timer message.
        if (step == LoopStep::Idle) PlatformWaitMessage();
    }
}

// Tears the window down after the loop; the process then exits.
void CloseMainWindow() {
    PlatformDestroyWindow(mainWindow);
    mainWindow = nullptr;
}

} // namespace game
