// The simulator's run on the game's core alone: the world built from its start count and played from the
// script by the core's own playback, with no window, drawing, sound or platform layer. It reaches the
// states the full simulator reaches.
#include "run.h"
#include "report.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "record/check_points.h"
#include "record/game_state.h"
#include "record/playback.h"
#include "record/recorder.h"
#include "record/state_writer.h"
#include "record/whole_file.h"
#include "world/arenas.h"

namespace sim {

using namespace game;

namespace {

struct RunEnd {
    bool quit = false;    // the game quit (Escape)
    bool stopped = false; // a check point differed
};

// The timer periods of the run, each checked against the recording once it has passed; then the script's
// last lines, which no tick follows.
RunEnd PlayPeriods(Playback& playback, RecordingChecks& checks, const World& world, long periods) {
    RunEnd end;
    for (long period = 0; period < periods; ++period) {
        if (playback.RunPeriod(period) == LoopStep::Quit) {
            end.quit = true;
            return end;
        }
        if (!checks.CompareAt(world)) {
            end.stopped = true;
            return end;
        }
    }
    end.quit = playback.RunTrailing(periods);
    return end;
}

} // namespace

int RunSimulation(const Options& options, const Script& script) {
    const long ticks = options.ticks >= 0 ? options.ticks : script.endTick;
    const unsigned start = options.startGiven ? options.start : (script.hasStart ? script.start : 0);
    const auto world = std::make_unique<World>();
    world->rules = script.rules;
    StartWorld(*world, start);
    Recorder recorder;
    std::string recordError;
    if (!options.record.empty() && !recorder.Open(options.record, start, recordError, script.rules)) {
        std::fprintf(stderr, "sim: %s\n", recordError.c_str());
        return 1;
    }
    Playback playback(*world, script);
    if (recorder.IsOpen()) playback.SetRecorder(&recorder);
    RecordingChecks checks(script);
    const auto begin = std::chrono::steady_clock::now();
    RunEnd end;
    // A recording that differs already at the start plays no period, and not its last lines either.
    if (checks.CompareAt(*world)) {
        end = PlayPeriods(playback, checks, *world, ticks);
    } else {
        end.stopped = true;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (!end.stopped && ticks == script.endTick) checks.CompareEnd(*world);
    // As the game ends its recording: the end line only after a normal quit.
    if (end.quit) recorder.RecordEnd(world->periods, GameStateHash(*world));
    recorder.Close();

    const double perSecond = seconds > 0 ? static_cast<double>(playback.ticks()) / seconds : 0;
    std::printf("%s\n", GameStateJson(*world, "{\"ticksPerSecond\": " + std::to_string(perSecond) + "}").c_str());
    std::fflush(stdout);
    int status = 0;
    std::string dumpError;
    if (!options.dump.empty() && !WriteFileWhole(options.dump, DumpJson(playback.probes(), *world), dumpError)) {
        std::fprintf(stderr, "sim: cannot write the dump %s: %s\n", options.dump.c_str(), dumpError.c_str());
        status = 1;
    }
    return ReportChecks(options, script, checks, ticks, status);
}

} // namespace sim
