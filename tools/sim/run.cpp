// The simulator's run: the same start-up, message loop step and tick as the game, with scripted input.
#include "run.h"

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/figures.h"
#include "app/game_state.h"
#include "app/gl_state.h"
#include "app/shell.h"
#include "app/state_writer.h"
#include "collision/collision.h"
#include "platform/offscreen_gl.h"
#include "platform/platform.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "sound/sound.h"
#include "trace.h"
#include "weapons/pickups.h"
#include "weapons/weapons.h"

namespace sim {

using namespace game;

namespace {

struct ProbeAnswer {
    double x, z;
    ProbeResult result;
};

struct SimState {
    std::vector<ProbeAnswer> probes;
};

void PostInput(unsigned message, unsigned long wParam = 0) {
    Msg msg;
    msg.message = message;
    msg.wParam = wParam;
    PlatformPostMessage(msg);
}

void Place(const std::vector<double>& v) {
    player.position = Point3D(v[0], v[1], v[2]);
    player.velocity = Point3D();
    player.yaw = v[3];
    player.pitch = v[4];
    MouseLook(0, 0); // wraps the angles and sets the view direction
}

// Puts the player on the nearest pickup of the kind, at rest, so that the next tick collects it.
void WalkOntoNearestPickup(int kind) {
    const thing* nearest = nullptr;
    double best = 0;
    CStaticObjects& list = pickups[kind];
    for (el2<thing>* node = list.count ? list.first : nullptr; node; node = node->next) {
        const double d = DistanceSq(node->data.pos, player.position);
        if (!nearest || d < best) {
            nearest = &node->data;
            best = d;
        }
    }
    if (!nearest) return;
    Add(player.position, nearest->pos, nearest->up);
    player.velocity = Point3D();
}

// Every monster targets the player and chases, and the alarm is up as a sighting raises it.
void AlarmEveryMonster() {
    for (el2<BallMonster>* node = monsters.count ? monsters.first : nullptr; node; node = node->next) {
        node->data.target = player.position;
        node->data.chasing = 1;
    }
    alarm += 1;
}

// Input lines become the messages the window system would deliver; set-up lines act at once.
void Apply(const ScriptLine& line, SimState& state) {
    switch (line.command) {
    case ScriptCommand::Key: PostInput(line.down ? MSG_KEYDOWN : MSG_KEYUP, line.key); break;
    case ScriptCommand::LButton: PostInput(line.down ? MSG_LBUTTONDOWN : MSG_LBUTTONUP); break;
    case ScriptCommand::RButton: PostInput(MSG_RBUTTONDOWN); break;
    case ScriptCommand::Mouse:
        PlatformFeedMouseMotion(static_cast<int>(line.values[0]), static_cast<int>(line.values[1]));
        break;
    case ScriptCommand::Place: Place(line.values); break;
    case ScriptCommand::Probe: {
        const double x = line.values[0], z = line.values[1];
        state.probes.push_back({x, z, GroundProbe(Point3D(x, 100, z), Point3D(x, -1, z))});
        break;
    }
    case ScriptCommand::Ammo: ammo[static_cast<int>(line.values[0])] = static_cast<int>(line.values[1]); break;
    case ScriptCommand::Health: player.health = static_cast<int>(line.values[0]); break;
    case ScriptCommand::Energy: player.energy = static_cast<int>(line.values[0]); break;
    case ScriptCommand::Collect: WalkOntoNearestPickup(static_cast<int>(line.values[0])); break;
    case ScriptCommand::Alarm: AlarmEveryMonster(); break;
    case ScriptCommand::Sensitivity: SetMouseSensitivity(line.values[0]); break;
    case ScriptCommand::Start:
    case ScriptCommand::Mark: break;
    }
}

std::string DumpJson(const SimState& state) {
    StateWriter w;
    w.BeginArray("probes");
    for (const ProbeAnswer& probe : state.probes) {
        w.BeginItem();
        w.Field("x", probe.x);
        w.Field("z", probe.z);
        w.Field("point", probe.result.point);
        w.Field("normal", probe.result.normal);
        w.EndItem();
    }
    w.EndArray();
    WriteListsDump(w);
    return w.Text();
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

// The framebuffer as a binary PPM, top row first.
bool WritePicture(const std::string& path) {
    std::vector<unsigned char> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kScreenWidth, kScreenHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    std::string text = "P6\n" + std::to_string(kScreenWidth) + " " + std::to_string(kScreenHeight) + "\n255\n";
    const size_t row = static_cast<size_t>(kScreenWidth) * 3;
    for (int y = kScreenHeight - 1; y >= 0; --y) {
        text.append(reinterpret_cast<const char*>(&pixels[static_cast<size_t>(y) * row]), row);
    }
    return WriteFile(path, text);
}

// Writes every picture asked for at this tick; false when one cannot be written.
bool WriteFramesOfTick(const std::vector<FrameRequest>& frames, long tick) {
    bool written = true;
    for (const FrameRequest& frame : frames) {
        if (frame.tick != tick || WritePicture(frame.path)) continue;
        std::fprintf(stderr, "sim: cannot write the picture %s\n", frame.path.c_str());
        written = false;
    }
    return written;
}

// A picture asked for at a tick after `lastTick`; null when the run reached every one.
const FrameRequest* FrameAfter(const std::vector<FrameRequest>& frames, long lastTick) {
    for (const FrameRequest& frame : frames) {
        if (frame.tick > lastTick) return &frame;
    }
    return nullptr;
}

// Waits for the picture to be finished, so that drawing is timed in full; the time in microseconds.
double FinishPicture() {
    const auto begin = std::chrono::steady_clock::now();
    glFinish();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
}

} // namespace

int RunSimulation(const Options& options, const Script& script) {
    const long ticks = options.ticks >= 0 ? options.ticks : script.endTick;
    if (const FrameRequest* beyond = FrameAfter(options.frames, ticks - 1)) {
        std::fprintf(stderr, "sim: --frame %ld lies beyond the run of %ld ticks\n", beyond->tick, ticks);
        return 2;
    }
    std::unique_ptr<TickTrace> trace;
    if (!options.trace.empty()) {
        trace = std::make_unique<TickTrace>(options.trace);
        if (!trace->ok()) {
            std::fprintf(stderr, "sim: cannot write the trace %s\n", options.trace.c_str());
            return 1;
        }
    }
    // Every sound call runs through OpenAL, into its null device unless told otherwise.
    setenv("ALSOFT_DRIVERS", "null", 0);
    PlatformStartHeadless(WndProc);
    OffscreenGL* gl = nullptr;
    if (options.render) {
        gl = new OffscreenGL(kScreenWidth, kScreenHeight);
        if (!gl->ok()) {
            std::fprintf(stderr, "sim: no OpenGL for --render: %s\n", gl->error().c_str());
            return 1;
        }
        InitGLState();
        ResizeView(kScreenWidth, kScreenHeight);
    }
    const unsigned start = options.startGiven ? options.start : (script.hasStart ? script.start : 0);
    SetRandomStartCount(start);
    PrepareGame();

    SimState state;
    RunFigures figures;
    size_t next = 0;
    bool quit = false; // the script quit the game (Escape), which has shut its sound down
    bool framesWritten = true;
    long lastTick = -1; // the last timer period that passed
    const auto begin = std::chrono::steady_clock::now();
    for (long tick = 0;; ++tick) {
        while (next < script.lines.size() && script.lines[next].tick == tick) Apply(script.lines[next++], state);
        // The last lines are delivered too, without a timer message: no tick follows them.
        const bool last = tick >= ticks;
        if (!last) PostInput(MSG_TIMER, kTickTimerId);
        const LoopStep step = RunMessageLoopOnce();
        if (step == LoopStep::Quit) {
            quit = true;
            break;
        }
        if (step == LoopStep::Ticked) {
            const double finish = gl ? FinishPicture() : 0;
            figures.AddTick(finish);
            if (trace) trace->AddTick(tick, finish);
        }
        if (last) break;
        lastTick = tick;
        if (!WriteFramesOfTick(options.frames, tick)) framesWritten = false;
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (!quit) ShutdownSound();

    std::printf("%s\n", GameStateJson(start, TimerPeriods(), figures.Json(wallSeconds)).c_str());
    std::fflush(stdout);
    int status = framesWritten ? 0 : 1;
    if (const FrameRequest* missed = FrameAfter(options.frames, lastTick)) {
        std::fprintf(stderr, "sim: the game quit before tick %ld of --frame\n", missed->tick);
        status = 1;
    }
    if (!options.dump.empty() && !WriteFile(options.dump, DumpJson(state))) {
        std::fprintf(stderr, "sim: cannot write the dump %s\n", options.dump.c_str());
        status = 1;
    }
    if (!options.screenshot.empty() && !WritePicture(options.screenshot)) {
        std::fprintf(stderr, "sim: cannot write the picture %s\n", options.screenshot.c_str());
        status = 1;
    }
    if (trace && !trace->Close()) {
        std::fprintf(stderr, "sim: cannot write the trace %s\n", options.trace.c_str());
        status = 1;
    }
    delete gl;
    return status;
}

} // namespace sim
