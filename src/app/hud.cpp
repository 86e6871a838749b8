// The HUD, the status overlays and the monster pointer.
#include "app/hud.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "app/gl_state.h"
#include "app/shell.h"
#include "math/point3d.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "scene/builders.h"
#include "scene/texture_slots.h"
#include "weapons/weapons.h"

namespace game {

namespace {

// The overlay is always this many units high; its width follows the drawable's shape.
constexpr float kHeight = static_cast<float>(kScreenHeight);
// The pause picture's own proportions, in overlay units.
constexpr float kPictureWidth = static_cast<float>(kScreenWidth);
constexpr float kPictureHeight = static_cast<float>(kScreenHeight);
constexpr float kCrosshairHalf = 30;
constexpr float kCrosshairBottom = 482;
constexpr float kCrosshairTop = 542;
constexpr int kMaxShown = 99999;     // five digit cells at most
constexpr double kMinTile = 5;       // a tile is never smaller than this, however thin the quad
constexpr float kBarHeight = 10;     // the energy bar along the top edge
constexpr int kNumberSize = 40;
constexpr double kFaintestTint = 0.01;
constexpr double kDeathTint = 0.2;   // a dead player's tint is at least this opaque
// The new-arena line: eight times as wide as high, across the middle of the lower half.
constexpr float kLineWidth = 1024;
constexpr float kLineHeight = 128;
constexpr float kLineBottom = 200;

void SetTexture(int texture) { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture)); }

// Texture repeats of a quad: once each way, or while textureMode is set, squares of its shorter side.
void QuadExtents(float x1, float y1, float x2, float y2, float& s, float& t) {
    s = t = 1;
    if (textureMode == 0) return;
    const double dx = x1 - x2, dy = y1 - y2;
    const double shorter = std::fabs(dy) <= std::fabs(dx) ? dy : dx;
    const double tile = std::max(std::fabs(shorter), kMinTile);
    s = static_cast<float>(std::fabs(dx) / tile);
    t = static_cast<float>(std::fabs(dy) / tile);
}

// Covers the whole screen with a texture.
void FullScreen(int texture) { DrawQuad2D(0, 0, OverlayWidth(), kHeight, texture); }

// The pause picture at its own proportions, centred: full height, or shrunk to the full width when the
// screen is narrower than the picture.
void PausePicture(int texture) {
    const float width = OverlayWidth();
    const float scale = std::min(1.0f, width / kPictureWidth);
    const float halfWidth = kPictureWidth * scale / 2, halfHeight = kPictureHeight * scale / 2;
    const float centreX = width / 2, centreY = kHeight / 2;
    DrawQuad2D(centreX - halfWidth, centreY - halfHeight, centreX + halfWidth, centreY + halfHeight, texture);
}

// Over the death picture: R brings a new arena. Not drawn when its picture could not be loaded.
void DrawNewArenaLine() {
    if (textures[kSlotNewArenaLine] == 0) return;
    const float left = (OverlayWidth() - kLineWidth) / 2;
    glColor4d(1, 0.92, 0.75, 1);
    textureMode = 0;
    DrawQuad2D(left, kLineBottom, left + kLineWidth, kLineBottom + kLineHeight, textures[kSlotNewArenaLine]);
}

} // namespace

// In double, so that 1280 x 1024 gives exactly 1280.
float OverlayWidth() { return static_cast<float>(static_cast<double>(kHeight) * ViewWidth() / ViewHeight()); }

void Begin2D() {
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, OverlayWidth(), 0, kHeight);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void End2D() {
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
}

void DrawQuad2D(float x1, float y1, float x2, float y2, int texture) {
    float s, t;
    QuadExtents(x1, y1, x2, y2, s, t);
    DrawQuadUV2D(x1, y1, x2, y2, 0, 0, s, t, texture);
}

void DrawQuadUV2D(float x1, float y1, float x2, float y2, float s1, float t1, float s2, float t2, int texture) {
    SetTexture(texture);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(s1, t1);
    glVertex2f(x1, y1);
    glTexCoord2f(s2, t1);
    glVertex2f(x2, y1);
    glTexCoord2f(s1, t2);
    glVertex2f(x1, y2);
    glTexCoord2f(s2, t2);
    glVertex2f(x2, y2);
    glEnd();
}

void DrawNumber(int x, int y, int size, int value) {
    value = std::clamp(value, 0, kMaxShown);
    int digits[5];
    int count = 0;
    do {
        digits[count++] = value % 10;
        value /= 10;
    } while (value != 0);
    for (int k = 0; k < count; ++k) {
        const int d = digits[count - 1 - k]; // most significant first
        DrawQuadUV2D(static_cast<float>(x + size * k), static_cast<float>(y), static_cast<float>(x + size * (k + 1)),
                     static_cast<float>(y + size), d / 10.0f, 0, (d + 1) / 10.0f, 1, textures[kSlotDigits]);
    }
}

