// A new arena after death, played through the simulator: it is the arena a fresh start of its count
// makes, R does nothing while the player lives, and a script without the count still plays one game.
#include <regex>
#include <string>

#include "dying_game.h"
#include "sim_run.h"

namespace {

using namespace simtest;
using testsupport::ReadFile;
using testsupport::WithoutFigures;

// The state without what counts the whole run (timer periods, new arenas) and the hash over them.
std::string WithoutRunCounters(const std::string& json) {
    static const std::regex counters("\"ticks\": [0-9]+, \"restarts\": [0-9]+, |, \"hash\": \"[0-9a-f]+\"");
    return std::regex_replace(WithoutFigures(json), counters, "");
}

std::string Field(const std::string& json, const std::string& name) {
    std::smatch match;
    const std::regex field("\"" + name + "\": ([^,]+),");
    return std::regex_search(json, match, field) ? match[1].str() : "";
}

struct GameEnd {
    std::string state, dump;
};

GameEnd RunScript(const std::string& script, int ticks) {
    const std::string dump = OwnTempPath("new-arena-dump.json");
    const Result result = RunSim("--script " + script + " --ticks " + std::to_string(ticks) + " --dump " + dump);
    EXPECT_EQ(result.status, 0) << result.err;
    return {result.out, ReadFile(dump)};
}

// Every list, counter, timer and the generator as a fresh start leaves them, one tick, a few and many
// ticks into the new arena: the dump holds every monster, pickup, missile and effect in list order.
TEST(NewArena, IsTheArenaOfAFreshStartOfItsCount) {
    const std::string dying = WriteScript("dying.txt", kDyingGame);
    const std::string fresh = WriteScript("fresh.txt", kFreshGame);
    for (int ticks : {1, 3, 80}) {
        SCOPED_TRACE(ticks);
        const GameEnd restarted = RunScript(dying, kNewArenaPeriod + ticks);
        const GameEnd started = RunScript(fresh, ticks);
        EXPECT_EQ(Field(restarted.state, "start"), "9");
        EXPECT_EQ(Field(restarted.state, "restarts"), "1");
        EXPECT_EQ(Field(restarted.state, "tickCount"), std::to_string(ticks));
        EXPECT_EQ(WithoutRunCounters(restarted.state), WithoutRunCounters(started.state));
        EXPECT_TRUE(restarted.dump == started.dump) << "the lists differ: monsters, pickups, missiles or effects";
    }
}

// The comparison above has something to catch: the arena that died differs from a fresh one in its
// missiles, effects, weapons, energy, tick count and generator.
TEST(NewArena, TheDyingArenaLeavesMuchToReset) {
    const GameEnd dead = RunScript(WriteScript("dying.txt", kDyingGame), kNewArenaPeriod - 1);
    const GameEnd fresh = RunScript(WriteScript("fresh.txt", kFreshGame), 0);
    EXPECT_EQ(Field(dead.state, "restarts"), "0");
    for (const char* name : {"rand_state", "tickCount", "energy", "grenades", "meshEffects", "current", "airTicks",
                             "nearCount", "monsterQuota"}) {
        EXPECT_NE(Field(dead.state, name), Field(fresh.state, name)) << name;
    }
    EXPECT_NE(dead.state.find("\"cooldown\": [1, 1, 0, 8]"), std::string::npos) << dead.state;
    EXPECT_TRUE(dead.dump != fresh.dump);
}

// R down and up while alive, even with a count waiting, changes nothing at all: the same state and hash.
TEST(NewArena, RWhileAliveDoesNothing) {
    const std::string plain = "start 4\nplace 200 60 200 0 0\n@3 key W down\n@30 health 1\n";
    const std::string withR = plain + "@31 key R down\narena 9\n@32 key R up\n@60\n";
    const Result without = RunSim("--script " + WriteScript("alive.txt", plain + "@60\n"));
    const Result with = RunSim("--script " + WriteScript("alive-r.txt", withR));
    ASSERT_EQ(without.status, 0) << without.err;
    ASSERT_EQ(with.status, 0) << with.err;
    EXPECT_EQ(WithoutFigures(with.out), WithoutFigures(without.out));
    EXPECT_EQ(Field(with.out, "restarts"), "0");
}

// Without an arena line each new arena takes the count after the current one (65535 wraps to 0), and the
// same script plays the same game every time; a line gives its count to the next new arena only.
TEST(NewArena, WithoutACountTheNextArenaIsTheCountAfter) {
    struct Case {
        const char* name;
        std::string script;
        const char* start;
        const char* restarts;
    } cases[] = {
        {"next", "start 5\n@3 health 0\n@4 key R down\n@5 key R up\n@9\n", "6", "1"},
        {"twice", "start 5\n@3 health 0\n@4 key R down\n@5 key R up\n@6 health -3\n@7 key R down\n@9\n", "7", "2"},
        {"wraps", "start 65535\n@3 health 0\n@4 key R down\n@9\n", "0", "1"},
        {"line once", "start 5\n@3 health 0\narena 40\n@4 key R down\n@5 key R up\n@6 health 0\n@7 key R down\n@9\n",
         "41", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string script = WriteScript("count.txt", c.script);
        const Result first = RunSim("--script " + script);
        const Result second = RunSim("--script " + script);
        ASSERT_EQ(first.status, 0) << first.err;
        EXPECT_EQ(Field(first.out, "start"), c.start);
        EXPECT_EQ(Field(first.out, "restarts"), c.restarts);
        EXPECT_EQ(WithoutFigures(first.out), WithoutFigures(second.out));
    }
}

} // namespace
