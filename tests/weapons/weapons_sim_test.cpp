// The weapons played through the simulator: firing rhythm while held, a click between two ticks, running
// dry, cooldowns across selection, refusals, bolt lifetimes and a beam into the open.
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/sim_run.h"

namespace {

using namespace simtest;
using testsupport::ReadFile;

// The "weapon" object of a state document, as printed.
std::string WeaponOf(const std::string& json) {
    const size_t at = json.find("\"weapon\": ");
    if (at == std::string::npos) return "";
    const size_t open = json.find('{', at);
    return json.substr(open, json.find('}', open) - open + 1);
}

std::string WeaponText(int current, std::vector<int> ammo, std::vector<int> cooldown, bool held) {
    const auto list = [](const std::vector<int>& v) {
        std::string text = "[";
        for (size_t i = 0; i < v.size(); ++i) text += (i ? ", " : "") + std::to_string(v[i]);
        return text + "]";
    };
    return "{\"current\": " + std::to_string(current) + ", \"ammo\": " + list(ammo) + ", \"cooldown\": " +
           list(cooldown) + ", \"fireHeld\": " + (held ? "true" : "false") + "}";
}

// The weapon state after running the script for `ticks` ticks.
std::string WeaponAfter(const std::string& script, long ticks) {
    const Result r = RunSim("--script " + script + " --ticks " + std::to_string(ticks));
    EXPECT_EQ(r.status, 0) << r.err;
    return WeaponOf(r.out);
}

// The numbers of the first `count`-long array after `key` (from `from` on) in a JSON text.
std::vector<double> NumbersAfter(const std::string& json, const std::string& key, size_t from = 0, int count = 3) {
    std::vector<double> out;
    size_t at = json.find(key, from);
    if (at == std::string::npos) return out;
    at = json.find('[', at + key.size());
    const char* p = json.c_str() + at + 1;
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        out.push_back(std::strtod(p, &end));
        p = end + 1;
    }
    return out;
}

const std::string kOpen = "start 1\nplace 150 90 200 0 0\n";

// The same opening for a recording of a version of the rules.
std::string OpenedBy(int version) {
    return "start 1\nversion " + std::to_string(version) + "\nplace 150 90 200 0 0\n";
}

// Held from the first tick, a weapon fires once its counter reaches its reload interval, then every
// interval + 1 ticks: 21, 4, 61 and 11. A held button fires alike by every version of the rules.
TEST(WeaponsSim, HeldButtonFiresAtEachWeaponsInterval) {
    const long ticks = 130;
    const int start[4] = {20, 50, 5, 35};
    const int interval[4] = {21, 4, 61, 11};
    for (const std::string& open : {kOpen, OpenedBy(2), OpenedBy(3)}) {
        for (int w = 0; w < 4; ++w) {
            SCOPED_TRACE(open + "weapon " + std::to_string(w));
            const std::string key = std::to_string(w + 1);
            const std::string script =
                WriteScript("held.txt", open + "key " + key + " down\nkey " + key + " up\nlbutton down\n");
            const int first = interval[w] - 1; // ticks are counted from 0
            const int shots = (ticks - 1 - first) / interval[w] + 1;
            const int last = first + (shots - 1) * interval[w];
            std::vector<int> ammo(start, start + 4), cool(4, 0);
            ammo[w] -= shots;
            cool[w] = static_cast<int>(ticks - 1 - last);
            EXPECT_EQ(WeaponAfter(script, ticks), WeaponText(w, ammo, cool, true));
        }
    }
}

// The rocket launcher, selected before the first tick, is ready from tick 60 on. A click whose press and
// release come before one tick fires as the button held for that tick by the rules of version 3: a rocket
// at tick 61 when it finds the launcher ready, nothing when the launcher still reloads (the press is spent,
// as a press held for one tick is), and once however often it is clicked before the tick. By versions 1
// and 2 a click between two ticks fires nothing; a press held through one tick fires under every version.
TEST(WeaponsSim, AClickBetweenTwoTicksFiresByTheRulesOfVersionThree) {
    const std::string rocket = "key 3 down\nkey 3 up\n";
    const struct {
        const char* name;
        std::string lines;
        int ammo[3];     // the rockets left after 100 ticks by versions 1, 2 and 3
        int cooldown[3]; // the launcher's counter then
    } cases[] = {
        {"a click on a ready launcher", rocket + "@61 lbutton down\n@61 lbutton up\n", {5, 5, 4}, {60, 60, 38}},
        {"a click while it reloads", rocket + "@30 lbutton down\n@30 lbutton up\n", {5, 5, 5}, {60, 60, 60}},
        {"a one-tick hold while it reloads", rocket + "@30 lbutton down\n@31 lbutton up\n", {5, 5, 5},
         {60, 60, 60}},
        {"a one-tick hold on a ready launcher", rocket + "@61 lbutton down\n@62 lbutton up\n", {4, 4, 4},
         {38, 38, 38}},
        {"three clicks before one tick", rocket + "@61 lbutton down\nlbutton up\nlbutton down\nlbutton up\n"
                                                 "lbutton down\nlbutton up\n", {5, 5, 4}, {60, 60, 38}},
        {"a click with no rocket left", rocket + "ammo 2 0\n@61 lbutton down\n@61 lbutton up\n", {0, 0, 0},
         {60, 60, 60}},
        {"a click of a dead player", rocket + "health 0\n@61 lbutton down\n@61 lbutton up\n", {5, 5, 5},
         {60, 60, 60}},
    };
    for (const auto& c : cases) {
        for (int version = 1; version <= 3; ++version) {
            SCOPED_TRACE(std::string(c.name) + ", version " + std::to_string(version));
            const std::string script = WriteScript("click.txt", OpenedBy(version) + c.lines);
            const Result r = RunSim("--script " + script + " --ticks 100");
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(WeaponOf(r.out),
                      WeaponText(2, {20, 50, c.ammo[version - 1], 35}, {0, 0, c.cooldown[version - 1], 0}, false));
            EXPECT_NE(r.out.find("\"rules\": " + std::to_string(version)), std::string::npos)
                << "the state names the rules it played by";
        }
    }
}

