// The simulator's run: the same start-up, event loop step and tick as the game, with scripted input.
#include "run.h"
#include "report.h"

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/figures.h"
#include "record/whole_file.h"
#include "record/game_state.h"
#include "render/gl_state.h"
#include "record/recorder.h"
#include "render/screenshot.h"
#include "app/shell.h"
#include "record/state_writer.h"
#include "record/check_points.h"
#include "headless/driver.h"
#include "headless/script_feed.h"
#include "platform/offscreen_gl.h"
#include "trace.h"

namespace sim {

using namespace game;

namespace {

// The framebuffer as a binary PPM, top row first.
bool WritePicture(const std::string& path) {
    const ViewPicture picture = ReadViewPicture();
    if (picture.rgb.empty()) return false;
    std::string text = "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
    const size_t row = static_cast<size_t>(picture.width) * 3;
    for (int y = picture.height - 1; y >= 0; --y) {
        text.append(reinterpret_cast<const char*>(&picture.rgb[static_cast<size_t>(y) * row]), row);
    }
    std::string error;
    return WriteFileWhole(path, text, error);
}

// Waits for the picture to be finished, so that drawing is timed in full; the time in microseconds.
double FinishPicture() {
    const auto begin = std::chrono::steady_clock::now();
    glFinish();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
}

// A framebuffer of the size asked for (the game's own by default) for --render, with the game's GL state,
// render scale and field of view; null, having said why, when there is no OpenGL.
std::unique_ptr<OffscreenGL> OpenFramebuffer(const Options& options) {
    auto gl = std::make_unique<OffscreenGL>(options.width, options.height);
    if (!gl->ok()) {
        std::fprintf(stderr, "sim: no OpenGL for --render: %s\n", gl->error().c_str());
        return nullptr;
    }
    DisplaySettings settings = CurrentDisplaySettings();
    settings.renderScale = options.renderScale;
    settings.fieldOfView = options.fieldOfView;
    SetDisplaySettings(settings);
    const std::string textureFault = InitGLState();
    if (!textureFault.empty()) FatalStartupError(textureFault.c_str());
    ResizeView(options.width, options.height);
    SetFrameDrawing(true);
    return gl;
}

// The simulator's part of each timer period: the script's lines before it, the figures and trace after.
// Writes every picture asked for at this tick (to the path given, or with -J for the frame J of several);
// false when one cannot be written.
bool WriteFramesOfTick(const std::vector<FrameRequest>& frames, long tick, int between = -1) {
    bool written = true;
    for (const FrameRequest& frame : frames) {
        if (frame.tick != tick) continue;
        const std::string path = between < 0 ? frame.path : BetweenFramePath(frame.path, between);
        if (WritePicture(path)) continue;
        std::fprintf(stderr, "sim: cannot write the picture %s\n", path.c_str());
        written = false;
    }
    return written;
}

// A picture asked for that needs a period after `lastPeriod`; null when the run reached every one. Frames
// between ticks are drawn in the period after their tick.
const FrameRequest* FrameAfter(const std::vector<FrameRequest>& frames, long lastPeriod, int framesPerTick) {
    const long periodsLater = framesPerTick > 1 ? 1 : 0;
    for (const FrameRequest& frame : frames) {
        if (frame.tick + periodsLater > lastPeriod) return &frame;
    }
    return nullptr;
}

class SimPeriods : public headless::PeriodHooks {
public:
    SimPeriods(headless::ScriptFeed& feed, RecordingChecks& checks, RunFigures& figures, TickTrace* trace,
               bool render, const std::vector<FrameRequest>& frames, int framesPerTick)
        : feed_(feed), checks_(checks), figures_(figures), trace_(trace), render_(render), frames_(frames),
          framesPerTick_(framesPerTick) {
        // Each frame is counted as it is drawn; frames between ticks are written then too: those of the
        // tick before this period.
        if (render_) {
            SetFramesPerTick(framesPerTick_, [this](int frame) {
                ++framesThisPeriod_;
                if (framesPerTick_ > 1 && !WriteFramesOfTick(frames_, period_ - 1, frame)) framesWritten_ = false;
            });
        }
    }
    ~SimPeriods() override { SetFramesPerTick(1); }

    void BeforePeriod(long period) override {
        period_ = period;
        feed_.Feed(period);
    }

