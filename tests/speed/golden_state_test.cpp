// The state hash at the end of each scenario, for two arenas: what any change made only for speed must keep.
//
// These hashes are the game as it plays: the same start count and input must reach exactly the same state,
// however the queries, the monster passes or the drawing are made faster. When the game is changed on
// purpose so that it plays differently (a rule, a number, the order of the random draws), these values are
// recorded again in a commit of their own that says what now plays differently and why. A change meant
// only to make the game faster never touches them.
//
// The longer scenarios run shortened (--ticks) to keep the test quick; they still walk, fire every weapon,
// fill the arena to the cap and bring the crowds near.
//
// The scenarios play with the game's own sine, cosine and exponential (their "version 2" line), which gave
// every one of them new values once. The values from before stay, for the same scripts played without the
// line, with the C library's math: the recordings made before the line still replay as they were recorded.
#include <cstdio>
#include <string>

#include "sim/sim_run.h"
#include "support/programs.h"
#include "support/text_files.h"

namespace {

using namespace simtest;

struct Golden {
    const char* scenario;
    long ticks;
    unsigned start;
    const char* hash;        // as the scenario is, with the game's own math
    const char* libraryHash; // the same script without its version line
};

const Golden kGolden[] = {
    {"idle", 3000, 1, "acbc9f22e5775575", "b290f05c9ba5043a"},
    {"idle", 3000, 2, "826e82b75f69923e", "4a3db31916ea07f9"},
    {"patrol", 1200, 1, "c8d28f71f07fd9d2", "f5990042328dd6dd"},
    {"patrol", 1200, 2, "d1c026c21448aaad", "988d469a389ae84d"},
    {"swarm", 1500, 1, "94538648efc7b28e", "944db08fd081dda7"},
    {"swarm", 1500, 2, "c23b4e2c4692cd01", "cf7ed930e17994da"},
    {"cap", 700, 1, "5055fdecdd79d100", "f37d1ef5baa7cd9d"},
    {"cap", 700, 2, "664597e148a91156", "fa97381b9ad317e6"},
};

std::string HashOf(const std::string& json) {
    const std::string key = "\"hash\": \"";
    const size_t at = json.find(key);
    if (at == std::string::npos) return "";
    const size_t begin = at + key.size();
    return json.substr(begin, json.find('"', begin) - begin);
}

// The scenario's text without its version line, as a script of its own.
std::string WithoutVersionLine(const std::string& scenario) {
    std::string text = testsupport::ReadFile(scenario);
    const std::string line = "\nversion 2\n";
    const size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << scenario << " has no version line";
    if (at != std::string::npos) text.erase(at + 1, line.size() - 1);
    const std::string path = testsupport::OwnTempPath("golden-library.txt");
    EXPECT_TRUE(testsupport::WriteTextFile(path, text)) << path;
    return path;
}

std::string HashOfRun(const Golden& g, const std::string& script) {
    const Result result =
        RunSim("--start " + std::to_string(g.start) + " --ticks " + std::to_string(g.ticks) + " --script " + script);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\"tickCount\": " + std::to_string(g.ticks) + ","), std::string::npos)
        << "every tick ran";
    return HashOf(result.out);
}

class GoldenState : public testing::TestWithParam<Golden> {};

TEST_P(GoldenState, ScenarioEndsInTheRecordedState) {
    const Golden& g = GetParam();
    const std::string script = std::string(SCENARIO_DIR) + "/" + g.scenario + ".txt";
    EXPECT_EQ(HashOfRun(g, script), g.hash) << g.scenario << " from start count " << g.start;
}

TEST_P(GoldenState, WithoutItsVersionLineItEndsAsBeforeTheGameHadItsOwnMath) {
    const Golden& g = GetParam();
    const std::string script = WithoutVersionLine(std::string(SCENARIO_DIR) + "/" + g.scenario + ".txt");
    EXPECT_EQ(HashOfRun(g, script), g.libraryHash) << g.scenario << " from start count " << g.start;
    std::remove(script.c_str());
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GoldenState, testing::ValuesIn(kGolden),
                         [](const testing::TestParamInfo<Golden>& info) {
                             return std::string(info.param.scenario) + "_start" + std::to_string(info.param.start);
                         });

} // namespace