// The game pauses at tick 25 and plays on from tick 35 (P pressed before each); the beam is ready from tick
// 20. A paused period runs no tick and spends a click as a tick would: a click while paused fires nothing
// once the game plays on, and a press held into play fires as by version 2.
TEST(WeaponsSim, AClickWhilePausedFiresNothingLater) {
    const std::string pause = "@25 key P down\nkey P up\n", resume = "key P down\nkey P up\n";
    const struct {
        const char* name;
        std::string lines;
        int beam[2]; // the beam's ammunition after 40 periods by versions 2 and 3
    } cases[] = {
        {"clicked while paused", pause + "@30 lbutton down\nlbutton up\n@35 " + resume, {20, 20}},
        {"clicked with the key that plays on", pause + "@35 " + resume + "lbutton down\nlbutton up\n", {20, 19}},
        {"pressed while paused, let go in play", pause + "@30 lbutton down\n@35 " + resume + "@36 lbutton up\n",
         {19, 19}},
    };
    for (const auto& c : cases) {
        for (int version = 2; version <= 3; ++version) {
            SCOPED_TRACE(std::string(c.name) + ", version " + std::to_string(version));
            const std::string script = WriteScript("paused.txt", OpenedBy(version) + c.lines);
            const Result r = RunSim("--script " + script + " --ticks 40");
            ASSERT_EQ(r.status, 0) << r.err;
            ASSERT_NE(r.out.find("\"tickCount\": 31,"), std::string::npos) << "nine periods passed paused";
            const int beam = c.beam[version - 2];
            EXPECT_EQ(WeaponOf(r.out), WeaponText(0, {beam, 50, 5, 35}, {beam == 20 ? 20 : 4, 0, 0, 0}, false));
        }
    }
}

