// The soak as a user runs it: a short soak prints one line of figures; a bad option exits 2 with one
// line saying what is wrong, then the usage.
#include <gtest/gtest.h>

#include <string>

#include "support/programs.h"

namespace {

using Result = testsupport::ProgramResult;

Result RunSoak(const std::string& arguments) { return testsupport::RunProgram(SOAK_PATH, arguments); }

TEST(Soak, ShortSoakPrintsOneLineOfFigures) {
    const Result result = RunSoak("--scenario patrol --ticks 60 --start 2 --max-growth-kb 0");
    ASSERT_EQ(result.status, 0) << result.err;
    // Matches only at the start of the output, which also fixes the order of the first two fields.
    EXPECT_EQ(result.out.rfind("{\"scenario\": \"patrol\", \"ticks\": 60, ", 0), 0u) << result.out;
    // Separate from the requested "ticks" above: this one shows that the soak got through all 60.
    EXPECT_NE(result.out.find("\"ticksRun\": 60, "), std::string::npos) << result.out;
    // The only newline is the final character. On empty output both sides would equal npos, so the
    // prefix check above is what rules that case out.
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << "one line";
    EXPECT_TRUE(result.err.empty()) << result.err;
}

// A new arena every 20 ticks: the figures count them, and the state checks hold in each.
TEST(Soak, RestartsScenarioCountsItsNewArenas) {
    const Result result = RunSoak("--scenario restarts --ticks 100 --start 2");
    ASSERT_EQ(result.status, 0) << result.err;
    // 100 ticks at one arena per 20 make 5; the comma after the 5 keeps 50 from matching.
    EXPECT_NE(result.out.find("\"restarts\": {\"count\": 5, \"msMedian\": "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\"health\": 100, "), std::string::npos) << "alive in the last arena: " << result.out;
    EXPECT_TRUE(result.err.empty()) << result.err;
}

TEST(Soak, BadOptionsExitTwoAndSayWhatIsWrong) {
    // Limits are tried just outside the range: 0 where ticks start at 1, and 65536 where start
    // counts end at 65535. "+1" is refused although its value would fit, and a twenty-digit number
    // is refused, not wrapped. Of the 50 letters in the long scenario name 40 are quoted, then
    // "...".
    struct Case {
        std::string arguments;
        std::string error;
    } cases[] = {
        {"--ticks 0", "soak: --ticks wants a whole number from 1 to 2147483646, not '0'"},
        {"--ticks 12x", "soak: --ticks wants a whole number from 1 to 2147483646, not '12x'"},
        {"--ticks 99999999999999999999", "soak: --ticks wants a whole number from 1 to 2147483646, not "
                                         "'99999999999999999999'"},
        {"--start 65536", "soak: --start wants a whole number from 0 to 65535, not '65536'"},
        {"--start -1", "soak: --start wants a whole number from 0 to 65535, not '-1'"},
        {"--start +1", "soak: --start wants a whole number from 0 to 65535, not '+1'"},
        {"--max-growth-kb -5", "soak: --max-growth-kb wants a whole number from 0 to 1073741824, not '-5'"},
        {"--scenario dance", "soak: unknown scenario 'dance'"},
        {"--scenario " + std::string(50, 'x'), "soak: unknown scenario '" + std::string(40, 'x') + "...'"},
        {"--ticks", "soak: --ticks needs a value"},
        {"--fast 1", "soak: unknown option '--fast'"},
    };
    // Must equal the program's usage text to the letter, so a new option or scenario has to be
    // added here too.
    const std::string usage =
        "usage: soak [--scenario swarm|patrol|restarts] [--ticks N] [--start N] [--max-growth-kb N]\n";
    for (const Case& c : cases) {
        const Result result = RunSoak(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        // Compares all of stderr, not just its beginning: one error line, the usage and nothing
        // more.
        EXPECT_EQ(result.err, c.error + "\n" + usage) << c.arguments;
        EXPECT_TRUE(result.out.empty()) << c.arguments;
    }
}

} // namespace
