// The fields of every record the state is made of, each record's listed once: the state's hash, its
// JSON text and the dump all visit that one list, so no field can be hashed and not written, or the reverse.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "record/state_writer.h"
#include "effects/effects.h"
#include "actors/monsters.h"
#include "player/player.h"
#include "actors/missiles.h"
#include "actors/pickups.h"
#include "actors/weapons.h"
#include "actors/actors_state.h"

namespace game {

// FieldList<Record>::Visit(record, visitor) calls visitor(name, field, hashPlace) for every field of the
// record, in the order its JSON is written. hashPlace is the field's place in the order the hash takes
// the fields; the hash's order was fixed when the recorded state hashes were made and the text's by what
// a reader expects, and where they differ both are kept. Visit takes the record const or not, so that a
// visitor may also change the fields.
template <class Record> struct FieldList;

template <> struct FieldList<Player> {
    template <class R, class Visitor> static void Visit(R& p, Visitor& visit) {
        visit("position", p.position, 0);
        visit("velocity", p.velocity, 1);
        visit("yaw", p.yaw, 2);
        visit("pitch", p.pitch, 3);
        visit("lookDir", p.lookDir, 4);
        visit("health", p.health, 5);
        visit("energy", p.energy, 6);
        visit("hurtFlash", p.hurtFlash, 7);
        visit("contactCooldown", p.contactCooldown, 8);
        visit("grounded", p.grounded, 9);
        visit("airTicks", p.airTicks, 10);
        visit("impulseFree", p.impulseFree, 11);
        visit("thrusting", p.thrusting, 12);
    }
};

// The weapons are fields of the actors' state rather than one record: their list is the actors' state's.
template <> struct FieldList<ActorsState> {
    template <class R, class Visitor> static void Visit(R& r, Visitor& visit) {
        visit("current", r.curWeapon, 0);
        visit("ammo", r.ammo, 1);
        visit("cooldown", r.cooldown, 2);
        visit("fireHeld", r.fireHeld, 3);
    }
};

template <> struct FieldList<BallMonster> {
    template <class R, class Visitor> static void Visit(R& m, Visitor& visit) {
        visit("pos", m.pos, 0);
        visit("vel", m.vel, 2);
        visit("target", m.target, 1);
        visit("health", m.health, 3);
        visit("kind", m.kind, 5);
        visit("flies", m.flies, 7);
        visit("near", m.near, 8);
        visit("chasing", m.chasing, 9);
        visit("wait", m.wait, 4);
        visit("thinks", m.thinks, 6);
    }
};

// A pickup's kind is the list it lies in, not a field of its own.
template <> struct FieldList<Pickup> {
    template <class R, class Visitor> static void Visit(R& t, Visitor& visit) {
        visit("pos", t.pos, 0);
        visit("up", t.up, 1);
    }
};

template <> struct FieldList<ShotLine> {
    template <class R, class Visitor> static void Visit(R& s, Visitor& visit) {
        visit("from", s.from, 0);
        visit("to", s.to, 1);
        visit("life", s.life, 2);
    }
};

template <> struct FieldList<Missile> {
    template <class R, class Visitor> static void Visit(R& m, Visitor& visit) {
        visit("pos", m.pos, 0);
        visit("vel", m.vel, 1);
        visit("facing", m.facing, 2);
        visit("life", m.life, 3);
        visit("kind", m.kind, 4);
    }
};

template <> struct FieldList<Flash> {
    template <class R, class Visitor> static void Visit(R& e, Visitor& visit) {
        visit("pos", e.pos, 0);
        visit("left", e.left, 1);
        visit("total", e.total, 2);
        visit("kind", e.kind, 3);
    }
};

template <> struct FieldList<MeshEffect> {
    template <class R, class Visitor> static void Visit(R& e, Visitor& visit) {
        visit("pos", e.pos, 0);
        visit("dir", e.dir, 1);
        visit("age", e.age, 2);
        visit("mesh", e.mesh, 3);
        visit("trail", e.trail, 4);
    }
};

template <class Record, class Visitor> void VisitFields(Record& record, Visitor& visit) {
    FieldList<std::remove_const_t<Record>>::Visit(record, visit);
}

// --- the two ways the state uses a list ---

namespace state_fields_detail {

// A field's text: small whole numbers as numbers, arrays as JSON arrays.
inline void WriteOne(StateWriter& w, const char* name, std::int8_t value) {
    w.Write(name, static_cast<int>(value));
}
template <class T> void WriteOne(StateWriter& w, const char* name, const T& value) {
    w.Write(name, value);
}
template <class T, std::size_t N> void WriteOne(StateWriter& w, const char* name, const T (&values)[N]) {
    w.BeginArray(name);
    for (const T& value : values) WriteOne(w, nullptr, value);
    w.EndArray();
}

template <class T> void HashOne(StateWriter& w, const T& value) {
    w.HashField(value);
}
template <class T, std::size_t N> void HashOne(StateWriter& w, const T (&values)[N]) {
    for (const T& value : values) HashOne(w, value);
}

} // namespace state_fields_detail

// The record's fields as JSON text into the current object, in list order; nothing is hashed.
template <class Record> void WriteFields(StateWriter& w, const Record& record) {
    auto write = [&w](const char* name, const auto& value, int) {
        state_fields_detail::WriteOne(w, name, value);
    };
    VisitFields(record, write);
}

// The record's fields into the hash by their hash places, lowest first (fields that share a place in
// list order), and nothing written. Every field is hashed once, however the places are numbered.
template <class Record> void HashFields(StateWriter& w, const Record& record) {
    int firstPlace = 0, lastPlace = 0, fields = 0;
    auto findPlaces = [&](const char*, const auto&, int hashPlace) {
        firstPlace = fields == 0 ? hashPlace : std::min(firstPlace, hashPlace);
        lastPlace = fields == 0 ? hashPlace : std::max(lastPlace, hashPlace);
        ++fields;
    };
    VisitFields(record, findPlaces);
    for (int place = firstPlace; fields > 0 && place <= lastPlace; ++place) {
        auto hash = [&w, place](const char*, const auto& value, int hashPlace) {
            if (hashPlace == place) state_fields_detail::HashOne(w, value);
        };
        VisitFields(record, hash);
    }
}

} // namespace game
