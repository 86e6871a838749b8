// Exploding-mesh effects and flashes as records: lifetimes, trails and their draws, the stored bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects/effects.h"
#include "math/random.h"
#include "support/lists.h"
#include "support/world.h"

namespace game {
namespace {

using testsupport::Elements;

// One tick of the mesh effects; what it shows is not looked at here.
void AgeMeshEffectsOnce() { AgeMeshEffects(nullptr); }

void AgeFlashesOnce() { AgeFlashes(nullptr); }
using testsupport::StateAfterDraws;

class MeshEffects : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetWorld();
        SetRandomState(12345);
    }
    void TearDown() override { testsupport::ResetWorld(); }

    const Point3D pos{5, 6, 7};
    const Point3D dir{0, 0, 1};
};

TEST_F(MeshEffects, AnEffectLivesThirtyTicks) {
    StartMeshEffect(pos, dir, 14, 0);
    for (int tick = 1; tick <= 29; ++tick) AgeMeshEffectsOnce();
    ASSERT_EQ(WorldEffects().meshEffects.count, 1);
    EXPECT_EQ(WorldEffects().meshEffects.first->data.age, 29);
    AgeMeshEffectsOnce();
    EXPECT_EQ(WorldEffects().meshEffects.count, 0);
}

// Trails start at ages 2 to 9, one per tick; small meshes jitter the effect's own direction (three draws),
// the others pick a direction in the upper half-space (two draws).
TEST_F(MeshEffects, ATrailAddsEightEffectsOverAgesTwoToNine) {
    const struct {
        int mesh, trail;
        int draws;
    } cases[] = {{0, 9, 3}, {14, 14, 2}, {21, 21, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mesh);
        WorldEffects().meshEffects.clear();
        StartMeshEffect(pos, dir, c.mesh, c.trail);
        for (int tick = 1; tick <= 12; ++tick) {
            const std::uint32_t before = RandomState();
            AgeMeshEffectsOnce();
            const bool trails = tick >= 3 && tick <= 10; // ages 2 to 9
            EXPECT_EQ(RandomState(), StateAfterDraws(before, trails ? c.draws : 0)) << "tick " << tick;
            const int expected = 1 + (tick < 3 ? 0 : (tick > 10 ? 8 : tick - 2));
            EXPECT_EQ(WorldEffects().meshEffects.count, expected) << "tick " << tick;
        }
        const std::vector<MeshEffect> all = Elements(WorldEffects().meshEffects);
        for (size_t i = 1; i < all.size(); ++i) {
            const MeshEffect& t = all[i];
            EXPECT_EQ(t.mesh, c.trail);
            EXPECT_EQ(t.trail, 0) << "trail effects have no trail of their own";
            EXPECT_TRUE(Equal(t.pos, pos));
            if (c.mesh <= 13) {
                EXPECT_LE(std::abs(t.dir.x - dir.x), 0.2);
                EXPECT_LE(std::abs(t.dir.y - dir.y), 0.2);
                EXPECT_LE(std::abs(t.dir.z - dir.z), 0.2);
            } else {
                EXPECT_NEAR(Length(t.dir), 1, 1e-12);
                EXPECT_GE(t.dir.y, 0);
            }
        }
    }
}

TEST_F(MeshEffects, TrailOneHundredMeansTheSameMesh) {
    StartMeshEffect(pos, dir, 12, 100);
    EXPECT_EQ(WorldEffects().meshEffects.first->data.mesh, 12);
    EXPECT_EQ(WorldEffects().meshEffects.first->data.trail, 12);
    for (int tick = 0; tick < 10; ++tick) AgeMeshEffectsOnce();
    const std::vector<MeshEffect> all = Elements(WorldEffects().meshEffects);
    ASSERT_EQ(all.size(), 9u);
    for (size_t i = 1; i < all.size(); ++i) EXPECT_EQ(all[i].mesh, 12);
}

TEST_F(MeshEffects, MeshAndTrailAreStoredAsSignedBytes) {
    const struct {
        int mesh, trail;
        int storedMesh, storedTrail;
    } cases[] = {{118, 0, 118, 0}, {300, 9, 44, 9}, {200, 100, -56, -56}, {-1, 255, -1, -1}};
    for (const auto& c : cases) {
        WorldEffects().meshEffects.clear();
        StartMeshEffect(pos, dir, c.mesh, c.trail);
        EXPECT_EQ(WorldEffects().meshEffects.first->data.mesh, c.storedMesh) << c.mesh;
        EXPECT_EQ(WorldEffects().meshEffects.first->data.trail, c.storedTrail) << c.trail;
        EXPECT_EQ(WorldEffects().meshEffects.first->data.age, 0);
    }
}

TEST_F(MeshEffects, FlashDurationsAndTheirLifetime) {
    AddFlash(pos, 0, -1);
    AddFlash(pos, 1, 60);
    ASSERT_EQ(WorldEffects().flashes.count, 2);
    EXPECT_EQ(WorldEffects().flashes.first->data.left, 15);
    EXPECT_EQ(WorldEffects().flashes.first->data.total, 15);
    EXPECT_EQ(WorldEffects().flashes.last->data.left, 60);
    EXPECT_EQ(WorldEffects().flashes.last->data.kind, 1);
    for (int tick = 1; tick <= 14; ++tick) AgeFlashesOnce();
    EXPECT_EQ(WorldEffects().flashes.count, 2);
    AgeFlashesOnce();
    ASSERT_EQ(WorldEffects().flashes.count, 1) << "the 15-tick flash is drawn 15 times";
    // The walk skips the follower of a removed first element: the puff was not aged in that tick.
    EXPECT_EQ(WorldEffects().flashes.first->data.left, 46);
}

// The frame of a tick shows every effect its walk visits as it was before it aged: a trail effect started in
// the walk is shown at age 0 in the same tick, and a flash is shown on its last tick too.
TEST_F(MeshEffects, ATickShowsEachEffectAsItWasBeforeItAged) {
    StartMeshEffect(pos, dir, 14, 14);
    AgeMeshEffectsOnce();
    AgeMeshEffectsOnce();
    std::vector<MeshEffect> shown;
    AgeMeshEffects(&shown);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].age, 2);
    EXPECT_EQ(shown[1].age, 0);
    EXPECT_EQ(shown[1].mesh, 14);
    EXPECT_EQ(WorldEffects().meshEffects.first->data.age, 3);

    AddFlash(pos, 0, 1);
    std::vector<Flash> flashesShown;
    AgeFlashes(&flashesShown);
    ASSERT_EQ(flashesShown.size(), 1u);
    EXPECT_EQ(flashesShown[0].left, 1);
    EXPECT_EQ(WorldEffects().flashes.count, 0);
}

} // namespace
} // namespace game
