// A recording's check points and end line, compared with the replayed game as it reaches each of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/script.h"

namespace sim {

// Where the replay left the recording: the line, its tick, the replay's hash and the recorded one.
struct Difference {
    int line = 0;
    long tick = 0;
    std::uint64_t state = 0, recorded = 0;
};

class RecordingChecks {
public:
    // The script must outlive the checks.
    explicit RecordingChecks(const game::Script& script);

    // Once `periods` timer periods have passed: compares every check point of that tick with the state.
    // False at the first difference, which then stays.
    bool CompareAt(long periods);
    // After a run that reached the script's end: the end line, and the check points a game that quit
    // early never reached. False at a difference.
    bool CompareEnd(long periods);
    // A recording with check points but no end line: the game did not quit normally, or the file was cut.
    bool EndsEarly() const { return !checks_.empty() && script_.endLine == 0; }
    bool differs() const { return differs_; }
    const Difference& difference() const { return difference_; }

private:
    bool Compare(const game::ScriptLine& line, long periods);

    const game::Script& script_;
    std::vector<const game::ScriptLine*> checks_; // in file order, so in tick order
    std::size_t next_ = 0;
    bool differs_ = false;
    Difference difference_;
};

// "FILE:LINE: the game differs from the recording at tick T (state HASH, recorded HASH)".
std::string DifferenceMessage(const std::string& file, const Difference& difference);

} // namespace sim
