// The picture on screens of any shape, on real offscreen contexts of those sizes: balls stay round at a
// 45-degree vertical view, and the overlays keep square units, anchored where they belong.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/offscreen_gl.h"
#include "player/player.h"
#include "render/gl_state.h"
#include "render/hud.h"
#include "render/scene_draw.h"
#include "scene/scene.h"
#include "scene/spheres.h"

namespace game {
namespace {

// The smallest box around every pixel that is not black, in GL window coordinates (y up).
struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // inclusive; x1 < x0 when nothing was drawn
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
    double centreX() const { return (x0 + x1 + 1) / 2.0; }
    double centreY() const { return (y0 + y1 + 1) / 2.0; }
};

Box DrawnBox(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    Box box{width, height, -1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            if (p[0] + p[1] + p[2] == 0) continue;
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x);
            box.y1 = std::max(box.y1, y);
        }
    return box;
}

bool Lit(const OffscreenGL& gl, int x, int y) {
    const OffscreenGL::Pixel p = gl.readPixel(x, y);
    return p.r + p.g + p.b > 0;
}

struct Shape {
    int width, height;
};

// A unit ball ten units ahead of the eye, plain white on black, drawn with the game's projection.
Box BallOnScreen(const Shape& shape) {
    OffscreenGL gl{shape.width, shape.height};
    EXPECT_TRUE(gl.ok()) << gl.error();
    ResizeView(shape.width, shape.height);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    glLoadIdentity();
    glColor3d(1, 1, 1);
    Box box;
    {
        Mesh ball;
        buildSphere(ball, 1.0, 4, 2); // the monsters' own sphere
        CompiledMesh(ball).drawAt(0, 0, -10, 1);
        glFinish();
        box = DrawnBox(shape.width, shape.height);
    }
    return box;
}

TEST(Display, BallsStayRoundAtA45DegreeViewOnEveryShape) {
    // Seen from 10 units a unit ball spans the angle 2 asin(0.1) at the centre of a 45-degree view.
    const double diameterPerHeight = std::tan(std::asin(0.1)) / std::tan(22.5 * 3.14159265358979 / 180);
    for (const Shape shape : {Shape{1920, 1080}, Shape{1280, 1024}, Shape{600, 1000}, Shape{2560, 1080}}) {
        SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height);
        const Box ball = BallOnScreen(shape);
        ASSERT_GT(ball.width(), 0) << "the ball was drawn";
        EXPECT_NEAR(ball.width(), ball.height(), 2) << "round, not stretched";
        EXPECT_NEAR(ball.height(), diameterPerHeight * shape.height, shape.height * 0.01) << "45 degrees up";
        EXPECT_NEAR(ball.centreX(), shape.width / 2.0, 1);
        EXPECT_NEAR(ball.centreY(), shape.height / 2.0, 1);
    }
}

// The game's GL state and textures on a black screen of the given size, set up for overlays as the frame
// does: lighting off, texturing on.
class Overlays : public ::testing::Test {
protected:
    void Open(const Shape& shape) {
        gl.reset();
        gl = std::make_unique<OffscreenGL>(shape.width, shape.height);
        ASSERT_TRUE(gl->ok()) << gl->error();
        InitGLState();
        ResizeView(shape.width, shape.height);
        glDisable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        overlay = Overlay();
        overlay.health = 100;
        overlay.energy = kMaxEnergy;
        overlay.ammo = 20;
    }
    void TearDown() override { gl.reset(); }

    // Clears to black and draws one overlay step in the overlay projection.
    Box Draw(void (*step)(const Overlay&)) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Begin2D();
        step(overlay);
        End2D();
        glFinish();
        return DrawnBox(gl->width(), gl->height());
    }

    std::unique_ptr<OffscreenGL> gl;
    Overlay overlay; // a living player at full energy, the weapon loaded
};

constexpr Shape kGameScreen{1280, 1024};
constexpr Shape kWide{1920, 1080};

