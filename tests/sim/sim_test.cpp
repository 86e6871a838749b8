// The simulator run as a program: same input, same game; faults exit 2 and say where.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "sim_run.h"
#include "support/programs.h"
#include "support/text_files.h"

namespace {

using namespace simtest;
using testsupport::ReadFile;
using testsupport::WithoutFigures;

// Two separate processes get identical arguments, so agreement cannot come from state left in
// memory by an earlier run.
TEST(Simulator, SameStartAndScriptGiveTheSameGame) {
    const Result first = RunSim("--script " + kWalk);
    const Result second = RunSim("--script " + kWalk);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    // The document carries a "figures" object with timings such as startupMs, which two runs
    // cannot be expected to share, so both sides go through WithoutFigures before they are
    // compared.
    EXPECT_EQ(WithoutFigures(first.out), WithoutFigures(second.out));
    EXPECT_NE(first.out.find("\"ticks\": 300"), std::string::npos) << first.out;
    // The comma in the pattern ends the number: without it a start count of 10 or 12 would match
    // too.
    EXPECT_NE(first.out.find("\"start\": 1,"), std::string::npos) << "the script's start count is used";

    // The option is given together with a script that has a start count of its own, so this also
    // shows that the command line is not overruled by the script.
    const Result other = RunSim("--start 2 --script " + kWalk);
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_NE(WithoutFigures(other.out), WithoutFigures(first.out)) << "another start count is another arena";
}

TEST(Simulator, InputMovesThePlayerThroughTheTick) {
    // The closing @150 carries no command. It takes the resting game to the tick where --ticks 150
    // cuts the walk short, so the two runs are compared at equal length.
    const std::string still = WriteScript("still.txt", "place 200 60 200 0 0\n@150\n");
    const Result rest = RunSim("--script " + still);
    const Result walked = RunSim("--script " + kWalk + " --ticks 150");
    ASSERT_EQ(rest.status, 0) << rest.err;
    ASSERT_EQ(walked.status, 0) << walked.err;
    // Cuts from the key up to the next comma, giving key and number as text. If the key is
    // missing, find returns npos and substr throws, which fails the test instead of comparing
    // rubbish.
    const auto yaw = [](const std::string& json) {
        const size_t at = json.find("\"yaw\": ");
        return json.substr(at, json.find(',', at) - at);
    };
    EXPECT_EQ(yaw(rest.out), "\"yaw\": 0");
    // 150 * 0.003 = 0.45, written with 17 significant digits. That many digits tell any two
    // doubles apart, so comparing the text compares the exact value.
    EXPECT_EQ(yaw(walked.out), "\"yaw\": 0.45000000000000001") << "150 pixels right at 0.003 per pixel";
    EXPECT_NE(WithoutFigures(rest.out), WithoutFigures(walked.out));
}

// A recording of a game played with --sensitivity starts with the scale, and the replay turns by it.
TEST(Simulator, SensitivityLineScalesTheMouseLook) {
    // Each call overwrites the same turn.txt, which works because the run has ended before the
    // next call writes. The check inside is an EXPECT, since gtest's ASSERT macros cannot be used
    // in a function that returns a value.
    const auto yawAfter = [](const std::string& scale) {
        // The scale text must bring its own line end, and an empty one leaves the script without a
        // sensitivity line. It has to stand before the mouse line of tick 2 to affect that turn.
        const std::string script = WriteScript("turn.txt", "place 200 60 200 0 0\n" + scale + "@2 mouse 100 0\n@4\n");
        const Result result = RunSim("--script " + script);
        EXPECT_EQ(result.status, 0) << result.err;
        const size_t at = result.out.find("\"yaw\": ");
        return result.out.substr(at, result.out.find(',', at) - at);
    };
    EXPECT_EQ(yawAfter(""), "\"yaw\": 0.29999999999999999") << "100 pixels at the default 0.003";
    EXPECT_EQ(yawAfter("sensitivity 0.001\n"), "\"yaw\": 0.10000000000000001");
    // Here the scale changes during the game, one tick before the mouse moves: 100 * 0.005 = 0.5,
    // which a double holds exactly and so prints short.
    EXPECT_EQ(yawAfter("@1 sensitivity 0.005\n"), "\"yaw\": 0.5");
}

TEST(Simulator, DumpAnswersTheProbes) {
    const std::string dump = testing::TempDir() + "dump.json";
    const Result result = RunSim("--script " + kWalk + " --dump " + dump);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string json = ReadFile(dump);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test. It
    // fixes the order of the probes and that the first point keeps the x of its probe, 200.
    EXPECT_EQ(json.rfind("{\"probes\": [{\"x\": 200, \"z\": 200, \"point\": [200, ", 0), 0u) << json;
    EXPECT_NE(json.find("{\"x\": 100, \"z\": 300, "), std::string::npos) << json;
}

TEST(Simulator, StdoutIsOneJsonDocument) {
    const Result result = RunSim("--ticks 3");
    ASSERT_EQ(result.status, 0) << result.err;
    // Stops the test on empty output: front() has no character to return then, and size() - 2
    // below would wrap round to a huge position.
    ASSERT_FALSE(result.out.empty());
    EXPECT_EQ(result.out.front(), '{');
    EXPECT_EQ(result.out.substr(result.out.size() - 2), "}\n");
    // The first line end found must be the last character, so any extra line before or after the
    // document fails here.
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << "one line, nothing else";
    for (const char* field : {"\"rand_state\": ", "\"player\": {\"position\": [", "\"hash\": \"", "\"scenes\": ",
                              "\"figures\": {\"startupMs\": {"}) {
        EXPECT_NE(result.out.find(field), std::string::npos) << field;
    }
}

TEST(Simulator, TraceHasALinePerTickWithEveryStep) {
    const std::string trace = testing::TempDir() + "trace.csv";
    // The walk script alone runs 300 ticks; --ticks cuts it to the 40 that are counted at the end.
    const Result result = RunSim("--script " + kWalk + " --ticks 40 --trace " + trace);
    ASSERT_EQ(result.status, 0) << result.err;
    std::ifstream in(trace);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "tick,frame,swap,flight,mouseLook,keyboard,monsters,contact,pickups,physics,weapons,timers,spawn,"
                    "finish,total");
    int ticks = 0;
    while (std::getline(in, line)) {
        // Ticks are numbered from 0 without gaps. The comma keeps tick 1 from being satisfied by a
        // line of tick 10.
        EXPECT_EQ(line.rfind(std::to_string(ticks) + ",", 0), 0u) << line;
        // The total is the sum of the steps and the wait for the picture (none headless).
        std::istringstream fields(line);
        std::string field;
        double sum = 0, value = 0;
        int column = 0;
        while (std::getline(fields, field, ',')) {
            value = std::stod(field);
            // Column 0 is the tick number and column 14 the total, so the 13 columns from frame to
            // finish are added up.
            if (column > 0 && column < 14) sum += value;
            ++column;
        }
        EXPECT_EQ(column, 15) << line;
        // After the loop, value still holds the last field read, which is the total. The margin of
        // 0.01 leaves room for rounding in the printed decimals.
        EXPECT_NEAR(value, sum, 0.01) << line;
        ++ticks;
    }
    EXPECT_EQ(ticks, 40);
    // A trace file that cannot be opened ends with status 1, apart from the status 2 that faulty
    // arguments and scripts give.
    EXPECT_EQ(RunSim("--ticks 2 --trace /nonexistent/trace.csv").status, 1);
}

