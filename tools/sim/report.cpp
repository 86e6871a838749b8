// The dump and the check points' verdict of a simulated run.
#include "report.h"

#include <cstdio>

#include "record/game_state.h"
#include "record/state_writer.h"

namespace sim {

using namespace game;

// The probes array is opened and closed even when the script asked for no probes, so its key is
// still written.
std::string DumpJson(const std::vector<ProbeAnswer>& probes, const World& world) {
    StateWriter w;
    w.BeginArray("probes");
    for (const ProbeAnswer& probe : probes) {
        w.BeginItem();
        w.Field("x", probe.x);
        w.Field("z", probe.z);
        w.Field("point", probe.result.point);
        w.Field("normal", probe.result.normal);
        w.EndItem();
    }
    w.EndArray();
    WriteListsDump(w, world);
    return w.Text();
}

int ReportChecks(const Options& options, const Script& script, const RecordingChecks& checks, long ticks,
                 int status) {
    // A difference outranks the status passed in: a run that also failed to write its dump returns
    // 3, not 1.
    if (checks.differs()) {
        std::fprintf(stderr, "%s\n", DifferenceMessage(options.script, checks.difference()).c_str());
        return 3;
    }
    // Only a warning, the status stays. A run cut short by --ticks skips it, having not played to
    // the script's end.
    if (ticks == script.endTick && checks.EndsEarly()) {
        std::fprintf(stderr, "%s\n", EndsEarlyMessage(options.script, script).c_str());
    }
    return status;
}

} // namespace sim
