// The view volume from given matrices: which balls and boxes it may show, with its slack, and the volume
// that lets everything through.
#include <gtest/gtest.h>

#include <cmath>

#include "render/view_volume.h"

namespace game {
namespace {

const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The identity projection and a camera moved to x = 10: the volume is the cube from (9, -1, -1) to (11, 1, 1).
ViewVolume CubeAroundTen() {
    double modelview[16];
    for (int k = 0; k < 16; ++k) modelview[k] = kIdentity[k];
    modelview[12] = -10;
    return ViewVolume::FromMatrices(kIdentity, modelview);
}

TEST(ViewVolume, LeavesOutOnlyBallsWhollyOutsideOneSide) {
    const ViewVolume volume = CubeAroundTen();
    ASSERT_FALSE(volume.LetsEverythingThrough());
    const struct {
        const char* name;
        Point3D centre;
        double radius;
        bool shown;
    } cases[] = {
        {"Inside", {10, 0, 0}, 0.1, true},
        {"AcrossASide", {11.05, 0, 0}, 0.1, true},
        {"OutsideByLessThanTheSlack", {11.14, 0, 0}, 0.1, true},
        {"OutsideByMoreThanTheSlack", {11.16, 0, 0}, 0.1, false},
        {"BeyondTheLowX", {8.5, 0, 0}, 0.2, false},
        {"AboveTheTop", {10, 2, 0}, 0.5, false},
        {"BelowTheBottom", {10, -3, 0}, 1.5, false},
        {"BeyondTheNearSide", {10, 0, -1.5}, 0.3, false},
        {"BeyondTheFarSide", {10, 0, 1.5}, 0.3, false},
        // Outside two sides at once but within reach of the corner along each: only one side at a time counts.
        {"NearACorner", {11.3, 1.3, 0}, 0.3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(volume.MayShowBall(c.centre, c.radius), c.shown);
    }
}

TEST(ViewVolume, LeavesOutOnlyBoxesWhollyOutsideOneSide) {
    const ViewVolume volume = CubeAroundTen();
    const struct {
        const char* name;
        Point3D low, high;
        bool shown;
    } cases[] = {
        {"Inside", {9.5, -0.5, -0.5}, {10.5, 0.5, 0.5}, true},
        {"AroundTheWholeVolume", {0, -5, -5}, {20, 5, 5}, true},
        {"OverlappingOneSide", {10.9, 0, 0}, {12, 1, 1}, true},
        {"JustPastTheSide", {11.02, 0, 0}, {12, 1, 1}, true},
        {"WhollyPastTheSide", {11.1, 0, 0}, {12, 1, 1}, false},
        {"WhollyBelow", {9, -4, -1}, {11, -1.2, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(volume.MayShowBox(c.low, c.high), c.shown);
    }
}

TEST(ViewVolume, WithoutUsableMatricesEverythingIsShown) {
    const ViewVolume unset;
    EXPECT_TRUE(unset.LetsEverythingThrough());
    EXPECT_TRUE(unset.MayShowBall(Point3D(1e6, 0, 0), 0));

    // What GL leaves in the arrays when there is no context at all.
    double unknown[16];
    for (double& v : unknown) v = std::nan("");
    const ViewVolume headless = ViewVolume::FromMatrices(unknown, unknown);
    EXPECT_TRUE(headless.LetsEverythingThrough());
    EXPECT_TRUE(headless.MayShowBox(Point3D(1e6, 1e6, 1e6), Point3D(2e6, 2e6, 2e6)));

    const double zero[16] = {};
    EXPECT_TRUE(ViewVolume::FromMatrices(zero, kIdentity).LetsEverythingThrough());
}

} // namespace
} // namespace game
