// The state hash at the end of each scenario, recorded for two arenas before any work on speed.
//
// These hashes are the game as it plays: the same start count and input must reach exactly the same state,
// however the queries, the monster passes or the drawing are made faster. When the game is changed on
// purpose so that it plays differently (a rule, a number, the order of the random draws), these values are
// recorded again in a commit of their own that says what now plays differently and why. A change meant
// only to make the game faster never touches them.
//
// The longer scenarios run shortened (--ticks) to keep the test quick; they still walk, fire every weapon,
// fill the arena to the cap and bring the crowds near.
#include <string>

#include "sim/sim_run.h"

namespace {

using namespace simtest;

struct Golden {
    const char* scenario;
    long ticks;
    unsigned start;
    const char* hash;
};

const Golden kGolden[] = {
    {"idle", 3000, 1, "b290f05c9ba5043a"},   {"idle", 3000, 2, "4a3db31916ea07f9"},   //
    {"patrol", 1200, 1, "f5990042328dd6dd"}, {"patrol", 1200, 2, "988d469a389ae84d"}, //
    {"swarm", 1500, 1, "944db08fd081dda7"},  {"swarm", 1500, 2, "cf7ed930e17994da"},  //
    {"cap", 700, 1, "f37d1ef5baa7cd9d"},     {"cap", 700, 2, "fa97381b9ad317e6"},     //
};

std::string HashOf(const std::string& json) {
    const std::string key = "\"hash\": \"";
    const size_t at = json.find(key);
    if (at == std::string::npos) return "";
    const size_t begin = at + key.size();
    return json.substr(begin, json.find('"', begin) - begin);
}

class GoldenState : public testing::TestWithParam<Golden> {};

TEST_P(GoldenState, ScenarioEndsInTheRecordedState) {
    const Golden& g = GetParam();
    const std::string script = std::string(SCENARIO_DIR) + "/" + g.scenario + ".txt";
    const Result result =
        RunSim("--start " + std::to_string(g.start) + " --ticks " + std::to_string(g.ticks) + " --script " + script);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\"tickCount\": " + std::to_string(g.ticks) + ","), std::string::npos)
        << "every tick ran";
    EXPECT_EQ(HashOf(result.out), g.hash) << g.scenario << " from start count " << g.start;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GoldenState, testing::ValuesIn(kGolden),
                         [](const testing::TestParamInfo<Golden>& info) {
                             return std::string(info.param.scenario) + "_start" + std::to_string(info.param.start);
                         });

} // namespace