TEST(Simulator, FaultsExitWithStatusTwoAndSayWhere) {
    const std::string unknown = WriteScript("unknown.txt", "# fine\nfly up\n");
    const std::string backwards = WriteScript("backwards.txt", "@10 key W down\n@9 key W up\n");
    const std::string badNumber = WriteScript("badnumber.txt", "place 1 2 three 0 0\n");
    struct Case {
        std::string arguments;
        std::string error;
    } cases[] = {
        {"--script " + unknown, unknown + ":2: unknown command 'fly'"},
        {"--script " + backwards, backwards + ":2: tick 9 comes after tick 10"},
        {"--script " + badNumber, badNumber + ":1: bad number 'three'"},
        {"--script /nonexistent/walk.txt", "/nonexistent/walk.txt:0: cannot read the file"},
        {"--ticks -5", "sim: --ticks wants a whole number"},
        {"--start +3", "sim: --start wants a whole number from 0 to 65535, not '+3'"},
        {"--ticks 2147483647", "sim: --ticks wants a whole number from 0 to 2147483646, not '2147483647'"},
        {"--start", "sim: --start needs a value"},
        {"--start " + std::string(45, '9'),
         "sim: --start wants a whole number from 0 to 65535, not '" + std::string(40, '9') + "...'"},
        {"--fast", "sim: unknown option '--fast'"},
        {"--ticks 5 --frame 2 picture.ppm", "sim: --frame needs --render"},
        {"--render --ticks 5 --frame 5 picture.ppm", "sim: --frame 5 lies beyond the run of 5 ticks"},
        {"--render --frame 2", "sim: --frame needs a tick and a file"},
        {"--ticks 5 --size 1920x1080", "sim: --size, --render-scale, --fov and --frames-per-tick need --render"},
        {"--ticks 5 --render-scale 0.5", "sim: --size, --render-scale, --fov and --frames-per-tick need --render"},
        {"--ticks 5 --fov 90", "sim: --size, --render-scale, --fov and --frames-per-tick need --render"},
        {"--ticks 5 --frames-per-tick 2", "sim: --size, --render-scale, --fov and --frames-per-tick need --render"},
        {"--render --size 63x1024", "sim: --size wants WIDTHxHEIGHT, each from 64 to 8192, not '63x1024'"},
        {"--render --size 1920x8193", "sim: --size wants WIDTHxHEIGHT, each from 64 to 8192, not '1920x8193'"},
        {"--render --size 1920", "sim: --size wants WIDTHxHEIGHT, each from 64 to 8192, not '1920'"},
        {"--render --size 1920x1080x2", "sim: --size wants WIDTHxHEIGHT"},
        {"--render --render-scale 0.2", "sim: --render-scale wants a number from 0.25 to 1, not '0.2'"},
        {"--render --render-scale 1.01", "sim: --render-scale wants a number from 0.25 to 1, not '1.01'"},
        {"--render --render-scale", "sim: --render-scale needs a value"},
        {"--render --fov 29.5", "sim: --fov wants degrees from 30 to 100, not '29.5'"},
        {"--render --fov 101", "sim: --fov wants degrees from 30 to 100, not '101'"},
        {"--render --fov wide", "sim: --fov wants degrees from 30 to 100, not 'wide'"},
        {"--render --fov", "sim: --fov needs a value"},
    };
    // The checks are EXPECTs that print the arguments, so one failing case is named and the rest
    // still run.
    for (const Case& c : cases) {
        const Result result = RunSim(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_EQ(result.err.rfind(c.error, 0), 0u) << c.arguments << " said: " << result.err;
        // A fault must leave stdout empty, so whoever reads the JSON never gets part of a
        // document.
        EXPECT_TRUE(result.out.empty()) << c.arguments;
    }
}

// The demos shipped in the data folder still play as they were recorded: every check point and the end.
TEST(Simulator, ShippedDemosStillMatchTheirRecordings) {
    // These paths are relative and resolve only while the tests run with the data folder as their
    // working directory.
    for (const char* demo : {"demos/walk.txt", "demos/fight.txt"}) {
        const Result run = RunSim(std::string("--script ") + demo);
        // The test holds no expected positions itself: it relies on the exit status and the error
        // output to tell of a missed check point.
        EXPECT_EQ(run.status, 0) << demo << ": " << run.err << "(scripts/demos.sh records them again)";
        EXPECT_EQ(run.err, "") << demo;
        EXPECT_NE(run.out.find("\"math\": \"own\""), std::string::npos) << demo << " plays with the game's own math";
        EXPECT_NE(run.out.find("\"rules\": 2,"), std::string::npos) << demo << " plays by the rules of version 2";
    }
}

// The demos of release 1.0.0 have no version line: they play with the C library's math, as they were
// recorded, and reach every check point and their end.
TEST(Simulator, DemosOfTheFirstReleaseStillPlayAsRecorded) {
    for (const char* demo : {"walk.txt", "fight.txt"}) {
        // The file names are those of the shipped demos, but the folder differs, so newer
        // recordings in the data folder do not replace these.
        const std::string path = std::string(OLD_RECORDINGS_DIR) + "/" + demo;
        const Result run = RunSim("--script " + path);
        EXPECT_EQ(run.status, 0) << demo << ": " << run.err;
        EXPECT_EQ(run.err, "") << demo;
        EXPECT_NE(run.out.find("\"math\": \"c library\""), std::string::npos) << demo;
        EXPECT_NE(run.out.find("\"rules\": 1,"), std::string::npos) << demo;
    }
}

// Recorded again through the simulator, a recording comes out line for line as it went in: its own version
// line (none for version 1), whatever the newest rules are.
TEST(Simulator, RecordingARecordingAgainKeepsItsRules) {
    // A game of the newest rules, with clicks between two ticks, as the simulator records it.
    const std::string newest = testsupport::OwnTempPath("newest-rules.txt");
    // Each release without an @ of its own belongs to the tick named before it, so press and
    // release fall between the same two ticks. A recording that kept only the state at each tick
    // would lose such clicks.
    const Result made = RunSim("--script " +
                               WriteScript("clicks.txt", "start 5\nversion 3\n@3 key 3 down\nkey 3 up\n"
                                                         "@70 lbutton down\nlbutton up\n@90 lbutton down\n"
                                                         "lbutton up\n@300\n") +
                               " --record " + newest);
    ASSERT_EQ(made.status, 0) << made.err;
    // The position found must equal the length of the heading line, so the start count follows it
    // directly, then the version, then the first input, with nothing in between.
    ASSERT_EQ(testsupport::ReadFile(newest).find("start 5\nversion 3\n@3 key 3 down\n"),
              std::string("# A recorded game: watch it with the game's --replay, or replay it with the simulator's "
                          "--script.\n").size());
    // One recording for each set of rules: no version line for 1, the shipped demo for 2 and the
    // game just made for 3. The elements are spelled as std::string because a braced list needs
    // one common type.
    for (const std::string& recording :
         {std::string(OLD_RECORDINGS_DIR) + "/walk.txt", std::string("demos/walk.txt"), newest}) {
        const std::string again = testsupport::OwnTempPath("recorded-again.txt");
        const Result run = RunSim("--script " + recording + " --record " + again);
        ASSERT_EQ(run.status, 0) << recording << ": " << run.err;
        // The whole text is compared, heading included, so a reordered, dropped or reformatted
        // line fails.
        EXPECT_EQ(testsupport::ReadFile(again), testsupport::ReadFile(recording)) << recording;
        // The name is used again for the next recording, which should start without the file of
        // this one.
        std::remove(again.c_str());
    }
}

} // namespace
