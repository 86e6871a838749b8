// The start-up waves over the real arena through the simulator: the ten waves, the alarm, a beam into a monster.
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/sim_run.h"

namespace {

using namespace simtest;
using testsupport::ReadFile;

struct MonsterRecord {
    double pos[3];
    int health;
    int near;
};

// The number after `key` in text from `from` on.
double NumberAfter(const std::string& text, const std::string& key, size_t from) {
    return std::strtod(text.c_str() + text.find(key, from) + key.size(), nullptr);
}

// The monster records of a state dump, in list order.
std::vector<MonsterRecord> MonstersOf(const std::string& dump) {
    std::vector<MonsterRecord> out;
    const std::string record = "{\"pos\": [";
    const size_t begin = dump.find("\"monsters\": [");
    const size_t end = dump.find("}]", begin);
    for (size_t at = dump.find(record, begin); at < end; at = dump.find(record, at + 1)) {
        MonsterRecord m;
        const char* p = dump.c_str() + at + record.size();
        for (double& v : m.pos) {
            char* next = nullptr;
            v = std::strtod(p, &next);
            p = next + 1; // past the comma or the closing bracket
        }
        m.health = static_cast<int>(NumberAfter(dump, "\"health\": ", at));
        m.near = static_cast<int>(NumberAfter(dump, "\"near\": ", at));
        out.push_back(m);
    }
    return out;
}

TEST(StartUpWaves, TenWavesFillTheArena) {
    const Result result = RunSim("--start 1 --ticks 0");
    ASSERT_EQ(result.status, 0) << result.err;
    const char* const expected[] = {
        "\"wave\": 10, \"spawnCredits\": 0, \"alarm\": 0, \"swarmPressure\": 0, \"nearCount\": 0",
        // 554 monsters: walkers 125 plain and 255 bolt, rocket and grenade shooters; fliers 131 and 43.
        ("\"monsters\": {\"walkers\": {\"plain\": 125, \"shooters\": 255, \"armoured\": 0}, "
         "\"fliers\": {\"plain\": 131, \"shooters\": 43, \"armoured\": 0}}"),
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
    EXPECT_EQ(ReadFile(dump).find("\"chasing\": 0"), std::string::npos) << "every monster chases";
}

// With the button held from the start the beam fires on tick 20. Just before it, the player is put five
// units in front of a resting monster, looking at it, and the alarm goes up: that monster takes the beam.
TEST(StartUpWaves, TheBeamHurtsAMonsterInFrontOfThePlayer) {
    const std::string dump = testing::TempDir() + "beam-dump.json";
    const std::string before = WriteScript("beam-before.txt", "start 1\nlbutton down\n");
    Result r = RunSim("--script " + before + " --ticks 20 --dump " + dump);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<MonsterRecord> resting = MonstersOf(ReadFile(dump));
    ASSERT_EQ(resting.size(), 554u);
    // A monster that is not near does not move in the update step of tick 20.
    size_t target = 0;
    while (target < resting.size() && (resting[target].near || resting[target].pos[0] < 10)) ++target;
    ASSERT_LT(target, resting.size());
    const MonsterRecord& m = resting[target];
    EXPECT_EQ(m.health, 100);

    const std::string place = "place " + std::to_string(m.pos[0] - 5) + " " + std::to_string(m.pos[1]) + " " +
                              std::to_string(m.pos[2]) + " 0 0\n";
    const std::string script =
        WriteScript("beam.txt", "start 1\nlbutton down\n@20 " + place + "alarm\n");
    r = RunSim("--script " + script + " --ticks 21 --dump " + dump);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("\"alarm\": 0,"), std::string::npos);
    EXPECT_NE(r.out.find("\"ammo\": [19, "), std::string::npos) << "one beam fired";
    const std::string text = ReadFile(dump);
    const std::vector<MonsterRecord> after = MonstersOf(text);
    ASSERT_EQ(after.size(), resting.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].health, i == target ? 65 : resting[i].health) << i;
    EXPECT_NE(text.find("\"age\": 0, \"mesh\": 12, \"trail\": 12"), std::string::npos) << "the hit's sparks";
}

} // namespace
