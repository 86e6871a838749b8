// A clean monster world for the tests: no monsters, no pickups, no scenes, a fresh player and state.
#pragma once

#include <gtest/gtest.h>

#include "actors/monsters.h"
#include "player/player.h"
#include "scene/scene.h"
#include "support/world.h"
#include "actors/pickups.h"
#include "actors/actors_state.h"

namespace game {

class MonsterWorld : public testing::Test {
protected:
    void SetUp() override { testsupport::ResetWorld(); }
    void TearDown() override { testsupport::ResetWorld(); }

    // A monster that stays where it is put: it waits and does not think its way into steering.
    static BallMonster Monster(const Point3D& pos, int flies, int kind) {
        BallMonster m;
        m.pos = m.target = pos;
        m.flies = flies;
        m.kind = kind;
        return m;
    }

    static BallMonster& Nth(int n) {
        LinkedNode<BallMonster>* node = WorldActors().monsters.first;
        while (n-- > 0) node = node->next;
        return node->data;
    }
};

} // namespace game
