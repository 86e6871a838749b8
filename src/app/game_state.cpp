// Writes the state: the run, the shell's flags, the player, the world's size, and the hash.
#include "app/game_state.h"

#include "app/shell.h"
#include "app/state_fields.h"
#include "app/state_writer.h"
#include "input/input.h"
#include "math/random.h"
#include "scene/scene.h"
#include "actors/actors_state.h"
#include "effects/effects.h"
#include "player/player.h"

namespace game {

namespace {

// A record written out and hashed, as one object of the state.
template <class Record> void WriteRecordObject(StateWriter& w, const char* name, const Record& record) {
    w.BeginObject(name);
    WriteFields(w, record);
    w.EndObject();
    HashFields(w, record);
}

// Every record of the list into the hash, in list order.
template <class List> void HashList(StateWriter& w, const List& list) {
    list.forEach([&](const typename List::Element& record) { HashFields(w, record); });
}

void HashEffects(StateWriter& w) {
    HashList(w, WorldEffects().shotLines);
    HashList(w, WorldActors().missiles);
    HashList(w, WorldEffects().flashes);
    HashList(w, WorldEffects().meshEffects);
}

void WriteEffectCounts(StateWriter& w) {
    int byKind[3] = {0, 0, 0};
    WorldActors().missiles.forEach([&](const Missile& m) {
        if (m.kind >= 0 && m.kind < 3) ++byKind[m.kind];
    });
    w.BeginObject("effects");
    w.Field("shotLines", WorldEffects().shotLines.count);
    w.BeginObject("missiles");
    w.Field("bolts", byKind[0]);
    w.Field("rockets", byKind[1]);
    w.Field("grenades", byKind[2]);
    w.EndObject();
    w.Field("flashes", WorldEffects().flashes.count);
    w.Field("meshEffects", WorldEffects().meshEffects.count);
    w.EndObject();
    HashEffects(w);
}

// Monsters by how they move and what they are: plain (-1), shooters (0 to 255), armoured (256 and up).
void WriteMonsters(StateWriter& w) {
    int counts[2][3] = {};
    WorldActors().monsters.forEach([&](const BallMonster& m) {
        const int sort = m.kind < 0 ? 0 : (m.kind < kArmouredKind ? 1 : 2);
        ++counts[m.flies ? 1 : 0][sort];
        HashFields(w, m);
    });
    w.Field("wave", WorldActors().wave);
    w.Field("spawnCredits", WorldActors().spawnCredits);
    w.Field("alarm", WorldActors().alarm);
    w.Field("swarmPressure", WorldActors().swarmPressure);
    w.Field("nearCount", WorldActors().nearCount);
    w.Field("monsterQuota", WorldActors().monsterQuota);
    w.BeginObject("monsters");
    const char* const movers[2] = {"walkers", "fliers"};
    for (int flies = 0; flies < 2; ++flies) {
        w.BeginObject(movers[flies]);
        w.Field("plain", counts[flies][0]);
        w.Field("shooters", counts[flies][1]);
        w.Field("armoured", counts[flies][2]);
        w.EndObject();
    }
    w.EndObject();
}

void WritePickups(StateWriter& w) {
    w.BeginArray("pickups");
    for (const PickupList& list : WorldActors().pickups) {
        w.Field(nullptr, list.count);
        HashList(w, list);
    }
    w.EndArray();
}

// Every record of the list as one object of the array `name`, in list order.
template <class List> void DumpList(StateWriter& w, const char* name, const List& list) {
    w.BeginArray(name);
    list.forEach([&](const typename List::Element& record) {
        w.BeginItem();
        WriteFields(w, record);
        w.EndItem();
    });
    w.EndArray();
}

void WriteShell(StateWriter& w, const World& world) {
    w.Field("tickCount", world.tickCount);
    w.Field("pauseState", static_cast<int>(world.pauseState));
    w.Field("showHud", world.showHud);
    w.Field("showPointer", world.showPointer);
    w.BeginArray("keysDown");
    world.keys.ForEachDown([&](Key key) { w.Field(nullptr, KeyNumber(key)); });
    w.EndArray();
    w.HashBytes(world.keys.HashedBytes(), KeyTable::kHashedBytes);
}

} // namespace

namespace {

// Every hashed value of the state, written as it goes unless the writer only hashes.
void WriteState(StateWriter& w, unsigned start, int ticks) {
    w.Field("start", start);
    w.Field("ticks", ticks);
    // A game without new arenas keeps the hash it always had.
    const int restarts = ArenaRestarts();
    w.Write("restarts", restarts);
    if (restarts != 0) w.HashField(restarts);
    w.Field("rand_state", static_cast<unsigned>(RandomState()));
    WriteShell(w, GameWorld());
    WriteRecordObject(w, "player", WorldPlayer());
    WriteRecordObject(w, "weapon", WeaponState());
    WriteEffectCounts(w);
    WriteMonsters(w);
    WritePickups(w);
    w.Field("scenes", WorldScene().sceneList.count);
}

} // namespace

std::string GameStateJson(unsigned start, int ticks, const std::string& figuresJson) {
    StateWriter w;
    WriteState(w, start, ticks);
    w.RawField("hash", "\"" + w.HashText() + "\"");
    w.RawField("figures", figuresJson);
    return w.Text();
}

std::uint64_t GameStateHash(unsigned start, int ticks) {
    StateWriter w = StateWriter::HashOnly();
    WriteState(w, start, ticks);
    return w.Hash();
}

void WriteListsDump(StateWriter& w) {
    DumpList(w, "monsters", WorldActors().monsters);
    w.BeginArray("pickups");
    for (int kind = 0; kind < kPickupKinds; ++kind) {
        WorldActors().pickups[kind].forEach([&](const Pickup& t) {
            w.BeginItem();
            w.Write("kind", kind);
            WriteFields(w, t);
            w.EndItem();
        });
    }
    w.EndArray();
    DumpList(w, "shotLines", WorldEffects().shotLines);
    DumpList(w, "missiles", WorldActors().missiles);
    DumpList(w, "flashes", WorldEffects().flashes);
    DumpList(w, "meshEffects", WorldEffects().meshEffects);
}

} // namespace game
