// The soak's three games: "swarm" circles and fights the monsters with every weapon in turn; "patrol"
// walks round the arena, jumping, turning and collecting as it goes; "restarts" dies and asks for a new
// arena again and again.
#include "soak.h"

#include "app/posted_input.h"
#include "app/shell.h"
#include "headless/input.h"
#include "platform/platform.h"
#include "player/player.h"
#include "actors/pickups.h"
#include "actors/weapons.h"
#include "actors/actors_state.h"

namespace soak {

namespace {

constexpr long kTopUpTicks = 50;
constexpr long kTicksPerArena = 20;

using game::Event;
using game::EventKind;
using game::Key;
using headless::AlarmEveryMonster;
using headless::PostInput;
using headless::PressKey;

// Health, energy and ammunition back up now and then, so that the fight never ends.
void TopUp(long tick) {
    if (tick % kTopUpTicks != 0) return;
    game::WorldPlayer().health = 100;
    game::WorldPlayer().energy = game::kMaxEnergy;
    for (int& count : game::WorldActors().ammo)
        count = 200;
}

// Walks in circles, raises the alarm now and then and fires each weapon for 200 ticks in turn.
void Swarm(long tick) {
    if (tick == 0) game::WorldPlayer().position = game::Point3D(200, 60, 200);
    if (tick == 30) PressKey(Key::W, true);  // walks into the monsters, turning all the while
    if (tick % 200 == 20) {
        PostInput(Event(EventKind::FireUp));
        PressKey(game::DigitKey(static_cast<int>(1 + tick / 200 % 4)), true);
    }
    if (tick % 200 == 21) {
        PressKey(game::DigitKey(static_cast<int>(1 + tick / 200 % 4)), false);
        PostInput(Event(EventKind::FireDown));
    }
    if (tick % 7 == 0) game::FeedTickMotion(9, tick % 140 < 70 ? 2 : -2);
    if (tick % 300 == 150) PostInput(Event(EventKind::JumpDown));
    if (tick % 250 == 10) AlarmEveryMonster();
}

// Walks forward, turning a little every few ticks, jumping, thrusting and strafing in turn, and
// firing bolts now and then.
void Patrol(long tick) {
    if (tick == 0) game::WorldPlayer().position = game::Point3D(200, 60, 200);
    if (tick == 30) PressKey(Key::W, true);
    if (tick % 5 == 0) game::FeedTickMotion(tick % 400 < 200 ? 6 : -4, tick % 90 < 45 ? 1 : -1);
    if (tick % 120 == 60) PostInput(Event(EventKind::JumpDown));
    if (tick % 240 == 100) PressKey(Key::E, true);
    if (tick % 240 == 130) PressKey(Key::E, false);
    if (tick % 500 == 250) PressKey(Key::D, true);
    if (tick % 500 == 300) PressKey(Key::D, false);
    if (tick % 160 == 0) PressKey(Key::Digit2, true);
    if (tick % 160 == 1) PressKey(Key::Digit2, false);
    if (tick % 160 == 2) PostInput(Event(EventKind::FireDown));
    if (tick % 160 == 40) PostInput(Event(EventKind::FireUp));
}

// Every 20 ticks: walks and thrusts a little, dies, and presses R for a new arena, until it has had
// kSoakRestarts of them; then plays on in the last one.
void Restarts(long tick) {
    if (game::ArenaRestarts() >= kSoakRestarts) return;
    const long phase = tick % kTicksPerArena;
    if (phase == 0) PressKey(Key::W, true);
    if (phase == 2) PressKey(Key::E, true);
    if (phase == 4) game::FeedTickMotion(25, -5);
    if (phase == 10) {
        PressKey(Key::W, false);
        PressKey(Key::E, false);
        game::WorldPlayer().health = 0;
    }
    if (phase == 12) PressKey(Key::R, true);
    if (phase == 13) PressKey(Key::R, false);
}

} // namespace

bool KnownScenario(const std::string& name) { return name == "swarm" || name == "patrol" || name == "restarts"; }

bool ApplyScenario(const std::string& name, long tick) {
    if (!KnownScenario(name)) return false;
    if (name == "restarts") {
        Restarts(tick);
        return true;
    }
    TopUp(tick);
    if (name == "swarm") Swarm(tick);
    else Patrol(tick);
    return true;
}

} // namespace soak