// The first bolt leaves on tick 3, the fiftieth 196 ticks later; then the gun stays dry while held.
TEST(WeaponsSim, FiftyBoltsAreSpentOneHundredNinetySixTicksAfterTheFirst) {
    const std::string script = WriteScript("bolts.txt", kOpen + "key 2 down\nkey 2 up\nlbutton down\n");
    const struct {
        long ticks;
        int ammo, cooldown;
    } cases[] = {{3, 50, 3}, {4, 49, 0}, {199, 1, 3}, {200, 0, 0}, {260, 0, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(WeaponAfter(script, c.ticks), WeaponText(1, {20, c.ammo, 5, 35}, {0, c.cooldown, 0, 0}, true))
            << c.ticks << " ticks";
    }
}

// A rocket fired on tick 60; the beam is selected for 30 ticks; back on the launcher it still needs its
// full 60 ticks, because a weapon's counter only moves while it is selected.
TEST(WeaponsSim, CooldownsPersistAcrossSelection) {
    const std::string script = WriteScript(
        "persist.txt", kOpen + "key 3 down\nkey 3 up\nlbutton down\n@61 lbutton up\nkey 1 down\nkey 1 up\n"
                               "@91 key 3 down\nkey 3 up\nlbutton down\n");
    // The lines of tick 61 are delivered after the last tick too: the beam is selected, the button up.
    EXPECT_EQ(WeaponAfter(script, 61), WeaponText(0, {20, 50, 4, 35}, {0, 0, 0, 0}, false));
    EXPECT_EQ(WeaponAfter(script, 151), WeaponText(2, {20, 50, 4, 35}, {20, 0, 60, 0}, true));
    EXPECT_EQ(WeaponAfter(script, 152), WeaponText(2, {20, 50, 3, 35}, {20, 0, 0, 0}, true));
}

TEST(WeaponsSim, EmptyWeaponsAndDeadPlayersDoNotFire) {
    const struct {
        const char* name;
        std::string lines;
        std::string weapon;
    } cases[] = {
        {"empty bolt gun", "ammo 1 0\nkey 2 down\nkey 2 up\nlbutton down\n",
         WeaponText(1, {20, 0, 5, 35}, {0, 3, 0, 0}, false)},
        {"dead player", "health 0\nlbutton down\n", WeaponText(0, {20, 50, 5, 35}, {20, 0, 0, 0}, false)},
        {"dies while holding: keeps firing", "lbutton down\n@5 health 0\n",
         WeaponText(0, {19, 50, 5, 35}, {19, 0, 0, 0}, true)},
        {"held onto an empty weapon", "lbutton down\n@5 ammo 1 0\nkey 2 down\nkey 2 up\n",
         WeaponText(1, {20, 0, 5, 35}, {5, 3, 0, 0}, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = RunSim("--ticks 40 --script " + WriteScript("refuse.txt", kOpen + c.lines));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(WeaponOf(r.out), c.weapon);
        if (std::string(c.name).find("keeps") == std::string::npos) {
            EXPECT_NE(r.out.find("\"missiles\": {\"bolts\": 0, \"rockets\": 0, \"grenades\": 0}"), std::string::npos);
            EXPECT_NE(r.out.find("\"shotLines\": 0,"), std::string::npos);
        }
    }
}

// Facing the wall x = 0 from 3 units away: half of 3 rounds to 2, so the bolt reaches the wall on its
// second tick of flight and is spent there, its spark turned back off the wall.
TEST(WeaponsSim, ABoltThreeUnitsFromAWallLivesTwoTicks) {
    const std::string script =
        WriteScript("wallbolt.txt", "start 1\nplace 3 50 200 3.141592653589793 0\nkey 2 down\nkey 2 up\n"
                                    "lbutton down\n@4 lbutton up\n");
    const std::string dump = testing::TempDir() + "wallbolt.json";
    Result r = RunSim("--script " + script + " --ticks 4 --dump " + dump);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string text = ReadFile(dump);
    EXPECT_NE(text.find("\"life\": 2, \"kind\": 0}"), std::string::npos) << text;

    r = RunSim("--script " + script + " --ticks 5 --dump " + dump);
    EXPECT_NE(r.out.find("\"bolts\": 1"), std::string::npos) << "still flying after its first tick";
    r = RunSim("--script " + script + " --ticks 6 --dump " + dump);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"bolts\": 0"), std::string::npos);
    text = ReadFile(dump);
    const std::vector<double> pos = NumbersAfter(text, "\"meshEffects\": [{\"pos\": ");
    ASSERT_EQ(pos.size(), 3u) << text;
    EXPECT_NEAR(pos[0], 0, 1e-9) << "spent at the wall";
    EXPECT_NE(text.find("\"mesh\": 9, \"trail\": 0"), std::string::npos) << text;
    const std::vector<double> dir = NumbersAfter(text, "\"dir\": ", text.find("\"meshEffects\""));
    ASSERT_EQ(dir.size(), 3u);
    EXPECT_NEAR(dir[0], 1, 1e-12);
}

// Nothing within 130 units: the tracer, the flash and the spark all end at the beam's full range.
TEST(WeaponsSim, ABeamIntoTheOpenEndsInAFlashAtItsFullRange) {
    const std::string script = WriteScript("openbeam.txt", kOpen + "lbutton down\n@21 lbutton up\n");
    const std::string dump = testing::TempDir() + "openbeam.json";
    const Result r = RunSim("--script " + script + " --dump " + dump);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(WeaponOf(r.out), WeaponText(0, {19, 50, 5, 35}, {0, 0, 0, 0}, false));
    const std::string text = ReadFile(dump);
    const std::vector<double> from = NumbersAfter(text, "\"from\": ");
    const std::vector<double> to = NumbersAfter(text, "\"to\": ");
    const std::vector<double> flash = NumbersAfter(text, "\"pos\": ", text.find("\"flashes\""));
    const std::vector<double> spark = NumbersAfter(text, "\"pos\": ", text.find("\"meshEffects\""));
    ASSERT_EQ(from.size(), 3u) << text;
    EXPECT_NEAR(to[0] - from[0], 130, 1e-9) << "along the view, +x";
    EXPECT_NEAR(to[1] - from[1], 0, 1e-9);
    EXPECT_NEAR(to[2] - from[2], 0, 1e-9);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(flash[i], to[i]);
        EXPECT_EQ(spark[i], to[i]);
    }
    EXPECT_NE(text.find("\"left\": 15, \"total\": 15, \"kind\": 0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"dir\": [1, 0, 0], \"age\": 0, \"mesh\": 0, \"trail\": 9"), std::string::npos) << text;
}

} // namespace
