// A script fed to the headless game period by period: input lines become the messages the window
// system would deliver, set-up lines act at once, and ground probes are answered.
#pragma once

#include <cstddef>
#include <vector>

#include "app/script.h"
#include "collision/collision.h"

namespace headless {

struct ProbeAnswer {
    double x, z;
    game::ProbeResult result;
};

class ScriptFeed {
public:
    // The script must outlive the feed.
    explicit ScriptFeed(const game::Script& script) : script_(script) {}

    // Applies every line not yet applied whose tick is at most `period`, in script order.
    void Feed(long period);
    // The answers of the probes applied so far, in script order.
    const std::vector<ProbeAnswer>& probes() const { return probes_; }

private:
    void Apply(const game::ScriptLine& line);

    const game::Script& script_;
    std::size_t next_ = 0;
    std::vector<ProbeAnswer> probes_;
};

} // namespace headless
