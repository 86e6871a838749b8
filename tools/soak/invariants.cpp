// The checks after every soak tick: nothing of the game's state may turn infinite or NaN, and no list
// may grow past a bound that a healthy game never comes near.
#include "soak.h"

#include <algorithm>
#include <cmath>

#include "effects/effects.h"
#include "actors/monsters.h"
#include "player/player.h"
#include "actors/missiles.h"
#include "actors/pickups.h"
#include "actors/actors_state.h"

namespace soak {

namespace {

// Tests the player first and then each list in turn, stopping at the first fault, so the returned
// text names a single problem. Every list goes through WalkList, which takes a bound, a peak to
// raise and a lambda choosing the fields that must be finite. The walk only reads the game's
// state; the caller's peaks are what it changes, and a list that fails leaves its peak as it was.
constexpr long kMaxMonsters = 1000;
constexpr long kMaxEffects = 20000;
constexpr long kMaxPickups = 1000;

bool Finite(const game::Point3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Walks a list by its links: the count must match the links, and every record must pass `check`.
template <class List, class Check>
std::string WalkList(const List& list, const char* name, long bound, long& peak, Check check) {
    long linked = 0;
    // The first link is read only when the count is nonzero, so an empty list passes whatever its
    // first link holds.
    for (auto* node = list.count ? list.first : nullptr; node; node = node->next) {
        // The bound also ends the walk if links form a loop: with a bound of 1000, the 1001st step
        // returns. It must come before the record check and the count comparison, which a loop
        // would never reach.
        if (++linked > bound) return std::string(name) + ": more than " + std::to_string(bound) + " records";
        if (!check(node->data)) return std::string(name) + ": a record is not finite";
    }
    // A count of 5 with 4 reachable records fails here, as does a count lower than the links.
    if (linked != list.count) return std::string(name) + ": count " + std::to_string(list.count) + " but " +
                                     std::to_string(linked) + " linked";
    peak = std::max(peak, linked);
    return "";
}

std::string CheckPlayer() {
    const game::Player& p = game::WorldPlayer();
    if (!Finite(p.position) || !Finite(p.velocity) || !Finite(p.lookDir)) return "player: position not finite";
    if (!std::isfinite(p.yaw) || !std::isfinite(p.pitch) || !std::isfinite(p.hurtFlash)) return "player: angles";
    // Health is a whole number, so a wide range stands in for the finite test; both limits
    // themselves pass.
    if (p.health < -100000 || p.health > 100000) return "player: health " + std::to_string(p.health);
    return "";
}

} // namespace

std::string CheckInvariants(Peaks& peaks) {
    std::string fault = CheckPlayer();
    if (fault.empty()) {
        fault = WalkList(
            game::WorldActors().monsters, "monsters", kMaxMonsters, peaks.monsters,
            [](const game::BallMonster& m) { return Finite(m.pos) && Finite(m.vel) && Finite(m.target); });
    }
    if (fault.empty()) {
        fault = WalkList(
            game::WorldActors().missiles, "missiles", kMaxEffects, peaks.missiles,
            [](const game::Missile& m) { return Finite(m.pos) && Finite(m.vel) && Finite(m.facing); });
    }
    if (fault.empty()) {
        fault = WalkList(game::WorldEffects().shotLines, "shot lines", kMaxEffects, peaks.shotLines,
                         [](const game::ShotLine& s) { return Finite(s.from) && Finite(s.to); });
    }
    if (fault.empty()) {
        fault = WalkList(game::WorldEffects().flashes, "flashes", kMaxEffects, peaks.flashes,
                         [](const game::Flash& e) { return Finite(e.pos); });
    }
    if (fault.empty()) {
        fault = WalkList(game::WorldEffects().meshEffects, "mesh effects", kMaxEffects, peaks.meshEffects,
                         [](const game::MeshEffect& e) { return Finite(e.pos) && Finite(e.dir); });
    }
    // Each kind has its own list and its own bound, but they share one peak: kinds peaking at 3, 7
    // and 5 records report 7, not 15.
    for (int kind = 0; fault.empty() && kind < game::kPickupKinds; ++kind) {
        long peak = 0;
        fault = WalkList(game::WorldActors().pickups[kind], "pickups", kMaxPickups, peak,
                         [](const game::Pickup& t) { return Finite(t.pos) && Finite(t.up); });
        peaks.pickups = std::max(peaks.pickups, peak);
    }
    return fault;
}

} // namespace soak