    bool AfterPeriod(long period, LoopStep step) override {
        if (step == LoopStep::Ticked) {
            const double finish = render_ ? FinishPicture() : 0;
            figures_.AddTick(finish);
            if (trace_) trace_->AddTick(period, finish);
            AddFrames(finish);
        }
        lastPeriod_ = period;
        if (framesPerTick_ <= 1 && !WriteFramesOfTick(frames_, period)) framesWritten_ = false;
        // The recording's check points: the run stops at the first difference.
        return checks_.CompareAt(GameWorld());
    }

    // The period's frames, each its share of the time spent drawing, showing and finishing them.
    void AddFrames(double finish) {
        const double drawing = tickStepMicros[kStepFrame] + tickStepMicros[kStepSwap] + finish;
        for (int frame = 0; frame < framesThisPeriod_; ++frame) figures_.AddFrame(drawing / framesThisPeriod_);
        framesThisPeriod_ = 0;
    }

    // The last timer period that passed, -1 before the first.
    long lastPeriod() const { return lastPeriod_; }
    bool framesWritten() const { return framesWritten_; }

private:
    headless::ScriptFeed& feed_;
    RecordingChecks& checks_;
    RunFigures& figures_;
    TickTrace* trace_;
    bool render_;
    const std::vector<FrameRequest>& frames_;
    int framesPerTick_;
    long period_ = 0;
    int framesThisPeriod_ = 0;
    long lastPeriod_ = -1;
    bool framesWritten_ = true;
};

} // namespace

int RunSimulation(const Options& options, const Script& script) {
    const long ticks = options.ticks >= 0 ? options.ticks : script.endTick;
    if (const FrameRequest* beyond = FrameAfter(options.frames, ticks - 1, options.framesPerTick)) {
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
    headless::StartPlatform();
    // A recording's F12 was the player's screenshot: the simulator has no folder of the player's to write it to.
    SetScreenshotFolder("", "the simulator keeps none of F12's pictures (--screenshot FILE writes its last frame)");
    std::unique_ptr<OffscreenGL> gl;
    if (options.render && !(gl = OpenFramebuffer(options))) return 1;
    const unsigned start = options.startGiven ? options.start : (script.hasStart ? script.start : 0);
    GameWorld().rules = script.rules;
    headless::PrepareArena(start);
    Recorder recorder;
    std::string recordError;
    if (!options.record.empty() && !recorder.Open(options.record, start, recordError, script.rules)) {
        std::fprintf(stderr, "sim: %s\n", recordError.c_str());
        return 1;
    }
    SetRecorder(recorder.IsOpen() ? &recorder : nullptr);

    headless::ScriptFeed feed(script);
    RecordingChecks checks(script);
    RunFigures figures;
    SimPeriods periods(feed, checks, figures, trace.get(), gl != nullptr, options.frames, options.framesPerTick);
    const auto begin = std::chrono::steady_clock::now();
    // The script's last lines are delivered too, without a timer event: no tick follows them.
    const bool startMatches = checks.CompareAt(GameWorld());
    const headless::RunEnd end = headless::RunTimerPeriods(startMatches ? ticks : 0, periods,
                                                           startMatches ? headless::TrailingInput::Deliver
                                                                        : headless::TrailingInput::Skip);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    headless::FinishGame(end);
    if (!end.stopped && ticks == script.endTick) checks.CompareEnd(GameWorld());
    // As the game ends its recording: the end line only after a normal quit.
    if (end.quit) recorder.RecordEnd(TimerPeriods(), GameStateHash(GameWorld()));
    recorder.Close();
    SetRecorder(nullptr);

    std::printf("%s\n", GameStateJson(GameWorld(), figures.Json(wallSeconds)).c_str());
    std::fflush(stdout);
    int status = periods.framesWritten() ? 0 : 1;
    if (const FrameRequest* missed = FrameAfter(options.frames, periods.lastPeriod(), options.framesPerTick)) {
        std::fprintf(stderr, "sim: the game quit before tick %ld of --frame\n", missed->tick);
        status = 1;
    }
    std::string dumpError;
    if (!options.dump.empty() &&
        !WriteFileWhole(options.dump, DumpJson(feed.probes(), GameWorld()), dumpError)) {
        std::fprintf(stderr, "sim: cannot write the dump %s: %s\n", options.dump.c_str(), dumpError.c_str());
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
    return ReportChecks(options, script, checks, ticks, status);
}

} // namespace sim
