// A script fed to the headless game period by period: input lines become the events the window
// system would deliver, set-up lines act at once, and ground probes are answered.
#pragma once

#include <vector>

#include "app/posted_input.h"
#include "record/script.h"
#include "record/set_up.h"

namespace headless {

using game::ProbeAnswer;

class ScriptFeed : public game::PostedInput {
public:
    // The script must outlive the feed.
    explicit ScriptFeed(const game::Script& script) : PostedInput(script) {}

    // The answers of the probes applied so far, in script order.
    const std::vector<ProbeAnswer>& probes() const { return probes_; }

protected:
    void ApplySetUp(const game::ScriptLine& line) override;

private:
    std::vector<ProbeAnswer> probes_;
};

} // namespace headless
