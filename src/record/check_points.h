// A recording's check points and end line, compared with the replayed game as it reaches each of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "record/script.h"
#include "world/world.h"

namespace game {

// Where the replay left the recording: the line, its tick, the replay's hash and the recorded one.
struct Difference {
    int line = 0;
    long tick = 0;
    std::uint64_t state = 0, recorded = 0;
};

class RecordingChecks {
public:
    // The script must outlive the checks.
    explicit RecordingChecks(const Script& script);

    // Once the world's timer periods have passed: compares every check point of that tick with its state.
    // False at the first difference, which then stays.
    bool CompareAt(const World& world);
    // After a run that reached the script's end: the end line, and the check points a game that quit
    // early never reached. False at a difference.
    bool CompareEnd(const World& world);
    // A recording with check points but no end line: the game did not quit normally, or the file was cut.
    bool EndsEarly() const { return !checks_.empty() && script_.endLine == 0; }
    bool differs() const { return differs_; }
    // The check points the replay has reached and matched, not counting the end line.
    int passed() const { return passed_; }
    // True once the end line has been compared and matched.
    bool endMatched() const { return endMatched_; }
    // The check points matched, the end line among them: what a replay's verdict counts.
    int matched() const { return passed_ + (endMatched_ ? 1 : 0); }
    const Difference& difference() const { return difference_; }

private:
    bool Compare(const ScriptLine& line, const World& world);

    const Script& script_;
    std::vector<const ScriptLine*> checks_; // in file order, so in tick order
    std::size_t next_ = 0;
    bool differs_ = false;
    int passed_ = 0;
    bool endMatched_ = false;
    Difference difference_;
};

// "FILE:LINE: the game differs from the recording at tick T (state HASH, recorded HASH)".
std::string DifferenceMessage(const std::string& file, const Difference& difference);
// "FILE:LINE: the recording ends at tick T without its end line: ...", for a recording that EndsEarly.
std::string EndsEarlyMessage(const std::string& file, const Script& script);

} // namespace game
