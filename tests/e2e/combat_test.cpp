// Playing the whole game under the test X server: every weapon seen and heard, the HUD's numbers, the
// pause picture, half a minute of fighting, and each recorded game replayed by the simulator to the same
// state.
// Pictures are judged only at known ticks: the paused window, and the replay's frames of the ticks where
// the recording shows each event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "e2e/checks.h"
#include "e2e/harness.h"
#include "support/text_files.h"

namespace {

using testsupport::ReadFile;

// The whole numbers of a JSON array field ("ammo": [1, 2, 3]).
std::vector<long> NumbersOf(const std::string& json, const std::string& field) {
    std::vector<long> numbers;
    const size_t at = json.find("\"" + field + "\": [");
    if (at == std::string::npos) return numbers;
    std::istringstream in(json.substr(json.find('[', at) + 1));
    for (long value; in >> value;) {
        numbers.push_back(value);
        char separator = 0;
        if (!(in >> separator) || separator != ',') break;
    }
    return numbers;
}

// A game of the fixed arena the combat tests play, recorded into files named after the test.
void RecordAs(e2e::Game& game, const std::string& name) {
    game.setArguments({"--start", "4321", "--record", e2e::ArtifactDir() + "/" + name + "-recording.txt", "--state",
                       e2e::ArtifactDir() + "/" + name + "-state.json"});
}

// A weapon as the player uses it: the key that selects it, the ammunition it starts with, the ticks it
// takes to reload after a shot (and after its first selection), and the ticks to let a shot fly, burst and
// fall silent before the next weapon.
struct Weapon {
    const char* key;
    int startingAmmo;
    int reloadTicks;
    int ticksAfter;
};
constexpr Weapon kBeam{"1", 20, 20, 50}, kBolts{"2", 50, 3, 50}, kRockets{"3", 5, 60, 100}, kGrenades{"4", 35, 10, 270};

// The ticks of one press of the fire button: the selection, the button going down and coming up.
struct Press {
    int selected = -1, down = -1, up = -1;
};

// Selects the weapon, waits until it has reloaded, and holds the fire button until the game has run a
// tick with it down.
Press FireOnce(e2e::Game& game, const Weapon& weapon) {
    Press press;
    press.selected = game.giveAndWaitForLine(std::string("key ") + weapon.key + " down", [&] { game.key(weapon.key); });
    if (press.selected < 0 || !game.waitUntilTick(press.selected + weapon.reloadTicks + 2)) return press;
    press.down = game.giveAndWaitForLine("lbutton down", [&] { game.buttonDown(1); });
    press.up = game.giveAndWaitForLine("lbutton up", [&] { game.buttonUp(1); });
    return press;
}

// Shots a reloaded weapon fires while the button is held from tick `down` until before tick `up`: one at
// once, then one each time it has reloaded again.
int ShotsWhileHeld(const Press& press, const Weapon& weapon) {
    if (press.down < 0 || press.up <= press.down) return 0;
    return (press.up - 1 - press.down) / (weapon.reloadTicks + 1) + 1;
}

// How many missiles of a kind ("rockets", "grenades") a state holds; -1 when it names none.
int MissilesIn(const std::string& state, const std::string& kind) {
    const size_t at = state.find("\"" + kind + "\": ");
    return at == std::string::npos ? -1 : std::atoi(state.c_str() + at + kind.size() + 4);
}

// The fewest ticks, more than `from`, after which the replay holds no missile of the kind: the missile
// burst in the last of them, and the frame the next tick draws (the tick of that number) is the first to
// show the burst. -1 when one still flies after `to` ticks.
int TicksUntilBurst(const std::string& recording, const std::string& kind, int from, int to) {
    if (MissilesIn(e2e::ReplayState(recording, to), kind) != 0) return -1;
    int flying = from, gone = to; // the missile still flies after `flying` ticks and is gone after `gone`
    while (gone - flying > 1) {
        const int middle = (flying + gone) / 2;
        (MissilesIn(e2e::ReplayState(recording, middle), kind) == 0 ? gone : flying) = middle;
    }
    return gone;
}

// The ticks a shot is looked for in flight, and the ticks the rocket's burst is looked at as it grows.
constexpr int kInFlightTicks = 4;
constexpr int kBurstTicks = 28;

// The fraction of pixels that differ clearly between two frames, leaving out the HUD's numbers (bottom
// left), which count every shot down whatever the view shows.
double ViewChange(const e2e::Image& before, const e2e::Image& after) {
    if (!before.ok() || !after.ok() || before.width != after.width || before.height != after.height) return 0;
    size_t changed = 0, counted = 0;
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            if (x < 200 && y >= 930) continue;
            int r0, g0, b0, r1, g1, b1;
            before.pixel(x, y, r0, g0, b0);
            after.pixel(x, y, r1, g1, b1);
            changed += std::abs(r0 - r1) > 30 || std::abs(g0 - g1) > 30 || std::abs(b0 - b1) > 30;
            ++counted;
        }
    }
    return static_cast<double>(changed) / counted;
}

