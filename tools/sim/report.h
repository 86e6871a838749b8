// What both simulators write at the end of a run: the lists with the probes' answers, and the verdict of a
// recording's check points.
#pragma once

#include <string>
#include <vector>

#include "options.h"
#include "record/check_points.h"
#include "record/script.h"
#include "record/set_up.h"
#include "world/world.h"

namespace sim {

// The dump: the probes' answers, then every list of the world.
std::string DumpJson(const std::vector<game::ProbeAnswer>& probes, const game::World& world);

// The verdict of a recording's check points on stderr: exit status 3 when the game differs from it, else
// `status`.
int ReportChecks(const Options& options, const game::Script& script, const game::RecordingChecks& checks,
                 long ticks, int status);

} // namespace sim
