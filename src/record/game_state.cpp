// Writes the state: the run, the shell's flags, the player, the world's size, and the hash.
#include "record/game_state.h"

#include "record/state_fields.h"
#include "record/state_writer.h"
#include "world/world.h"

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

void HashEffects(StateWriter& w, const World& world) {
    HashList(w, world.effects.shotLines);
    HashList(w, world.actors.missiles);
    HashList(w, world.effects.flashes);
    HashList(w, world.effects.meshEffects);
}

void WriteEffectCounts(StateWriter& w, const World& world) {
    int byKind[3] = {0, 0, 0};
    world.actors.missiles.forEach([&](const Missile& m) {
        if (m.kind >= 0 && m.kind < 3) ++byKind[m.kind];
    });
    w.BeginObject("effects");
    w.Field("shotLines", world.effects.shotLines.count);
    w.BeginObject("missiles");
    w.Field("bolts", byKind[0]);
    w.Field("rockets", byKind[1]);
    w.Field("grenades", byKind[2]);
    w.EndObject();
    w.Field("flashes", world.effects.flashes.count);
    w.Field("meshEffects", world.effects.meshEffects.count);
    w.EndObject();
    HashEffects(w, world);
}

// Monsters by how they move and what they are: plain (-1), shooters (0 to 255), armoured (256 and up).
void WriteMonsters(StateWriter& w, const World& world) {
    int counts[2][3] = {};
    world.actors.monsters.forEach([&](const BallMonster& m) {
        const int sort = m.kind < 0 ? 0 : (m.kind < kArmouredKind ? 1 : 2);
        ++counts[m.flies ? 1 : 0][sort];
        HashFields(w, m);
    });
    w.Field("wave", world.actors.wave);
    w.Field("spawnCredits", world.actors.spawnCredits);
    w.Field("alarm", world.actors.alarm);
    w.Field("swarmPressure", world.actors.swarmPressure);
    w.Field("nearCount", world.actors.nearCount);
    w.Field("monsterQuota", world.actors.monsterQuota);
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

void WritePickups(StateWriter& w, const World& world) {
    w.BeginArray("pickups");
    for (const PickupList& list : world.actors.pickups) {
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
void WriteState(StateWriter& w, const World& world) {
    w.Field("start", world.startCount);
    w.Field("ticks", world.periods);
    // Hashed only once a new arena was built: the hash of a game without one leaves the count out.
    const int restarts = world.restarts;
    w.Write("restarts", restarts);
    if (restarts != 0) w.HashField(restarts);
    // Which sine and cosine the rules played with, and the rules' version: named, not hashed, for the same
    // state is the same hash.
    w.RawField("math", std::string("\"") + MathName(MathOf(world.rules)) + "\"");
    w.RawField("rules", std::to_string(static_cast<int>(world.rules)));
    w.Field("rand_state", static_cast<unsigned>(world.random.state));
    WriteShell(w, world);
    WriteRecordObject(w, "player", world.player);
    WriteRecordObject(w, "weapon", world.actors);
    WriteEffectCounts(w, world);
    WriteMonsters(w, world);
    WritePickups(w, world);
    w.Field("scenes", world.scene.sceneList.count);
}

} // namespace

std::string GameStateJson(const World& world, const std::string& figuresJson) {
    StateWriter w;
    WriteState(w, world);
    w.RawField("hash", "\"" + w.HashText() + "\"");
    w.RawField("figures", figuresJson);
    return w.Text();
}

std::uint64_t GameStateHash(const World& world) {
    StateWriter w = StateWriter::HashOnly();
    WriteState(w, world);
    return w.Hash();
}

void WriteListsDump(StateWriter& w, const World& world) {
    DumpList(w, "monsters", world.actors.monsters);
    w.BeginArray("pickups");
    for (int kind = 0; kind < kPickupKinds; ++kind) {
        world.actors.pickups[kind].forEach([&](const Pickup& t) {
            w.BeginItem();
            w.Write("kind", kind);
            WriteFields(w, t);
            w.EndItem();
        });
    }
    w.EndArray();
    DumpList(w, "shotLines", world.effects.shotLines);
    DumpList(w, "missiles", world.actors.missiles);
    DumpList(w, "flashes", world.effects.flashes);
    DumpList(w, "meshEffects", world.effects.meshEffects);
}

} // namespace game
