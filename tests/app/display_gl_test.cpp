// The picture on screens of any shape, on real offscreen contexts of those sizes: balls stay round at a
// 45-degree vertical view and at any other field of view, the projection at 45 degrees is the one the game
// always had, and the overlays keep square units, anchored where they belong.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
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

constexpr double kPi = 3.14159265358979323846;

// A unit ball ten units ahead of the eye, plain white on black, drawn with the game's projection at the
// field of view given; the game's own is set back before the context goes.
Box BallOnScreen(const Shape& shape, double degrees = kDefaultFieldOfView) {
    OffscreenGL gl{shape.width, shape.height};
    EXPECT_TRUE(gl.ok()) << gl.error();
    SetFieldOfView(degrees);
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
    SetFieldOfView(kDefaultFieldOfView);
    return box;
}

// Seen from 10 units a unit ball spans the angle 2 asin(0.1) at the centre of the view: at any field of view
// and on any shape it stays round and centred, as large a part of the height as that angle is of the view's.
TEST(Display, BallsStayRoundOnEveryShapeAtEveryFieldOfView) {
    struct Case {
        double degrees;
        Shape shape;
    } cases[] = {
        {45, {1920, 1080}}, {45, {1280, 1024}}, {45, {600, 1000}},   {45, {2560, 1080}},
        {30, {1280, 1024}}, {90, {1920, 1080}}, {100, {2560, 1080}}, {100, {600, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.degrees << " degrees, " << c.shape.width << " x " << c.shape.height);
        const double diameterPerHeight = std::tan(std::asin(0.1)) / std::tan(c.degrees / 2 * kPi / 180);
        const Box ball = BallOnScreen(c.shape, c.degrees);
        ASSERT_GT(ball.width(), 0) << "the ball was drawn";
        EXPECT_NEAR(ball.width(), ball.height(), 2) << "round, not stretched";
        EXPECT_NEAR(ball.height(), diameterPerHeight * c.shape.height, c.shape.height * 0.01);
        EXPECT_NEAR(ball.centreX(), c.shape.width / 2.0, 1);
        EXPECT_NEAR(ball.centreY(), c.shape.height / 2.0, 1);
    }
}

// The projection matrix GL holds, column-major.
struct Matrix {
    double m[16];
};

Matrix ProjectionInUse() {
    Matrix matrix{};
    glGetDoublev(GL_PROJECTION_MATRIX, matrix.m);
    return matrix;
}

// The projection as the game always set it: a 45-degree vertical view, the drawable's aspect, and the eye
// looking down -z.
Matrix ProjectionOfOld(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / height, 0.2f, 70.0);
    gluLookAt(0, 0, 0, 0, 0, -5, 0, 1, 0);
    glMatrixMode(GL_MODELVIEW);
    return ProjectionInUse();
}

// Each test leaves the game's own field of view behind, while its context is still current.
class Projection : public ::testing::Test {
  protected:
    void Open(const Shape& shape) {
        gl.reset();
        gl = std::make_unique<OffscreenGL>(shape.width, shape.height);
        ASSERT_TRUE(gl->ok()) << gl->error();
    }
    void TearDown() override {
        if (!gl || !gl->ok()) gl = std::make_unique<OffscreenGL>(64, 64);
        SetFieldOfView(kDefaultFieldOfView);
        gl.reset();
    }
    std::unique_ptr<OffscreenGL> gl;
};

TEST_F(Projection, AtTheDefault45DegreesItIsTheOneTheGameAlwaysHadBitForBit) {
    EXPECT_EQ(FieldOfView(), 45.0) << "the game's own view unless set";
    for (const Shape shape : {Shape{1280, 1024}, Shape{1920, 1080}, Shape{600, 1000}, Shape{333, 777}}) {
        SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height);
        Open(shape);
        SetFieldOfView(45);
        ResizeView(shape.width, shape.height);
        const Matrix game = ProjectionInUse();
        const Matrix old = ProjectionOfOld(shape.width, shape.height);
        EXPECT_EQ(std::memcmp(game.m, old.m, sizeof game.m), 0);
        EXPECT_NE(game.m[5], 0) << "a projection was set";
    }
}

// A wider view shrinks everything up and down and across alike ([1][1] and [0][0] fall by the same
// factor), so the aspect still follows the drawable; a new field of view applies at once, with no resize.
TEST_F(Projection, AWiderViewShrinksThePictureAndKeepsTheAspect) {
    const Shape wide{1920, 1080};
    Open(wide);
    ResizeView(wide.width, wide.height);
    const Matrix at45 = ProjectionInUse();
    for (const double degrees : {30.0, 60.0, 90.0, 100.0}) {
        SCOPED_TRACE(degrees);
        SetFieldOfView(degrees);
        const Matrix now = ProjectionInUse();
        const double scale = 1 / std::tan(degrees / 2 * kPi / 180);
        EXPECT_NEAR(now.m[5], scale, 1e-6) << "the vertical scale is that of the field of view";
        EXPECT_NEAR(now.m[0], scale * wide.height / wide.width, 1e-6) << "Hor+: the aspect is the drawable's";
        if (degrees > 45)
            EXPECT_LT(now.m[5], at45.m[5]);
        else
            EXPECT_GT(now.m[5], at45.m[5]);
        EXPECT_EQ(now.m[10], at45.m[10]) << "the near and far planes stay";
        EXPECT_EQ(now.m[14], at45.m[14]);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], wide.width);
        EXPECT_EQ(viewport[3], wide.height);
    }
    SetFieldOfView(45);
    const Matrix back = ProjectionInUse();
    EXPECT_EQ(std::memcmp(back.m, at45.m, sizeof back.m), 0) << "back at 45, the very same matrix";
}

TEST_F(Projection, TheFieldOfViewIsHeldTo30To100Degrees) {
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double asked, held;
    } cases[] = {
        {30, 30},  {100, 100}, {45, 45},     {72.5, 72.5},    {29.999, 30},    {100.001, 100},     {0, 30},
        {-90, 30}, {180, 100}, {1e300, 100}, {infinity, 100}, {-infinity, 30}, {std::nan(""), 45},
    };
    Open(Shape{640, 480});
    ResizeView(640, 480);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        SetFieldOfView(c.asked);
        EXPECT_EQ(FieldOfView(), c.held);
        EXPECT_NEAR(ProjectionInUse().m[5], 1 / std::tan(c.held / 2 * kPi / 180), 1e-6) << "and drawn so";
    }
}

// The settings set the field of view before the window opens: the first projection of a new context uses
// it.
TEST_F(Projection, AFieldOfViewSetEarlierHoldsInTheNextContext) {
    Open(Shape{800, 600});
    SetFieldOfView(90);
    Open(Shape{1024, 768});
    ResizeView(1024, 768);
    EXPECT_NEAR(ProjectionInUse().m[5], 1.0, 1e-6) << "tan 45 degrees is 1";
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
