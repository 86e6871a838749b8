// Every field of every record reaches both the state's hash and its text: changing any one field, alone,
// changes the hash of the state and the JSON that shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "record/game_state.h"
#include "record/state_fields.h"
#include "record/state_writer.h"
#include "actors/actors_state.h"
#include "effects/effects.h"
#include "player/player.h"
#include "support/world.h"

namespace game {
namespace {

// How many fields the record's list has.
template <class Record> int FieldCount(const Record& record) {
    int count = 0;
    auto counter = [&count](const char*, const auto&, int) { ++count; };
    VisitFields(record, counter);
    return count;
}

// Changes the field at `target` (counted in list order) and leaves every other field alone.
class ChangeOneField {
public:
    explicit ChangeOneField(int target) : target_(target) {}

    template <class T> void operator()(const char* name, T& value, int) {
        if (index_++ != target_) return;
        changed_ = name;
        Change(value);
    }
    const std::string& changed() const { return changed_; }

private:
    static void Change(Point3D& p) {
        p.x += 0.5;
        p.y -= 0.25;
        p.z += 0.125;
    }
    static void Change(double& value) { value += 0.5; }
    static void Change(int& value) { value += 1; }
    static void Change(std::int8_t& value) { value = static_cast<std::int8_t>(value + 1); }
    static void Change(bool& value) { value = !value; }
    template <std::size_t N> static void Change(int (&values)[N]) {
        for (int& value : values) value += 1;
    }

    int target_;
    int index_ = 0;
    std::string changed_;
};

std::string HashOf(const std::string& json) {
    const std::string key = "\"hash\": \"";
    const size_t at = json.find(key) + key.size();
    return json.substr(at, json.find('"', at) - at);
}

std::string DumpText() {
    StateWriter w;
    WriteListsDump(w, testsupport::TestWorld());
    return w.Text();
}

struct Snapshot {
    std::string hash, state, dump;
};

Snapshot Take() {
    const std::string state = GameStateJson(testsupport::TestWorld(), "{}");
    return {HashOf(state), state.substr(0, state.find(", \"hash\": ")), DumpText()};
}

void ClearLists() {
    WorldActors().monsters.clear();
    for (PickupList& list : WorldActors().pickups)
        list.clear();
    WorldEffects().shotLines.clear();
    WorldActors().missiles.clear();
    WorldEffects().flashes.clear();
    WorldEffects().meshEffects.clear();
}

class StateFields : public testing::Test {
  protected:
    void SetUp() override { ClearLists(); }
    void TearDown() override { ClearLists(); }

    // Puts `record` alone into `list`, then each of its fields changed in turn: each change must move
    // the state's hash and the dump's text.
    template <class List> void EveryFieldIsHashedAndDumped(List& list, const typename List::Element& record) {
        list.add(record);
        const Snapshot before = Take();
        const int fields = FieldCount(record);
        ASSERT_GT(fields, 0);
        for (int field = 0; field < fields; ++field) {
            typename List::Element changed = record;
            ChangeOneField change(field);
            VisitFields(changed, change);
            list.clear();
            list.add(changed);
            const Snapshot after = Take();
            EXPECT_NE(after.hash, before.hash) << change.changed() << " is not hashed";
            EXPECT_NE(after.dump, before.dump) << change.changed() << " is not in the dump";
        }
        list.clear();
    }

