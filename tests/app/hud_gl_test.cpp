// The HUD on a real GL context at the game's screen size with the game's own textures: digit cells,
// tiled texture coordinates observed through a patterned texture, and the pause picture completing a pause.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "render/textures.h"
#include "render/frame.h"
#include "render/gl_state.h"
#include "render/hud.h"
#include "render/menu.h"
#include "app/shell.h"
#include "player/player.h"
#include "support/world.h"
#include "world/tick.h"
#include "platform/offscreen_gl.h"
#include "scene/builders.h"
#include "scene/texture_slots.h"
#include "scene/scene.h"

namespace game {
namespace {

struct Block {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    bool empty() const {
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i] || rgba[i + 1] || rgba[i + 2]) return false;
        return true;
    }
    bool sameAs(const Block& other) const { return rgba == other.rgba; }
};

Block Read(int x, int y, int width, int height) {
    Block b;
    b.width = width;
    b.height = height;
    b.rgba.resize(static_cast<size_t>(width) * height * 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, b.rgba.data());
    return b;
}

// The game's GL state and textures on a 1280 x 1024 offscreen screen, set up for overlays as the frame
// does: lighting off, texturing on, a black screen.
class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        InitGLState();
        ResizeView(kScreenWidth, kScreenHeight);
        glDisable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3d(1, 1, 1);
        testsupport::ResetWorld();
        GameWorld().pauseState = 0;
        GameWorld().showHud = 1;
    }
    OffscreenGL gl{kScreenWidth, kScreenHeight};
};

constexpr int kCell = 40;

TEST_F(Hud, NumbersFillOneDigitCellPerDigitFromTheLeft) {
    struct Case {
        int value;
        std::vector<int> digits;
    } cases[] = {{1234, {1, 2, 3, 4}}, {0, {0}}, {123456, {9, 9, 9, 9, 9}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        glClear(GL_COLOR_BUFFER_BIT);
        Begin2D();
        DrawNumber(100, 100, kCell, c.value);
        // Each digit as its own tenth of the digits texture, one row higher up.
        for (size_t k = 0; k < c.digits.size(); ++k) {
            const float d = static_cast<float>(c.digits[k]);
            const float x = 100.0f + kCell * k;
            DrawQuadUV2D(x, 300, x + kCell, 300 + kCell, d / 10, 0, (d + 1) / 10, 1,
                         TextureName(kSlotDigits));
        }
        End2D();
        const int n = static_cast<int>(c.digits.size());
        for (int k = 0; k < n; ++k) {
            const Block cell = Read(100 + kCell * k, 100, kCell, kCell);
            EXPECT_FALSE(cell.empty()) << "cell " << k;
            EXPECT_TRUE(cell.sameAs(Read(100 + kCell * k, 300, kCell, kCell))) << "cell " << k;
        }
        EXPECT_TRUE(Read(100 + kCell * n, 100, kCell, kCell).empty()) << "nothing past the last digit";
        EXPECT_TRUE(Read(60, 100, kCell, kCell).empty()) << "nothing left of x";
    }
    // The four cells of 1234 show four different glyphs.
    glClear(GL_COLOR_BUFFER_BIT);
    Begin2D();
    DrawNumber(100, 100, kCell, 1234);
    End2D();
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_FALSE(Read(100 + kCell * a, 100, kCell, kCell).sameAs(Read(100 + kCell * b, 100, kCell, kCell)));
}

// An 8 x 8 texture whose texel (i, j) has red 32 i + 16 and green 32 j + 16, sampled nearest and repeated:
// each pixel then tells which texel, and so which texture coordinate, landed on it.
GLuint PatternTexture() {
    constexpr int n = 8;
    std::vector<unsigned char> texels(n * n * 4);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            unsigned char* p = &texels[(j * n + i) * 4];
            p[0] = static_cast<unsigned char>(32 * i + 16);
            p[1] = static_cast<unsigned char>(32 * j + 16);
            p[2] = 0;
            p[3] = 255;
        }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return name;
}

TEST_F(Hud, TiledQuadsRepeatInSquaresOfTheShorterSide) {
    const GLuint pattern = PatternTexture();
    struct Case {
        int mode, width, height;
        double s, t; // repeats across and up
    } cases[] = {
        {1, 100, 4, 20, 0.8},   // the shorter side counts as at least 5
        {0, 100, 6, 1, 1},      // stretched once
        {1, 40, 100, 1, 2.5},
        {1, 60, 60, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.width << " x " << c.height);
        glClear(GL_COLOR_BUFFER_BIT);
        Begin2D();
        DrawQuad2D(0, 0, static_cast<float>(c.width), static_cast<float>(c.height), static_cast<int>(pattern),
                   c.mode ? Tiling::Squares : Tiling::Stretch);
        End2D();
        const Block quad = Read(0, 0, c.width + 1, c.height + 1);
        int checked = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Texel coordinate at the pixel centre; pixels right on a texel edge tell nothing.
                const double u = std::fmod((x + 0.5) / c.width * c.s, 1.0) * 8;
                const double v = std::fmod((y + 0.5) / c.height * c.t, 1.0) * 8;
                if (std::fabs(u - std::round(u)) < 0.05 || std::fabs(v - std::round(v)) < 0.05) continue;
                ++checked;
                ASSERT_EQ(quad.at(x, y)[0], 32 * static_cast<int>(u) + 16) << "x " << x << " y " << y;
                ASSERT_EQ(quad.at(x, y)[1], 32 * static_cast<int>(v) + 16) << "x " << x << " y " << y;
            }
        EXPECT_GT(checked, c.width * c.height / 3);
        EXPECT_EQ(quad.at(c.width, 0)[0], 0) << "the quad ends at its corner";
        EXPECT_EQ(quad.at(0, c.height)[0], 0);
    }
    glDeleteTextures(1, &pattern);
}

