// window.arena.simulate's C++ side: plays a sim script (set-up lines included) through the core's own
// playback, with no frames between ticks, draws the frames of the ticks asked for at 1280 x 1024 as
// `sim --render --frame T` draws them, and answers the state hash and each frame as PNG bytes.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/weapons.h"
#include "platform/data_folder.h"
#include "platform/offscreen_gl.h"
#include "record/game_state.h"
#include "record/playback.h"
#include "record/script.h"
#include "record/state_writer.h"
#include "render/effect_meshes.h"
#include "render/frame.h"
#include "render/gl_state.h"
#include "render/scaled_view.h"
#include "render/screenshot.h"
#include "render/textures.h"
#include "render/world_meshes.h"
#include "world/arenas.h"

namespace {

using namespace game;

// The answer handed to the page, kept until the next call.
std::string answer;

// Where the page writes the data files it makes at start: the textures are read from there.
constexpr char kDataFolder[] = "/data";

struct Frame {
    long tick = 0;
    std::string png;
};

struct Run {
    std::string hash;
    long ticks = 0;
    std::vector<Frame> frames;
    std::string fault;
};

// "T,T,...": the ticks whose frames are drawn, each a whole number; false with the fault otherwise.
bool ParseTicks(const std::string& text, std::set<long>& ticks, std::string& fault) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(at, end - at);
        if (item.empty() || item.size() > 9 || item.find_first_not_of("0123456789") != std::string::npos) {
            fault = "frames: \"" + item.substr(0, 12) + "\" is not a tick";
            return false;
        }
        ticks.insert(std::stol(item));
        at = end + 1;
    }
    return true;
}

std::string Base64(const std::string& bytes) {
    static const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t k = 0; k < bytes.size(); k += 3) {
        const size_t left = bytes.size() - k;
        unsigned group = static_cast<unsigned char>(bytes[k]) << 16;
        if (left > 1) group |= static_cast<unsigned char>(bytes[k + 1]) << 8;
        if (left > 2) group |= static_cast<unsigned char>(bytes[k + 2]);
        out += digits[(group >> 18) & 63];
        out += digits[(group >> 12) & 63];
        out += left > 1 ? digits[(group >> 6) & 63] : '=';
        out += left > 2 ? digits[group & 63] : '=';
    }
    return out;
}

// The frame on screen as PNG bytes, written by the screenshots' own writer into the page's memory.
bool FramePng(std::string& png, std::string& fault) {
    const ViewPicture picture = ReadViewPicture();
    std::string path = "/tmp/arena-simulate-frame.png";
    if (!WritePngFile(path, picture.width, picture.height, picture.rgb, fault)) return false;
    std::ifstream file(path, std::ios::binary);
    png.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return !png.empty();
}

// The arena of the script's start count, built as the game's start-up builds it when it draws: the faces
// carry the loaded textures' names, and the meshes are compiled before the starting ammunition is given.
// The world is bound all the while, as the game's own is while it starts: the builders' parts reach it.
void BuildArena(World& world, unsigned start) {
    WorldBinding bound(world);
    RestartArenaRandom(world, start);
    CopyTextureNames(world.scene.textures);
    BuildWorldTerrain(world);
    BuildWorldArena(world);
    PopulateWorld(world);
    // The lists in hand may be of the game's world, which can have as many changes as this one.
    ForgetWorldMeshes();
    CompileWorldMeshes();
    CompilePickupMeshes();
    BuildSharedSpheres();
    BuildExplosionFrames();
    SetStartingAmmo();
}

// Draws the tick's picture: light 0 placed by the camera of the frame before, as the simulator's frames,
// drawn one after each tick, are lit.
void DrawTick(World& world, const TickPicture& picture, const ViewPoint* before) {
    WorldBinding bound(world);
    RenderFrame(picture, before);
}

