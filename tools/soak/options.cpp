// Reads the soak's options: every value is checked, and a fault is one line.
#include "options.h"

#include "app/numbers.h"
#include "soak.h"

namespace soak {

const char* const kUsage =
    "usage: soak [--scenario swarm|patrol|restarts] [--ticks N] [--start N] [--max-growth-kb N]\n";

namespace {

// A growth bound beyond any machine's memory: a terabyte.
constexpr long kMaxGrowthKb = 1L << 30;

struct NumberOption {
    const char* name;
    game::WholeRange range;
    long Options::*value;
};

const NumberOption kNumberOptions[] = {
    {"--ticks", {1, game::kMaxTick}, &Options::ticks},
    {"--start", {0, game::kMaxStartCount}, &Options::start},
    {"--max-growth-kb", {0, kMaxGrowthKb}, &Options::maxGrowthKb},
};

// One option and its value; an empty string when both are good, else what is wrong.
std::string ParseOption(const std::string& option, const std::string& value, Options& options) {
    if (option == "--scenario") {
        if (!KnownScenario(value)) return "soak: unknown scenario '" + value + "'";
        options.scenario = value;
        return "";
    }
    for (const NumberOption& number : kNumberOptions) {
        if (option != number.name) continue;
        if (game::ParseWholeNumber(value, number.range, options.*number.value) != game::NumberFault::None) {
            return "soak: " + option + " wants a whole number from " + std::to_string(number.range.minimum) +
                   " to " + std::to_string(number.range.maximum) + ", not '" + value + "'";
        }
        return "";
    }
    return "soak: unknown option '" + option + "'";
}

} // namespace

bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            error = "soak: " + option + " needs a value";
            return false;
        }
        error = ParseOption(option, argv[i + 1], options);
        if (!error.empty()) return false;
    }
    return true;
}

} // namespace soak