TEST_F(Overlays, AreTheFullWidthInSquareUnitsOf1024ToTheHeight) {
    Open(kGameScreen);
    EXPECT_EQ(OverlayWidth(), 1280.0f) << "exactly the game's own overlay";
    Open(kWide);
    EXPECT_FLOAT_EQ(OverlayWidth(), 1024.0f * 1920 / 1080);
    Open(Shape{600, 1000});
    EXPECT_FLOAT_EQ(OverlayWidth(), 1024.0f * 600 / 1000);
}

// Every overlay that stands in its own place measured on the game's screen, then on a wide one: there it
// is as much larger as the screen is higher, the same both ways, and stands in the same place.
TEST_F(Overlays, NumbersAndCrosshairKeepTheirShapeAndPlaceOnAWideScreen) {
    struct Case {
        const char* name;
        void (*step)(const Overlay&);
    } cases[] = {{"health", DrawHealth}, {"ammunition", DrawAmmo}, {"crosshair", DrawHud}};
    const double unit = kWide.height / 1024.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(kGameScreen);
        overlay.energy = 0; // no energy bar: only the crosshair is left of the HUD
        const Box game = Draw(c.step);
        Open(kWide);
        overlay.energy = 0;
        const Box wide = Draw(c.step);
        ASSERT_GT(game.width(), 0);
        ASSERT_GT(wide.width(), 0);
        EXPECT_NEAR(wide.width(), game.width() * unit, 2);
        EXPECT_NEAR(wide.height(), game.height() * unit, 2);
        if (c.step == DrawHud) {
            EXPECT_NEAR(wide.centreX(), kWide.width / 2.0, 1) << "centred";
            EXPECT_NEAR(wide.centreY(), kWide.height / 2.0, 1);
        } else {
            EXPECT_NEAR(wide.x0, game.x0 * unit, 2) << "bottom-left";
            EXPECT_NEAR(wide.y0, game.y0 * unit, 2);
        }
    }
}

TEST_F(Overlays, TheEnergyBarSpansTheWholeWidthAtFullEnergy) {
    Open(kWide);
    const int top = kWide.height - 1, middle = kWide.width / 2;
    overlay.energy = kMaxEnergy;
    Draw(DrawHud);
    EXPECT_TRUE(Lit(*gl, 0, top));
    EXPECT_TRUE(Lit(*gl, kWide.width - 1, top)) << "to the right edge";
    overlay.energy = kMaxEnergy / 2;
    Draw(DrawHud);
    EXPECT_TRUE(Lit(*gl, middle - 3, top));
    EXPECT_FALSE(Lit(*gl, middle + 3, top)) << "half energy, half the width";
}

void PauseAndDeath(const Overlay& shown) {
    Overlay overlay = shown;
    overlay.pausePicture = true;
    DrawHud(overlay);
}

// The pause picture keeps its 1280 x 1024 proportions, centred: full height on a wide screen, full width
// on one narrower than 5:4; the death tint covers every screen to its corners.
TEST_F(Overlays, ThePausePictureKeepsItsProportionsAndTheDeathTintCoversAll) {
    struct Case {
        Shape shape;
        Box picture; // where the pause picture must lie
    } cases[] = {
        {kGameScreen, {0, 0, 1279, 1023}},
        {kWide, {960 - 675, 0, 960 + 674, 1079}},  // 1280 units of 1080 / 1024 pixels
        {Shape{600, 1000}, {0, 500 - 240, 599, 500 + 239}}, // 600 pixels wide, so 480 high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape.width << " x " << c.shape.height);
        Open(c.shape);
        overlay.energy = 0;
        const Box picture = Draw(PauseAndDeath);
        EXPECT_NEAR(picture.x0, c.picture.x0, 1);
        EXPECT_NEAR(picture.x1, c.picture.x1, 1);
        EXPECT_NEAR(picture.y0, c.picture.y0, 1);
        EXPECT_NEAR(picture.y1, c.picture.y1, 1);

        overlay.health = 0;
        const Box tint = Draw(DrawHurtTint);
        EXPECT_EQ(tint.x0, 0);
        EXPECT_EQ(tint.y0, 0);
        EXPECT_EQ(tint.x1, c.shape.width - 1);
        EXPECT_EQ(tint.y1, c.shape.height - 1);
    }
}

} // namespace
} // namespace game
