// Writes the state: the run, the shell's flags, the player, the world's size, and the hash.
#include "app/game_state.h"

#include "app/shell.h"
#include "app/state_writer.h"
#include "effects/effects.h"
#include "input/input.h"
#include "math/random.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "scene/scene.h"
#include "weapons/missiles.h"
#include "weapons/pickups.h"
#include "weapons/weapons.h"

namespace game {

namespace {

void WritePlayer(StateWriter& w) {
    w.BeginObject("player");
    w.Field("position", player.position);
    w.Field("velocity", player.velocity);
    w.Field("yaw", player.yaw);
    w.Field("pitch", player.pitch);
    w.Field("lookDir", player.lookDir);
    w.Field("health", player.health);
    w.Field("energy", player.energy);
    w.Field("hurtFlash", player.hurtFlash);
    w.Field("contactCooldown", player.contactCooldown);
    w.Field("grounded", player.grounded);
    w.Field("airTicks", player.airTicks);
    w.Field("impulseFree", player.impulseFree);
    w.Field("thrusting", player.thrusting);
    w.EndObject();
}

void WriteWeapon(StateWriter& w) {
    w.BeginObject("weapon");
    w.Field("current", curWeapon);
    w.BeginArray("ammo");
    for (int value : ammo) w.Field(nullptr, value);
    w.EndArray();
    w.BeginArray("cooldown");
    for (int value : cooldown) w.Field(nullptr, value);
    w.EndArray();
    w.Field("fireHeld", fireHeld);
    w.EndObject();
}

// Visits a list node by node without touching its cursor, which belongs to the game's own walks.
template <class List, class Visit>
void EachInOrder(const List& list, Visit visit) {
    if (list.count == 0) return;
    for (auto* node = list.first; node; node = node->next) visit(node->data);
}

void HashPoint(StateWriter& w, const Point3D& p) {
    w.HashValue(p.x);
    w.HashValue(p.y);
    w.HashValue(p.z);
}

// Every record field by field (never the padding between them), in list order.
void HashEffects(StateWriter& w) {
    EachInOrder(shotLines, [&](const ShotLine& s) {
        HashPoint(w, s.from);
        HashPoint(w, s.to);
        w.HashValue(s.life);
    });
    EachInOrder(missiles, [&](const LineMissile& m) {
        HashPoint(w, m.pos);
        HashPoint(w, m.vel);
        HashPoint(w, m.facing);
        w.HashValue(m.life);
        w.HashValue(m.kind);
    });
    EachInOrder(flashes, [&](const Expl& e) {
        HashPoint(w, e.pos);
        w.HashValue(e.left);
        w.HashValue(e.total);
        w.HashValue(e.kind);
    });
    EachInOrder(meshEffects, [&](const MyExpl& e) {
        HashPoint(w, e.pos);
        HashPoint(w, e.dir);
        w.HashValue(e.age);
        w.HashValue(e.mesh);
        w.HashValue(e.trail);
    });
}

void WriteEffectCounts(StateWriter& w) {
    int byKind[3] = {0, 0, 0};
    EachInOrder(missiles, [&](const LineMissile& m) {
        if (m.kind >= 0 && m.kind < 3) ++byKind[m.kind];
    });
    w.BeginObject("effects");
    w.Field("shotLines", shotLines.count);
    w.BeginObject("missiles");
    w.Field("bolts", byKind[0]);
    w.Field("rockets", byKind[1]);
    w.Field("grenades", byKind[2]);
    w.EndObject();
    w.Field("flashes", flashes.count);
    w.Field("meshEffects", meshEffects.count);
    w.EndObject();
    HashEffects(w);
}

void HashMonster(StateWriter& w, const BallMonster& m) {
    HashPoint(w, m.pos);
    HashPoint(w, m.target);
    HashPoint(w, m.vel);
    for (int value : {m.health, m.wait, m.kind, m.thinks, m.flies, m.near, m.chasing}) w.HashValue(value);
}

// Monsters by how they move and what they are: plain (-1), shooters (0 to 255), armoured (256 and up).
void WriteMonsters(StateWriter& w) {
    int counts[2][3] = {};
    EachInOrder(monsters, [&](const BallMonster& m) {
        const int sort = m.kind < 0 ? 0 : (m.kind < 256 ? 1 : 2);
        ++counts[m.flies ? 1 : 0][sort];
        HashMonster(w, m);
    });
    w.Field("wave", wave);
    w.Field("spawnCredits", spawnCredits);
    w.Field("alarm", alarm);
    w.Field("swarmPressure", swarmPressure);
    w.Field("nearCount", nearCount);
    w.Field("monsterQuota", monsterQuota);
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
    for (const CStaticObjects& list : pickups) {
        w.Field(nullptr, list.count);
        EachInOrder(list, [&](const thing& t) {
            HashPoint(w, t.pos);
            HashPoint(w, t.up);
        });
    }
    w.EndArray();
}

void WriteShell(StateWriter& w) {
    w.Field("tickCount", tickCount);
    w.Field("pauseState", static_cast<int>(pauseState));
    w.Field("showHud", showHud);
    w.Field("showPointer", showPointer);
    w.BeginArray("keysDown");
    for (int code = 0; code < 256; ++code) {
        if (keys[code]) w.Field(nullptr, code);
    }
    w.EndArray();
    w.HashBytes(keys, sizeof keys);
}

} // namespace

std::string GameStateJson(unsigned start, int ticks, const std::string& figuresJson) {
    StateWriter w;
    w.Field("start", start);
    w.Field("ticks", ticks);
    w.Field("rand_state", static_cast<unsigned>(RandomState()));
    WriteShell(w);
    WritePlayer(w);
    WriteWeapon(w);
    WriteEffectCounts(w);
    WriteMonsters(w);
    WritePickups(w);
    w.Field("scenes", sceneList.count);
    w.RawField("hash", "\"" + w.HashText() + "\"");
    w.RawField("figures", figuresJson);
    return w.Text();
}

namespace {

// The effect lists record by record, in list order.
void WriteEffectsDump(StateWriter& w) {
    w.BeginArray("shotLines");
    EachInOrder(shotLines, [&](const ShotLine& s) {
        w.BeginItem();
        w.Field("from", s.from);
        w.Field("to", s.to);
        w.Field("life", s.life);
        w.EndItem();
    });
    w.EndArray();
    w.BeginArray("missiles");
    EachInOrder(missiles, [&](const LineMissile& m) {
        w.BeginItem();
        w.Field("pos", m.pos);
        w.Field("vel", m.vel);
        w.Field("facing", m.facing);
        w.Field("life", m.life);
        w.Field("kind", m.kind);
        w.EndItem();
    });
    w.EndArray();
    w.BeginArray("flashes");
    EachInOrder(flashes, [&](const Expl& e) {
        w.BeginItem();
        w.Field("pos", e.pos);
        w.Field("left", e.left);
        w.Field("total", e.total);
        w.Field("kind", e.kind);
        w.EndItem();
    });
    w.EndArray();
    w.BeginArray("meshEffects");
    EachInOrder(meshEffects, [&](const MyExpl& e) {
        w.BeginItem();
        w.Field("pos", e.pos);
        w.Field("dir", e.dir);
        w.Field("age", e.age);
        w.Field("mesh", static_cast<int>(e.mesh));
        w.Field("trail", static_cast<int>(e.trail));
        w.EndItem();
    });
    w.EndArray();
}

} // namespace

} // namespace game

namespace game {

void WriteListsDump(StateWriter& w) {
    w.BeginArray("monsters");
    EachInOrder(monsters, [&](const BallMonster& m) {
        w.BeginItem();
        w.Field("pos", m.pos);
        w.Field("vel", m.vel);
        w.Field("target", m.target);
        w.Field("health", m.health);
        w.Field("kind", m.kind);
        w.Field("flies", m.flies);
        w.Field("near", m.near);
        w.Field("chasing", m.chasing);
        w.Field("wait", m.wait);
        w.Field("thinks", m.thinks);
        w.EndItem();
    });
    w.EndArray();
    w.BeginArray("pickups");
    for (int kind = 0; kind < kPickupKinds; ++kind) {
        EachInOrder(pickups[kind], [&](const thing& t) {
            w.BeginItem();
            w.Field("kind", kind);
            w.Field("pos", t.pos);
            w.Field("up", t.up);
            w.EndItem();
        });
    }
    w.EndArray();
    WriteEffectsDump(w);
}

} // namespace game
