// The ten start-up waves over the real arena, as the simulator reports them before the first tick.
#include "sim/sim_run.h"

namespace {

using namespace simtest;

TEST(StartUpWaves, TenWavesFillTheArena) {
    const Result result = RunSim("--start 1 --ticks 0");
    ASSERT_EQ(result.status, 0) << result.err;
    const char* const expected[] = {
        "\"wave\": 10, \"spawnCredits\": 0, \"alarm\": 0, \"swarmPressure\": 0, \"nearCount\": 0",
        // 554 monsters: walkers 125 plain and 255 bolt, rocket and grenade shooters; fliers 131 and 43.
        "\"monsters\": {\"walkers\": {\"plain\": 125, \"shooters\": 255, \"armoured\": 0}, "
        "\"fliers\": {\"plain\": 131, \"shooters\": 43, \"armoured\": 0}}",
        "\"pickups\": [230, 95, 30, 165, 30, 100]",
    };
    for (const char* text : expected) EXPECT_NE(result.out.find(text), std::string::npos) << text;
}

// The alarm line of a script makes every monster chase the player; a player among them is found.
TEST(StartUpWaves, AlarmedMonstersCloseInOnAPlayerAmongThem) {
    const std::string script = WriteScript("alarm.txt", "start 1\nplace 300 60 300 0 0\nalarm\n@400\n");
    const std::string dump = testing::TempDir() + "alarm-dump.json";
    const Result result = RunSim("--script " + script + " --dump " + dump);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.find("\"nearCount\": 0,"), std::string::npos) << "monsters are near the player";
    EXPECT_EQ(result.out.find("\"alarm\": 0,"), std::string::npos) << "sightings keep the alarm up";
    std::ifstream in(dump);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("\"chasing\": 0"), std::string::npos) << "every monster chases";
}

} // namespace