// The largest ViewChange from the frame of tick `before` to the frames of the `count` ticks after it.
double MostViewChange(const std::map<int, e2e::Image>& frames, int before, int count) {
    double most = 0;
    for (int tick = before + 1; tick <= before + count; ++tick) {
        most = std::max(most, ViewChange(frames.at(before), frames.at(tick)));
    }
    return most;
}

// What the weapons test did: each weapon's press, and the window paused after the beam.
struct WeaponsPlayed {
    Press beam, bolts, rocket, grenade;
    e2e::Game::Paused paused;
};

// Walks down onto the open ground, turns round to look a little above the hills, and fires each weapon
// once, letting each shot play out; the window is paused once, while the beam's tracer fades.
void PlayEveryWeapon(e2e::Game& game, WeaponsPlayed& played) {
    ASSERT_TRUE(game.waitUntilTick(100)) << "landed on the platform below the start";
    ASSERT_GE(game.turn(262, 0), 0);
    game.keyDown("w");
    ASSERT_TRUE(game.waitTicks(250));
    ASSERT_GE(game.giveAndWaitForLine("key W up", [&] { game.keyUp("w"); }), 0);
    ASSERT_GE(game.turn(786, -30), 0);
    ASSERT_TRUE(game.waitTicks(20));

    played.beam = FireOnce(game, kBeam);
    ASSERT_GE(played.beam.up, 0) << game.errorOutput();
    played.paused = game.pause(e2e::ArtifactDir() + "/combat-paused.png");
    ASSERT_GE(played.paused.tick, 0);
    ASSERT_GE(game.resume(), 0);
    ASSERT_TRUE(game.waitTicks(kBeam.ticksAfter));
    const std::pair<Press*, Weapon> others[] = {{&played.bolts, kBolts}, {&played.rocket, kRockets},
                                                {&played.grenade, kGrenades}};
    for (auto [press, weapon] : others) {
        *press = FireOnce(game, weapon);
        ASSERT_GE(press->up, 0) << "weapon " << weapon.key << ": " << game.errorOutput();
        ASSERT_TRUE(game.waitUntilTick(press->up + weapon.ticksAfter));
    }
}

// One shot per press of the beam, the rocket and the grenade, a few bolts for as long as the button was
// held; both missiles have burst.
void ExpectAmmunitionSpent(const std::string& state, const WeaponsPlayed& played) {
    const std::vector<long> ammo = NumbersOf(state, "ammo");
    ASSERT_EQ(ammo.size(), 4u) << state;
    const std::pair<Press, Weapon> presses[] = {
        {played.beam, kBeam}, {played.bolts, kBolts}, {played.rocket, kRockets}, {played.grenade, kGrenades}};
    for (size_t w = 0; w < 4; ++w) {
        const int shots = ShotsWhileHeld(presses[w].first, presses[w].second);
        EXPECT_GE(shots, 1) << "weapon " << presses[w].second.key;
        EXPECT_EQ(ammo[w], presses[w].second.startingAmmo - shots) << "weapon " << presses[w].second.key;
    }
    EXPECT_EQ(MissilesIn(state, "rockets"), 0) << "the rocket burst";
    EXPECT_EQ(MissilesIn(state, "grenades"), 0) << "the grenade burst";
}

