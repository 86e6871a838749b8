// Pictures between two ticks: what moves slides part of the way, what appears or vanishes or jumps does
// not, and a new arena is never blended with the old one.
#include <gtest/gtest.h>

#include "render/between_ticks.h"

namespace game {
namespace {

// The id is what ties a monster in one picture to itself in the other; the remaining fields keep
// their defaults.
BallMonster MonsterAt(std::uint32_t id, const Point3D& pos) {
    BallMonster m;
    m.id = id;
    m.pos = pos;
    return m;
}

Missile MissileAt(std::uint32_t id, const Point3D& pos, const Point3D& vel) {
    Missile m;
    m.id = id;
    m.pos = pos;
    m.vel = vel;
    return m;
}

// Two pictures of one arena a tick apart: the eye walks and turns across the yaw's wrap, monster 1 moves,
// monster 2 is gone, monster 3 is new, monster 4 jumps, and a bolt flies on.
struct TwoTicks {
    // Both pictures keep the default arena number, so they count as one arena until a test changes
    // it.
    TickPicture from, to;
    TwoTicks() {
        from.eye = Point3D(100, 50, 100);
        to.eye = Point3D(101, 50, 102);
        from.yaw = 6.2;
        to.yaw = 0.1; // 0.183 further round, past the full turn
        from.pitch = 0.2;
        to.pitch = 0.4;
        from.monsters = {MonsterAt(1, Point3D(10, 20, 30)), MonsterAt(2, Point3D(0, 0, 0)),
                         MonsterAt(4, Point3D(50, 50, 50))};
        // Monster 1 stands first in the earlier list and second here, so pairing the lists by
        // index instead of by id would blend it with monster 3.
        to.monsters = {MonsterAt(3, Point3D(7, 7, 7)), MonsterAt(1, Point3D(12, 20, 29)),
                       MonsterAt(4, Point3D(150, 50, 50))};
        // The bolt's velocity equals its step between the pictures, 3 along x, so sliding it by
        // velocity or by position gives the same place.
        from.missiles = {MissileAt(9, Point3D(0, 10, 0), Point3D(3, 0, 0))};
        to.missiles = {MissileAt(9, Point3D(3, 10, 0), Point3D(3, 0, 0))};
        from.monsterCount = to.monsterCount = 3;
        from.firstMonsterId = to.firstMonsterId = 1;
        from.firstMonster = Point3D(10, 20, 30);
        to.firstMonster = Point3D(12, 20, 29);
        // The two healths differ so that a test can tell which tick's figures were taken.
        from.overlay.health = 80;
        to.overlay.health = 60;
    }
};

// Compares to within a few units in the last place, not bit for bit, since blending rounds.
void ExpectNear(const Point3D& got, const Point3D& want, const char* what = "") {
    EXPECT_DOUBLE_EQ(got.x, want.x) << what;
    EXPECT_DOUBLE_EQ(got.y, want.y) << what;
    EXPECT_DOUBLE_EQ(got.z, want.z) << what;
}

TEST(BetweenTicks, HalfwayWhatMovesIsDrawnHalfway) {
    const TwoTicks ticks;
    TickPicture half;
    BlendPictures(ticks.from, ticks.to, 0.5, half);

    ExpectNear(half.eye, Point3D(100.5, 50, 101));
    // The turn is 0.1 + 6.2832 - 6.2 = 0.1832, half of it 0.0916; 6.2916 is past the full turn, so
    // the yaw comes out near 0.0084. Blending the raw numbers would give 3.15, facing the other
    // way.
    EXPECT_NEAR(half.yaw, 6.2 + (0.1 + kFullTurn - 6.2) / 2 - kFullTurn, 1e-12)
        << "the short way round, past the wrap";
    EXPECT_DOUBLE_EQ(half.pitch, 0.3);
    // The view must agree with the blended angles, so it is worked out from them here.
    ExpectNear(half.view, LookDirection(half.yaw, half.pitch));

    // Stops the test if the size is wrong, since the lines below index the list.
    ASSERT_EQ(half.monsters.size(), 3u) << "the earlier picture's monsters, in its order";
    EXPECT_EQ(half.monsters[0].id, 1u);
    ExpectNear(half.monsters[0].pos, Point3D(11, 20, 29.5));
    ExpectNear(half.monsters[1].pos, Point3D(0, 0, 0), "gone at the next tick: stays where it was");
    // Monster 4 moves 100 units along x in one tick; a plain blend would draw it at x = 100, where
    // it never stood.
    ExpectNear(half.monsters[2].pos, Point3D(50, 50, 50), "a jump is not smeared");
    ExpectNear(half.missiles[0].pos, Point3D(1.5, 10, 0));
    ExpectNear(half.firstMonster, Point3D(11, 20, 29.5));
    EXPECT_DOUBLE_EQ(half.effectsAge, 0.5);
    EXPECT_EQ(half.overlay.health, 80) << "the figures are the earlier tick's";
}

TEST(BetweenTicks, AtFractionZeroThePictureIsTheEarlierTicksOwn) {
    const TwoTicks ticks;
    TickPicture blended;
    BlendPictures(ticks.from, ticks.to, 0, blended);
    ExpectNear(blended.eye, ticks.from.eye);
    // Compared exactly: at fraction 0 not even a rounding error from wrapping the yaw is accepted.
    EXPECT_EQ(blended.yaw, ticks.from.yaw);
    EXPECT_EQ(blended.pitch, ticks.from.pitch);
    ASSERT_EQ(blended.monsters.size(), ticks.from.monsters.size());
    for (size_t i = 0; i < blended.monsters.size(); ++i) ExpectNear(blended.monsters[i].pos, ticks.from.monsters[i].pos);
    EXPECT_EQ(blended.effectsAge, 0);
}

TEST(BetweenTicks, ANewArenaIsDrawnAsItStands) {
    TwoTicks ticks;
    // The arena number is the sole change, so it alone must switch the blending off.
    ticks.to.arena = ticks.from.arena + 1;
    TickPicture blended;
    BlendPictures(ticks.from, ticks.to, 0.5, blended);
    // A blend at 0.5 would put the eye at x = 100.5; the later picture's own 101 is expected.
    ExpectNear(blended.eye, ticks.to.eye);
    ASSERT_EQ(blended.monsters.size(), ticks.to.monsters.size());
    EXPECT_EQ(blended.monsters[0].id, 3u) << "the new arena's monsters, none of the old";
    EXPECT_EQ(blended.overlay.health, 60);
}

TEST(BetweenTicks, AnotherMonsterFirstInLineMovesTheArrowAtTheNextTick) {
    TwoTicks ticks;
    // The first monster is now number 3 instead of 1, so the two positions belong to different
    // monsters. Blending them would point at (8.5, 13.5, 18.5), where neither stands.
    ticks.to.firstMonsterId = 3;
    ticks.to.firstMonster = Point3D(7, 7, 7);
    TickPicture half;
    BlendPictures(ticks.from, ticks.to, 0.5, half);
    ExpectNear(half.firstMonster, ticks.from.firstMonster);
}

} // namespace
} // namespace game