// A tick and its frame, followed by the timer event that would start the next tick.
void TickFrameThenTimer() {
    TickPicture picture;
    Tick(GameWorld(), TickInput(), &picture);
    RenderFrame(picture);
    tickDue = false;
    HandleEvent(TimerEvent(kTickTimerId));
}

TEST_F(Hud, PauseCompletesOnTheTickThatShowsItsPicture) {
    glClearColor(0.5f, 0.7f, 0.8f, 0.0f);
    glEnable(GL_LIGHTING);
    TickFrameThenTimer();
    const OffscreenGL::Pixel running = gl.readPixel(640, 300);
    EXPECT_TRUE(tickDue);

    HandleEvent(KeyEvent(Key::P, true));
    EXPECT_EQ(GameWorld().pauseState, 1);
    TickFrameThenTimer();
    EXPECT_EQ(GameWorld().pauseState, 2);
    EXPECT_FALSE(tickDue) << "paused: the timer no longer asks for ticks";
    const OffscreenGL::Pixel paused = gl.readPixel(640, 300);
    EXPECT_NE(running.r + 256 * running.g + 65536 * running.b, paused.r + 256 * paused.g + 65536 * paused.b)
        << "the pause picture covers the screen";
}

TEST_F(Hud, PauseWaitsWhileTheHudIsHidden) {
    HandleEvent(KeyEvent(Key::Space, true));
    HandleEvent(KeyEvent(Key::P, true));
    for (int frame = 0; frame < 3; ++frame) {
        TickFrameThenTimer();
        EXPECT_EQ(GameWorld().pauseState, 1);
        EXPECT_TRUE(tickDue) << "the game keeps running";
    }
    HandleEvent(KeyEvent(Key::Space, true));
    TickFrameThenTimer();
    EXPECT_EQ(GameWorld().pauseState, 2) << "showing the HUD again completes the pause";
    EXPECT_FALSE(tickDue);
}

// The living player's red veil, drawn without fog, over the ground texture: byte for byte what the same veil
// drawn through the game's fog gives, at every strength; fog is on again afterwards.
TEST_F(Hud, TheRedVeilLooksAsItWouldThroughTheFog) {
    ASSERT_TRUE(glIsEnabled(GL_FOG));
    auto background = [] {
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3d(1, 1, 1);
        DrawQuad2D(0, 0, static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight),
                   TextureName(kSlotGround), Tiling::Stretch);
    };
    for (double strength : {0.02, 0.3, 0.77, 1.0}) {
        SCOPED_TRACE(strength);
        Overlay overlay;
        overlay.health = 100;
        overlay.hurtFlash = strength;
        Begin2D();
        background();
        DrawHurtTint(overlay);
        const Block veiled = Read(0, 0, kScreenWidth, kScreenHeight);
        EXPECT_TRUE(glIsEnabled(GL_FOG));

        background();
        glDisable(GL_TEXTURE_2D);
        glColor4d(0.6, 0, 0, strength);
        DrawQuad2D(0, 0, static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight), 0, Tiling::Stretch);
        glEnable(GL_TEXTURE_2D);
        End2D();
        const Block fogged = Read(0, 0, kScreenWidth, kScreenHeight);
        EXPECT_TRUE(veiled.sameAs(fogged));
        EXPECT_FALSE(veiled.empty());
    }
}

// The options panel, however many lines it holds, leaves the health and ammunition numbers and the energy
// bar in sight: their pixels are the same with the panel drawn over them, at the game's size and at others.
TEST_F(Hud, TheOptionsPanelLeavesTheNumbersAndTheEnergyBarInSight) {
    MenuPicture panel;
    panel.title = "OPTIONS";
    panel.footer = "ARROWS: CHOOSE, CHANGE";
    for (int line = 0; line < 40; ++line) panel.lines.push_back({"SETTING " + std::to_string(line), {"VALUE"}});
    panel.selected = 0;
    Overlay overlay;
    overlay.health = 88888;
    overlay.ammo = 88888;
    for (const auto& [width, height] : {std::pair{1280, 1024}, std::pair{1280, 720}, std::pair{800, 600}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ResizeView(width, height);
        glClear(GL_COLOR_BUFFER_BIT);
        Begin2D();
        DrawHud(overlay);
        DrawHealth(overlay);
        DrawAmmo(overlay);
        End2D();
        const int numbers = HudNumbersBand(height), bar = HudBarBand(height);
        const Block bottom = Read(0, 0, width, numbers), top = Read(0, height - bar, width, bar);
        ASSERT_FALSE(bottom.empty());
        ASSERT_FALSE(top.empty());
        const Block middle = Read(0, numbers, width, height - numbers - bar);
        DrawMenu(panel);
        EXPECT_FALSE(Read(0, numbers, width, height - numbers - bar).sameAs(middle)) << "the panel is drawn";
        EXPECT_TRUE(Read(0, 0, width, numbers).sameAs(bottom)) << "the numbers are covered";
        EXPECT_TRUE(Read(0, height - bar, width, bar).sameAs(top)) << "the energy bar is covered";
    }
}

} // namespace
} // namespace game