// The window showed the replay's frame of its paused tick, and the replay's frames of the ticks where the
// recording shows each shot change the view against the frame drawn just before it.
void ExpectEveryShotSeen(const std::string& recording, const WeaponsPlayed& played) {
    const int rocketBurst = TicksUntilBurst(recording, "rockets", played.rocket.down + 1, played.grenade.down);
    ASSERT_GT(rocketBurst, 0) << "the rocket burst before the grenade was fired";
    std::vector<int> ticks{played.paused.tick, played.beam.down, played.beam.down + 1, played.rocket.down};
    for (int tick = 0; tick <= kInFlightTicks; ++tick) {
        ticks.insert(ticks.end(), {played.bolts.down + tick, played.grenade.down + tick});
    }
    for (int age = 0; age <= kBurstTicks; age += 4) ticks.push_back(rocketBurst + age);
    const auto frames = e2e::ReplayFrames(recording, ticks);

    EXPECT_TRUE(e2e::WindowShowedReplayFrame(played.paused, frames.at(played.paused.tick)));
    EXPECT_GT(MostViewChange(frames, played.beam.down, 1), 0.0)
        << "the beam flashes where it strikes and the crosshair shows it reloading";
    EXPECT_GT(MostViewChange(frames, played.bolts.down, kInFlightTicks), 0.001) << "a bolt flies off";
    EXPECT_GT(MostViewChange(frames, played.grenade.down, kInFlightTicks), 0.001) << "the grenade is lobbed";
    double burst = 0;
    for (int age = 0; age <= kBurstTicks; age += 4) {
        burst = std::max(burst, frames.at(rocketBurst + age).meanDifference(frames.at(played.rocket.down)));
    }
    EXPECT_GT(burst, 10.0) << "the rocket's burst fills much of the view";
}

TEST(Combat, EveryWeaponIsSeenHeardAndReplayed) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const std::string wav = e2e::ArtifactDir() + "/combat-weapons.wav";
    std::remove(wav.c_str());
    e2e::Game game({{"ALSOFT_CONF", e2e::WriteWaveBackendConfig(wav)}});
    RecordAs(game, "combat-weapons");
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    WeaponsPlayed played;
    ASSERT_NO_FATAL_FAILURE(PlayEveryWeapon(game, played));
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();
    ASSERT_TRUE(e2e::ReplayReachesFinalState(game));

    ExpectAmmunitionSpent(e2e::FinalState(game.statePath()), played);
    // Each selection chimes and each shot and burst sounds: at least eight separate sounds after silence.
    const std::vector<std::int16_t> samples = e2e::ReadSamples(wav);
    ASSERT_GT(samples.size(), 44100u * 2 * 5);
    EXPECT_GE(e2e::CountOnsets(samples, 200, 2000, 44100 / 10), 8);
    ExpectEveryShotSeen(game.recordingPath(), played);
}

// A press and release of fire as the recording holds them: the ticks their lines came before.
struct Click {
    int down = -1, up = -1;
};

// The recording's presses of fire, each with the release after it.
std::vector<Click> RecordedClicks(const std::string& recording) {
    const std::vector<int> downs = e2e::RecordedTicks(recording, "lbutton down");
    const std::vector<int> ups = e2e::RecordedTicks(recording, "lbutton up");
    std::vector<Click> clicks;
    for (size_t i = 0; i < downs.size() && i < ups.size(); ++i) clicks.push_back({downs[i], ups[i]});
    return clicks;
}

// The ticks the launcher fires at for these clicks by the rules of version 3: it is ready 60 ticks after
// its selection and 61 after each shot, and a click fires once, at the first tick from its press on that
// finds the launcher ready while the button is held, or at its press's own tick when the press and the
// release both came before that tick. A click that finds the launcher still reloading is spent. -1 for a
// click that fired nothing.
std::vector<int> ShotTicks(const std::vector<Click>& clicks, int selected) {
    std::vector<int> shots;
    int ready = selected + kRockets.reloadTicks;
    for (const Click& click : clicks) {
        const int lastHeld = click.up > click.down ? click.up - 1 : click.down;
        const int shot = std::max(click.down, ready);
        shots.push_back(shot <= lastHeld ? shot : -1);
        if (shot <= lastHeld) ready = shot + kRockets.reloadTicks + 1;
    }
    return shots;
}