// The timer periods of the script, drawing the frames asked for; false when the game quit first.
void Play(World& world, const Script& script, const std::set<long>& ticks, Run& run) {
    Playback playback(world, script);
    TickPicture picture;
    playback.SetPicture(&picture);
    ViewPoint camera;
    bool drawn = false;
    const long periods = script.endTick;
    for (long period = 0; period < periods && run.fault.empty(); ++period) {
        if (playback.RunPeriod(period) == LoopStep::Quit) {
            run.ticks = playback.ticks();
            if (!ticks.empty() && *ticks.rbegin() >= period) run.fault = "the game quit before tick " +
                                                                           std::to_string(*ticks.rbegin());
            return;
        }
        if (ticks.count(period) == 0) {
            camera = ViewPointOf(picture);
            drawn = true;
            continue;
        }
        DrawTick(world, picture, drawn ? &camera : nullptr);
        Frame frame;
        frame.tick = period;
        if (FramePng(frame.png, run.fault)) run.frames.push_back(frame);
        camera = ViewPointOf(picture);
        drawn = true;
    }
    playback.RunTrailing(periods);
    run.ticks = playback.ticks();
}

// The renderer's view as the game in the page left it, put back once the simulator's context is gone: the
// game's next frame then compiles its own world's lists again and draws at its own size.
class GameView {
public:
    GameView()
        : drawing_(emscripten_webgl_get_current_context() > 0), width_(ViewWidth()), height_(ViewHeight()),
          renderScale_(RenderScale()), fieldOfView_(FieldOfView()) {}
    // While the simulator's context is still current: its world's lists are of no use to the game.
    void LeaveSimulatedWorld() const { ForgetWorldMeshes(); }
    // With no game drawing there is no context to set the view in (the field of view sets it at once).
    void Restore() const {
        if (!drawing_) return;
        SetRenderScale(renderScale_);
        SetFieldOfView(fieldOfView_);
        ResizeView(width_, height_);
    }

private:
    bool drawing_;
    int width_, height_;
    double renderScale_, fieldOfView_;
};

void SimulateIn(OffscreenGL& gl, const Script& script, const std::set<long>& ticks, Run& run) {
    if (!gl.ok()) {
        run.fault = "no WebGL to draw in: " + gl.error();
        return;
    }
    SetRenderScale(1);
    SetFieldOfView(kDefaultFieldOfView);
    run.fault = InitGLState();
    if (!run.fault.empty()) return;
    ResizeView(kScreenWidth, kScreenHeight);
    const auto world = std::make_unique<World>();
    world->rules = script.rules;
    BuildArena(*world, script.hasStart ? script.start : 0);
    Play(*world, script, ticks, run);
    run.hash = HashToText(GameStateHash(*world));
}

Run Simulate(const std::string& text, const std::string& tickList) {
    Run run;
    std::set<long> ticks;
    Script script;
    if (!ParseTicks(tickList, ticks, run.fault)) return run;
    if (!ParseScript(text, "script", script, run.fault)) return run;
    if (!ticks.empty() && *ticks.rbegin() >= script.endTick) {
        run.fault = "frames: tick " + std::to_string(*ticks.rbegin()) + " lies beyond the run of " +
                    std::to_string(script.endTick) + " ticks";
        return run;
    }
    if (!EnterDataFolder(kDataFolder, run.fault)) return run;
    const GameView game;
    {
        OffscreenGL gl(kScreenWidth, kScreenHeight);
        SimulateIn(gl, script, ticks, run);
        game.LeaveSimulatedWorld();
    }
    game.Restore();
    return run;
}

std::string Json(const Run& run) {
    std::string out = "{\"hash\":" + JsonString(run.hash) + ",\"ticks\":" + std::to_string(run.ticks);
    out += ",\"frames\":[";
    for (size_t k = 0; k < run.frames.size(); ++k) {
        const Frame& frame = run.frames[k];
        if (k > 0) out += ",";
        out += "{\"tick\":" + std::to_string(frame.tick) + ",\"width\":" + std::to_string(kScreenWidth) +
               ",\"height\":" + std::to_string(kScreenHeight) + ",\"png\":\"" + Base64(frame.png) + "\"}";
    }
    return out + "],\"fault\":" + JsonString(run.fault) + "}";
}

} // namespace

// The script's text and the ticks to draw ("T,T,..."); the answer as JSON text:
// {"hash":"<16 hex>","ticks":N,"frames":[{"tick":T,"width":1280,"height":1024,"png":"<base64>"}],
//  "fault":"<empty or one line>"}, held until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* arena_simulate(const char* script, const char* ticks) {
    answer = Json(Simulate(script ? script : "", ticks ? ticks : ""));
    return answer.c_str();
}
