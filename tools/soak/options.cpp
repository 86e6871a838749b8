// Reads the soak's options: every value is checked, and a fault is one line.
#include "options.h"

#include <vector>

#include "record/numbers.h"
#include "command_line/command_line.h"
#include "soak.h"

namespace soak {

// Builds a table of options whose callbacks check a value and store it straight into the caller's
// Options, then hands that table to the shared command-line parser. The numeric options are rows
// of data, while the scenario has its own callback.
const char* const kUsage =
    "usage: soak [--scenario swarm|patrol|restarts] [--ticks N] [--start N] [--max-growth-kb N]\n";

namespace {

// A growth bound beyond any machine's memory: a terabyte.
constexpr long kMaxGrowthKb = 1L << 30;

struct NumberOption {
    const char* name;
    game::WholeRange range;
    // A pointer to member lets one callback fill whichever field the row names.
    long Options::*value;
};

// The growth range starts at 0, so the -1 that turns the memory check off comes only from the
// default in Options.
const NumberOption kNumberOptions[] = {
    {"--ticks", {1, game::kMaxTick}, &Options::ticks},
    {"--start", {0, game::kMaxStartCount}, &Options::start},
    {"--max-growth-kb", {0, kMaxGrowthKb}, &Options::maxGrowthKb},
};

// --scenario: one of the soak's games by name.
game::CommandOption ScenarioOption(Options& options) {
    game::CommandOption option =
        game::ValueOption("--scenario", "swarm, patrol or restarts", [&options](const std::string& value) {
            // Refusing before the assignment keeps the previous scenario.
            if (!KnownScenario(value)) return false;
            options.scenario = value;
            return true;
        });
    option.values[0].refusal = "unknown scenario ";
    return option;
}

game::CommandOption WholeNumberOption(const NumberOption& number, Options& options) {
    const std::string wants = "a whole number from " + std::to_string(number.range.minimum) + " to " +
                              std::to_string(number.range.maximum);
    // The callback holds references, so the row must outlive it: pass an element of
    // kNumberOptions, not a temporary.
    return game::ValueOption(number.name, wants, [&number, &options](const std::string& value) {
        return game::ParseWholeNumber(value, number.range, options.*number.value) == game::NumberFault::None;
    });
}

} // namespace

bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    std::vector<game::CommandOption> table = {ScenarioOption(options)};
    for (const NumberOption& number : kNumberOptions) table.push_back(WholeNumberOption(number, options));
    return game::ParseCommandLine("soak", table, argc, argv, error);
}

} // namespace soak