// A click whose press and release fall between the same two ticks, as a touchpad's tap and scripted clicks
// send them, fires the rocket launcher when it is ready and is spent while it reloads. Each round clicks the
// ready launcher and at once again while it reloads, each press and release between the same two ticks;
// the simulator's replay of the recording fires a rocket at each tick where a click found the launcher
// ready, and no other.
TEST(Combat, AQuickClickFiresTheReadyRocketLauncher) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    e2e::Game game;
    RecordAs(game, "quick-clicks");
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(50));
    ASSERT_GE(game.turn(0, -200), 0) << "the rockets fly up, away from the player";
    const int selected = game.giveAndWaitForLine("key 3 down", [&] { game.key("3"); });
    ASSERT_GE(selected, 0);
    int ready = selected + kRockets.reloadTicks;
    constexpr int kRounds = 4; // of the five rockets
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(game.waitUntilTick(ready + 1));
        ASSERT_GE(game.giveAndWaitForLine("lbutton up", [&] { game.quickClick(1); }), 0);
        const int again = game.giveAndWaitForLine("lbutton up", [&] { game.quickClick(1); });
        ASSERT_GE(again, 0);
        ready = again + kRockets.reloadTicks + 2;
    }
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();
    ASSERT_TRUE(e2e::ReplayReachesFinalState(game));

    const std::string recording = ReadFile(game.recordingPath());
    EXPECT_NE(recording.find("\nstart 4321\nversion 3\n@"), std::string::npos) << "a new game plays by version 3";
    const std::vector<Click> clicks = RecordedClicks(recording);
    ASSERT_EQ(clicks.size(), 2u * kRounds) << recording;
    const std::vector<int> shots = ShotTicks(clicks, selected);
    int fired = 0;
    for (size_t i = 0; i < clicks.size(); ++i) {
        SCOPED_TRACE("click " + std::to_string(i) + " at tick " + std::to_string(clicks[i].down));
        ASSERT_EQ(clicks[i].down, clicks[i].up) << "the press and the release between the same two ticks";
        if (shots[i] < 0) continue;
        ++fired;
        // The tick of the shot takes one rocket: the state before it and after it.
        const std::vector<long> before = NumbersOf(e2e::ReplayState(game.recordingPath(), shots[i]), "ammo");
        const std::vector<long> after = NumbersOf(e2e::ReplayState(game.recordingPath(), shots[i] + 1), "ammo");
        ASSERT_EQ(before.size(), 4u);
        ASSERT_EQ(after.size(), 4u);
        EXPECT_EQ(after[2], before[2] - 1) << "a rocket at tick " << shots[i];
    }
    EXPECT_EQ(fired, kRounds) << "each round's first click found the launcher ready:\n" << recording;
    const std::string state = e2e::FinalState(game.statePath());
    const std::vector<long> ammo = NumbersOf(state, "ammo");
    ASSERT_EQ(ammo.size(), 4u) << state;
    EXPECT_EQ(ammo[2], kRockets.startingAmmo - fired)
        << "one rocket for each click that found the launcher ready, none for the clicks while it reloaded";
    const size_t health = state.find("\"health\": ");
    ASSERT_NE(health, std::string::npos) << state;
    EXPECT_GT(std::atoi(state.c_str() + health + 10), 0) << "the player lived to click: a dead player fires nothing";
}

// The fraction of pixels in a rectangle of the screen (top-left origin) close to a colour.
double FractionNear(const e2e::Image& image, int x0, int y0, int x1, int y1, int r, int g, int b) {
    int near = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int pr = 0, pg = 0, pb = 0;
            image.pixel(x, y, pr, pg, pb);
            near += std::abs(pr - r) < 60 && std::abs(pg - g) < 60 && std::abs(pb - b) < 60;
            ++all;
        }
    }
    return all ? double(near) / all : 0;
}