void DrawHud() {
    if (!showHud) return;
    const bool reloading = cooldown[curWeapon] < reloadTicks[curWeapon];
    if (reloading)
        glColor3d(1, 0.5, 0.5);
    else
        glColor3d(0.5, 1, 0.5);
    const float centreX = OverlayWidth() / 2;
    DrawQuad2D(centreX - kCrosshairHalf, kCrosshairBottom, centreX + kCrosshairHalf, kCrosshairTop,
               textures[kSlotCrosshair]);

    // Full width at full energy; while overdrawn, an opaque reddish bar as long as the deficit.
    textureMode = 1;
    const bool charged = player.energy > 0;
    if (charged)
        glColor4d(0, 0.3, 1, 0.3);
    else
        glColor4d(1, 0.3, 0.3, 1);
    const double length = std::fabs(static_cast<double>(player.energy)) * OverlayWidth() / kMaxEnergy;
    DrawQuad2D(0, kHeight - kBarHeight, static_cast<float>(length), kHeight,
               textures[charged ? kSlotEnergy : kSlotEnergyLow]);

    // The pause completes once its picture is on screen: the timer then stops the ticks.
    if (pauseState == 1) {
        glColor4d(1, 1, 1, 0.5);
        textureMode = 0;
        PausePicture(textures[kSlotPause]);
        pauseState = 2;
    }
}

void DrawHurtTint() {
    const bool alive = player.health > 0;
    if (player.hurtFlash <= kFaintestTint && alive) return;
    // A living player sees a plain red veil; a dead one the death picture, tinted red.
    // The overlays lie at eye depth 0, where fog leaves a colour as it is, to a rounding far below what
    // the plain veil's 0.6 and 0 could show in eight bits: the plain veil is drawn without fog, which
    // would cost as much as the veil itself across the whole screen.
    const bool fogged = glIsEnabled(GL_FOG) == GL_TRUE;
    if (alive) {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_FOG);
    }
    glColor4d(0.6, 0, 0, player.hurtFlash + (alive ? 0 : kDeathTint));
    textureMode = 0;
    FullScreen(textures[kSlotDeathTint]);
    if (alive) {
        glEnable(GL_TEXTURE_2D);
        if (fogged) glEnable(GL_FOG);
    } else {
        DrawNewArenaLine();
    }
}

void DrawEnergyTint() {
    if (player.energy >= 0) return;
    glColor4d(0.1, 0.5, 1, -static_cast<double>(player.energy) / kMaxEnergy);
    textureMode = 1;
    FullScreen(textures[kSlotEnergy]);
}

void DrawHealth() {
    if (player.health > 0)
        glColor3d(0, 1, 0);
    else
        glColor3d(1, 0, 0);
    // A very negative health shows as the largest number rather than overflowing.
    const int shown = player.health < -kMaxShown ? kMaxShown : std::abs(player.health);
    DrawNumber(5, 5, kNumberSize, shown);
}

void DrawAmmo() {
    glColor3d(0, 0, 1);
    DrawNumber(5, 50, kNumberSize, ammo[curWeapon]);
}

void DrawMonsterPointer() {
    if (monsters.count == 0) return;
    // The monster drawing of this frame walked the list to its end, which leaves the cursor on the first.
    const el2<BallMonster>* node = monsters.cursor ? monsters.cursor : monsters.first;
    Point3D d;
    Sub(d, node->data.pos, player.position);
    Divide(d, d, Length(d));

    // From blue when few to red near the cap.
    const double q = monsters.count / static_cast<double>(kMonsterCap);
    glColor3d(q, 0.5 * (1 - q), 1 - q);
    const Point3D left(0.6 * d.x - 0.4 * d.z, 0.6 * d.y + 0.4 * d.y, 0.6 * d.z + 0.4 * d.x);
    const Point3D right(0.6 * d.x + 0.4 * d.z, 0.6 * d.y + 0.4 * d.y, 0.6 * d.z - 0.4 * d.x);

    glPushMatrix();
    glTranslated(player.position.x, player.position.y + 1.0, player.position.z);
    glBegin(GL_LINES);
    glVertex3d(0, 0, 0);
    glVertex3d(d.x, d.y, d.z);
    glVertex3d(d.x, d.y, d.z);
    glVertex3d(left.x, left.y, left.z);
    glVertex3d(d.x, d.y, d.z);
    glVertex3d(right.x, right.y, right.z);
    glEnd();
    glPopMatrix();
}

} // namespace game
