// Comparing the replayed game's state hash with the one the recording holds.
#include "record/check_points.h"

#include "record/game_state.h"
#include "record/state_writer.h"

namespace game {

namespace {

long RecordedTick(const ScriptLine& line) { return static_cast<long>(line.values[0]); }

} // namespace

RecordingChecks::RecordingChecks(const Script& script) : script_(script) {
    // The stored pointers aim at the script's own lines, so that list must stay unchanged while
    // the checks are in use.
    for (const ScriptLine& line : script.lines) {
        if (line.command == ScriptCommand::Check) checks_.push_back(&line);
    }
}

bool RecordingChecks::Compare(const ScriptLine& line, const World& world) {
    const long periods = world.periods;
    const std::uint64_t state = GameStateHash(world);
    // The tick must match as well as the hash, so a point compared late counts as a difference.
    if (state == RecordedStateHash(line) && RecordedTick(line) == periods) return true;
    differs_ = true;
    difference_ = {line.line, RecordedTick(line), state, RecordedStateHash(line)};
    return false;
}

bool RecordingChecks::CompareAt(const World& world) {
    // Takes several points of one tick in a single call. A point at 100 first met at period 101 is
    // still taken, and then fails on its tick.
    while (!differs_ && next_ < checks_.size() && RecordedTick(*checks_[next_]) <= world.periods) {
        if (Compare(*checks_[next_++], world)) ++passed_;
    }
    return !differs_;
}

// Expects CompareAt to have run for the last period. With a point at 500 left over and the replay
// stopped at 480, Compare fails on the tick and records that point as the difference.
bool RecordingChecks::CompareEnd(const World& world) {
    // A check point beyond the end of the replay: the game quit before the recorded one did.
    if (!differs_ && next_ < checks_.size()) Compare(*checks_[next_], world);
    if (differs_ || script_.endLine == 0) return !differs_;
    for (const ScriptLine& line : script_.lines) {
        // Stores the result before returning it; on a mismatch Compare has also set differs_.
        if (line.line == script_.endLine) return endMatched_ = Compare(line, world);
    }
    return true;
}

std::string DifferenceMessage(const std::string& file, const Difference& difference) {
    return file + ":" + std::to_string(difference.line) + ": the game differs from the recording at tick " +
           std::to_string(difference.tick) + " (state " + HashToText(difference.state) + ", recorded " +
           HashToText(difference.recorded) + ")";
}

// With no end line to point at, the message names the script's last line instead.
std::string EndsEarlyMessage(const std::string& file, const Script& script) {
    return file + ":" + std::to_string(script.lastLine) + ": the recording ends at tick " +
           std::to_string(script.endTick) + " without its end line: the game did not quit normally or the file was cut short";
}

} // namespace game