TEST(Hud, NumbersShowAndPauseFreezesThePicture) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    e2e::Game game;
    RecordAs(game, "hud-pause");
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(100));
    const e2e::Game::Paused paused = game.pause(e2e::ArtifactDir() + "/hud-paused.png");
    ASSERT_GE(paused.tick, 0);
    // Health 100 in green along the bottom, ammunition 20 in blue above it (40-pixel digit cells), drawn
    // over the pause picture.
    EXPECT_GT(FractionNear(paused.image, 5, 979, 125, 1019, 0, 255, 0), 0.05) << "green health number";
    EXPECT_GT(FractionNear(paused.image, 5, 934, 85, 974, 0, 0, 255), 0.05) << "blue ammunition number";

    // Nothing moves while paused. A paused game writes no recording lines, so this wait only gives the
    // motion time to arrive; the verdict on it is the recording's (below: the pointer was let go, so it turns
    // nothing), and a paused game that drew anything at all would differ here whenever it did.
    game.moveMouseRelative(200, 0);
    e2e::Sleep(1.0);
    const e2e::Image stillPaused = e2e::Screenshot(e2e::ArtifactDir() + "/hud-still-paused.png");
    EXPECT_EQ(stillPaused.meanDifference(paused.image), 0.0) << "a paused game keeps its last frame";

    const int resumed = game.resume();
    ASSERT_GE(resumed, 0);
    ASSERT_TRUE(game.waitUntilTick(resumed + 10));
    const e2e::Game::Paused pausedAgain = game.pause(e2e::ArtifactDir() + "/hud-paused-again.png");
    ASSERT_GE(pausedAgain.tick, 0);
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();
    ASSERT_TRUE(e2e::ReplayReachesFinalState(game));
    EXPECT_EQ(game.recorded("mouse"), std::vector<int>{})
        << "the pointer is let go while paused: moving it then turns nothing, before or after";

    const auto frames = e2e::ReplayFrames(game.recordingPath(), {paused.tick - 1, paused.tick, pausedAgain.tick - 1,
                                                                 pausedAgain.tick});
    EXPECT_TRUE(e2e::WindowShowedReplayFrame(paused, frames.at(paused.tick)));
    EXPECT_TRUE(e2e::WindowShowedReplayFrame(pausedAgain, frames.at(pausedAgain.tick)));
    const e2e::Image& running = frames.at(paused.tick - 1);
    const e2e::Image& pausePicture = frames.at(paused.tick);
    const e2e::Image& resumedView = frames.at(pausedAgain.tick - 1);
    EXPECT_GT(pausePicture.meanDifference(running), 5.0) << "the pause picture lies over the view";
    EXPECT_GT(resumedView.meanDifference(pausePicture), 5.0) << "resumed: the pause picture is gone";
}

// Half a minute of game time (1500 ticks): long enough for every bolt to fly and for a long game to replay
// exactly, short enough to end in time where the game draws the waves at only 10 to 25 frames a second.
TEST(Combat, HalfAMinuteOfFireHitsMonstersAndReplays) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    e2e::Game game;
    RecordAs(game, "combat-minute");
    ASSERT_TRUE(game.start());
    ASSERT_FALSE(game.waitForWindow().empty()) << game.errorOutput();
    ASSERT_TRUE(game.waitUntilTick(100));
    // Towards the far corner, where the waves stand.
    ASSERT_GE(game.turn(262, 0), 0);
    game.keyDown("w");
    game.key("2"); // bolts, 50 rounds
    const int from = game.giveAndWaitForLine("lbutton down", [&] { game.buttonDown(1); });
    ASSERT_GE(from, 0);
    ASSERT_TRUE(game.waitUntilTick(from + 1500)) << "half a minute of ticks";
    game.buttonUp(1);
    game.keyUp("w");
    ASSERT_EQ(game.quit(), 0) << game.errorOutput();

    const std::string dumpPath = e2e::ArtifactDir() + "/combat-minute-dump.json";
    ASSERT_TRUE(e2e::ReplayReachesFinalState(game));
    ASSERT_FALSE(e2e::ReplayState(game.recordingPath(), -1, dumpPath).empty());
    const std::string dump = ReadFile(dumpPath);
    size_t hurt = 0;
    for (size_t at = dump.find("\"health\": "); at != std::string::npos; at = dump.find("\"health\": ", at + 1)) {
        if (std::atoi(dump.c_str() + at + 10) < 100) ++hurt;
    }
    EXPECT_GT(hurt, 0u) << "half a minute of fire should have hit monsters";
    // Bolts were fired: their ammunition falls in the first second of fire, before the walk can reach a
    // pickup of it (by the end of the half minute the pickups may have given back more than was fired).
    const std::vector<long> before = NumbersOf(e2e::ReplayState(game.recordingPath(), from), "ammo");
    const std::vector<long> firing = NumbersOf(e2e::ReplayState(game.recordingPath(), from + 50), "ammo");
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(firing.size(), 4u);
    EXPECT_LT(firing[1], before[1]) << "bolts were fired";
}

} // namespace
