// The simulator built on the core alone plays every scenario and demo to the state and lists the full
// simulator reaches, and refuses what only drawing can do.
#include <gtest/gtest.h>

#include <string>

#include "support/programs.h"
#include "support/text_files.h"

namespace {

using testsupport::ProgramResult;
using testsupport::RunProgram;

// Each scenario is run through two simulator programs as separate processes, and their printed
// state and dumped lists must match exactly. Play does one run and gathers both texts, and the
// parameterized test compares the pair. A last test checks that the core program turns down the
// options it cannot serve.
struct Played {
    std::string state; // without the figures, which differ from run to run
    std::string dump;
};

// A bad exit status is recorded without stopping, so the caller still gets whatever the run left
// behind.
Played Play(const char* simulator, const std::string& script, const std::string& dumpName) {
    const std::string dump = testsupport::OwnTempPath(dumpName);
    const ProgramResult result = RunProgram(simulator, "--script " + script + " --dump " + dump);
    EXPECT_EQ(result.status, 0) << simulator << " " << script << ": " << result.err;
    return {testsupport::WithoutFigures(result.out), testsupport::ReadFile(dump)};
}

class CoreSimulator : public testing::TestWithParam<std::string> {};

TEST_P(CoreSimulator, ReachesTheFullSimulatorsStateAndLists) {
    const Played full = Play(SIM_PATH, GetParam(), "full-dump.json");
    // The dump has its own name so that a core run that writes none cannot pass by reading the
    // full simulator's file.
    const Played core = Play(SIM_CORE_PATH, GetParam(), "core-dump.json");
    // Guards the comparison below: two runs that both printed nothing would otherwise count as
    // equal.
    ASSERT_NE(full.state.find("\"hash\": "), std::string::npos) << full.state.substr(0, 200);
    // Compared inside EXPECT_TRUE so that a failure prints 300 characters of each state instead of
    // both in full.
    EXPECT_TRUE(core.state == full.state) << core.state.substr(0, 300) << "\n" << full.state.substr(0, 300);
    EXPECT_TRUE(core.dump == full.dump) << "the dumps differ";
}

INSTANTIATE_TEST_SUITE_P(
    ScenariosAndDemos, CoreSimulator,
    testing::Values(std::string(SCENARIO_DIR) + "/walk.txt", std::string(SCENARIO_DIR) + "/patrol.txt",
                    std::string(SCENARIO_DIR) + "/cap.txt", std::string(SCENARIO_DIR) + "/fire_all.txt",
                    std::string(SCENARIO_DIR) + "/swarm.txt", std::string(SCENARIO_DIR) + "/views.txt",
                    std::string(SCENARIO_DIR) + "/screenshot.txt", std::string(SCENARIO_DIR) + "/idle.txt",
                    std::string(DEMO_DIR) + "/fight.txt", std::string(DEMO_DIR) + "/walk.txt"));

TEST(CoreSimulatorOptions, DrawingAndTimingAreRefusedWithStatusTwo) {
    for (const char* option : {"--render", "--trace trace.csv"}) {
        const ProgramResult result = RunProgram(SIM_CORE_PATH, option);
        // The message is checked as well as the status, so that some other failure does not pass
        // for this refusal.
        EXPECT_EQ(result.status, 2) << option;
        EXPECT_NE(result.err.find("needs the full build"), std::string::npos) << result.err;
    }
}

} // namespace
