// The entry, the window procedure, the start-up sequence and the 20 ms tick.
#include "app/shell.h"

#include <cstdlib>

#include "app/frame.h"
#include "app/gl_state.h"
#include "arena/arena.h"
#include "arena/terrain.h"
#include "effects/effects.h"
#include "math/random.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "scene/scene.h"
#include "scene/spheres.h"
#include "sound/sound.h"
#include "weapons/pickups.h"
#include "weapons/weapons.h"

namespace game {

int keys[256];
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

void OnKeyDown(WindowHandle window, unsigned long key) {
    switch (key) {
    case VK_RETURN: showPointer = !showPointer; break;
    case VK_ESCAPE: PlatformSendMessage(window, MSG_CLOSE, 0, 0); break;
    case VK_SPACE: showHud = !showHud; break;
    case 'P': TogglePause(); break;
    case 'X': spareSound.Play(); break;
    case '1':
    case '2':
    case '3':
    case '4': SelectWeapon(static_cast<int>(key - '0')); break;
    default: break;
    }
}

} // namespace

unsigned RandomStartCount(const SystemTime& time) {
    return static_cast<unsigned>(time.day + time.minute + time.second + time.millisecond) & 0xFFFFu;
}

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
    const unsigned discards = RandomStartCount(PlatformUtcTime());
    for (unsigned i = 0; i < discards; ++i) rand();
    InitSound();
    OpenSoundBank();
    BuildTerrain();
    BuildArena();
    compileAll();
    BuildPickupMeshes();
    for (int i = 0; i < 10; ++i) PopulateWave();
    buildSphere(bigSphere, 1.0, 4, 2);
    buildSphere(smallSphere, 0.2, 3, 1);
    BuildExplosionFrames();
}

void GameTick() {
    RenderFrame();
    PlatformSwapBuffers(mainWindow);

    int x = 0, y = 0;
    PlatformGetCursorPos(x, y);
    PlatformSetCursorPos(kScreenWidth / 2, kScreenHeight / 2);
    MouseLook((x - 640) * 0.003, (y - 512) * -0.003);
    KeyboardMove();

    monsters.Update();
    if (player.contactCooldown != 0) {
        player.contactCooldown -= 1;
    } else {
        monsters.ContactStep();
    }
    PickupStep();
    UpdatePlayer();
    WeaponTick();
    player.hurtFlash *= 0.985;
    if (player.thrusting) {
        player.energy -= 10;
    } else if (player.energy < kMaxEnergy) {
        player.energy += 1;
    }
    tickCount += 1;
    if (tickCount % 10 == 0) monsters.SpawnStep();
}

int WinMain(void*, void*, const char*, int) {
    if (!PlatformRegisterClass("OpenGL WinClass", WndProc, "icon1.bmp")) {
        ErrorBox("Failed To Register The Window Class.", PlatformLastError());
        return 0;
    }
    mainWindow = PlatformCreateWindow("Game", 0, 0, kScreenWidth, kScreenHeight);
    if (!mainWindow) {
        ErrorBox("Window Creation Error.", PlatformLastError());
        return 0;
    }
    PlatformChangeDisplayMode(mainWindow, kScreenWidth, kScreenHeight);
    PlatformShowWindow(mainWindow);
    PlatformSetCursorPos(kScreenWidth / 2, kScreenHeight / 2);
    PlatformShowCursor(false);
    PlatformSetFocus(mainWindow);
    InitGame();
    SetStartingAmmo();
    PlatformSetTimer(mainWindow, kTickTimerId, kTickMs);

    for (;;) {
        Msg msg;
        while (PlatformPeekMessage(msg)) {
            if (msg.message == MSG_QUIT) return 1;
            PlatformDispatchMessage(msg);
        }
        if (!tickDue) {
            // Sleep until the next message instead of spinning: a tick only ever follows a timer message.
            PlatformWaitMessage();
            continue;
        }
        tickDue = 0;
        GameTick();
    }
}

// Tears the window down after the loop; the process then exits.
void CloseMainWindow() {
    PlatformDestroyWindow(mainWindow);
    mainWindow = nullptr;
}

} // namespace game
