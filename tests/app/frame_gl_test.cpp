// Frame drawing with a real offscreen context: the static world appears from the player's eye once the
// view direction is known.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "platform/offscreen_gl.h"
#include "player/player.h"
#include "render/frame.h"
#include "render/gl_state.h"
#include "scene/scene.h"
#include "support/shapes.h"
#include "world/tick.h"

namespace game {
namespace {

TEST(Frame, TheWorldIsDrawnFromTheSecondFrameOn) {
    OffscreenGL gl(64, 64);
    ASSERT_TRUE(gl.ok()) << gl.error();
    ResizeView(64, 64);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);

    testsupport::AddFloorScene(0, 0, 0, 400, 400);
    WorldPlayer() = Player();
    WorldPlayer().position = Point3D(100, 5, 100);
    WorldPlayer().pitch = -1.0; // looking down at the floor
    // The frame as a tick would show the world now, without the crosshair over the centre of the screen.
    const auto render = [] {
        TickPicture picture;
        TakeSight(picture);
        picture.overlay.showHud = false;
        RenderFrame(picture);
    };

    // First frame: the mouse look has not run yet, lookDir is zero and no scene is in front of the eye.
    render();
    const OffscreenGL::Pixel first = gl.readPixel(32, 32);
    EXPECT_EQ(first.r + first.g + first.b, 0);

    MouseLook(0, 0);
    render();
    const OffscreenGL::Pixel second = gl.readPixel(32, 32);
    EXPECT_GT(second.r + second.g + second.b, 0);
    // The sky above the horizon stays clear.
    WorldPlayer().pitch = 1.0;
    MouseLook(0, 0);
    render();
    const OffscreenGL::Pixel up = gl.readPixel(32, 32);
    EXPECT_EQ(up.r + up.g + up.b, 0);

    WorldScene().sceneList.deleteAll();
}

} // namespace
} // namespace game