    // Changes each field of the global record in turn: each change must move the hash and the state's text.
    template <class Record> void EveryFieldIsHashedAndWritten(Record& record) {
        const int fields = FieldCount(record);
        ASSERT_GT(fields, 0);
        for (int field = 0; field < fields; ++field) {
            const Snapshot before = Take();
            ChangeOneField change(field);
            VisitFields(record, change);
            const Snapshot after = Take();
            EXPECT_NE(after.hash, before.hash) << change.changed() << " is not hashed";
            EXPECT_NE(after.state, before.state) << change.changed() << " is not written";
        }
    }
};

TEST_F(StateFields, EveryListRecordFieldIsHashedAndDumped) {
    BallMonster monster;
    monster.pos = Point3D(1, 2, 3);
    monster.target = Point3D(4, 5, 6);
    monster.vel = Point3D(0.1, 0.2, 0.3);
    monster.kind = 7;
    EveryFieldIsHashedAndDumped(WorldActors().monsters, monster);
    for (PickupList& list : WorldActors().pickups)
        EveryFieldIsHashedAndDumped(list, Pickup{Point3D(1, 2, 3), Point3D(0, 1, 0)});
    EveryFieldIsHashedAndDumped(WorldEffects().shotLines, ShotLine{Point3D(1, 2, 3), Point3D(4, 5, 6), 200});
    EveryFieldIsHashedAndDumped(WorldActors().missiles,
                                Missile{Point3D(1, 2, 3), Point3D(0, 0, 1), Point3D(0, 1, 0), 50, 1});
    EveryFieldIsHashedAndDumped(WorldEffects().flashes, Flash{Point3D(1, 2, 3), 10, 20, 1});
    EveryFieldIsHashedAndDumped(WorldEffects().meshEffects,
                                MeshEffect{Point3D(1, 2, 3), Point3D(0, 1, 0), 4, 2, 1});
}

TEST_F(StateFields, EveryPlayerAndWeaponFieldIsHashedAndWritten) {
    const Player savedPlayer = WorldPlayer();
    const int savedWeapon = WorldActors().curWeapon;
    const bool savedFireHeld = WorldActors().fireHeld;
    int savedAmmo[kWeaponCount], savedCooldown[kWeaponCount];
    std::copy(WorldActors().ammo, WorldActors().ammo + kWeaponCount, savedAmmo);
    std::copy(WorldActors().cooldown, WorldActors().cooldown + kWeaponCount, savedCooldown);

    EveryFieldIsHashedAndWritten(WorldPlayer());
    EveryFieldIsHashedAndWritten(WorldActors());

    WorldPlayer() = savedPlayer;
    WorldActors().curWeapon = savedWeapon;
    WorldActors().fireHeld = savedFireHeld;
    std::copy(savedAmmo, savedAmmo + kWeaponCount, WorldActors().ammo);
    std::copy(savedCooldown, savedCooldown + kWeaponCount, WorldActors().cooldown);
}

// 64-bit FNV-1a over the values' bytes, one after another, as the state's hash takes them.
class Fnv {
public:
    template <class T> Fnv& Add(const T& value) {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof value; ++i)
            hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
        return *this;
    }
    Fnv& Add(const Point3D& p) { return Add(p.x).Add(p.y).Add(p.z); }
    std::uint64_t hash() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// A monster's dump lists its fields in a reader's order, but its hash keeps the order the recorded state
// hashes were made with: position, target, velocity, then the whole numbers as the record declares them.
TEST_F(StateFields, MonsterHashKeepsTheRecordedOrder) {
    BallMonster m;
    m.pos = Point3D(1, 2, 3);
    m.target = Point3D(4, 5, 6);
    m.vel = Point3D(7, 8, 9);
    m.health = 11;
    m.wait = 12;
    m.kind = 13;
    m.thinks = 14;
    m.flies = 1;
    m.near = 1;
    m.chasing = 1;
    StateWriter w;
    HashFields(w, m);
    Fnv expected;
    expected.Add(m.pos).Add(m.target).Add(m.vel);
    for (int value : {m.health, m.wait, m.kind, m.thinks, m.flies, m.near, m.chasing})
        expected.Add(value);
    EXPECT_EQ(w.Hash(), expected.hash());

    StateWriter dump;
    WriteFields(dump, m);
    EXPECT_EQ(dump.Text(),
              "{\"pos\": [1, 2, 3], \"vel\": [7, 8, 9], \"target\": [4, 5, 6], \"health\": 11, "
              "\"kind\": 13, \"flies\": 1, \"near\": 1, \"chasing\": 1, \"wait\": 12, \"thinks\": 14}");
}

// Texts the page hands its script as JSON (a fault line, a file's name) stay one string whatever they hold.
TEST(JsonText, QuotesBackslashesAndControlCharactersAreEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain line", "\"plain line\""},
        {"a \"quoted\" name", "\"a \\\"quoted\\\" name\""},
        {"C:\\demo", "\"C:\\\\demo\""},
        {"two\nlines\t", "\"two\\u000alines\\u0009\""},
        {"", "\"\""},
    };
    for (const auto& [text, json] : cases) EXPECT_EQ(JsonString(text), json) << text;
}

} // namespace
} // namespace game
