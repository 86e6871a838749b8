// The HUD, the status overlays and the monster pointer.
#include "render/hud.h"
#include "render/textures.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "math/point3d.h"
#include "actors/monsters.h"
#include "player/player.h"
#include "render/gl_state.h"
#include "scene/texture_slots.h"
#include "scene/scene.h"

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
// The numbers' rows: health at the bottom, the ammunition above it.
constexpr int kHealthBottom = 5;
constexpr int kAmmoBottom = 50;
constexpr double kFaintestTint = 0.01;
constexpr double kDeathTint = 0.2;   // a dead player's tint is at least this opaque
// The new-arena line: eight times as wide as high, across the middle of the lower half.
constexpr float kLineWidth = 1024;
constexpr float kLineHeight = 128;
constexpr float kLineBottom = 200;

void SetTexture(int texture) { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture)); }

// Texture repeats of a quad: once each way, or squares of its shorter side.
void QuadExtents(float x1, float y1, float x2, float y2, Tiling tiling, float& s, float& t) {
    s = t = 1;
    if (tiling == Tiling::Stretch) return;
    const double dx = x1 - x2, dy = y1 - y2;
    const double shorter = std::fabs(dy) <= std::fabs(dx) ? dy : dx;
    const double tile = std::max(std::fabs(shorter), kMinTile);
    s = static_cast<float>(std::fabs(dx) / tile);
    t = static_cast<float>(std::fabs(dy) / tile);
}

// Covers the whole screen with a texture.
void FullScreen(int texture, Tiling tiling) { DrawQuad2D(0, 0, OverlayWidth(), kHeight, texture, tiling); }

// The pause picture at its own proportions, centred: full height, or shrunk to the full width when the
// screen is narrower than the picture.
void PausePicture(int texture) {
    const float width = OverlayWidth();
    const float scale = std::min(1.0f, width / kPictureWidth);
    const float halfWidth = kPictureWidth * scale / 2, halfHeight = kPictureHeight * scale / 2;
    const float centreX = width / 2, centreY = kHeight / 2;
    DrawQuad2D(centreX - halfWidth, centreY - halfHeight, centreX + halfWidth, centreY + halfHeight, texture,
               Tiling::Stretch);
}

// Over the death picture: R brings a new arena. Not drawn when its picture could not be loaded.
void DrawNewArenaLine() {
    if (TextureName(kSlotNewArenaLine) == 0) return;
    const float left = (OverlayWidth() - kLineWidth) / 2;
    glColor4d(1, 0.92, 0.75, 1);
    DrawQuad2D(left, kLineBottom, left + kLineWidth, kLineBottom + kLineHeight,
               TextureName(kSlotNewArenaLine), Tiling::Stretch);
}

} // namespace

// In double, so that 1280 x 1024 gives exactly 1280.
float OverlayWidth() { return static_cast<float>(static_cast<double>(kHeight) * ViewWidth() / ViewHeight()); }

// Overlay units to window pixels, rounded up so that the band holds every pixel the units touch.
static int UnitsToPixels(double units, int viewHeight) {
    return static_cast<int>(std::ceil(units * viewHeight / kHeight));
}

int HudNumbersBand(int viewHeight) { return UnitsToPixels(kAmmoBottom + kNumberSize, viewHeight); }
int HudBarBand(int viewHeight) { return UnitsToPixels(kBarHeight, viewHeight); }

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

void DrawQuad2D(float x1, float y1, float x2, float y2, int texture, Tiling tiling) {
    float s, t;
    QuadExtents(x1, y1, x2, y2, tiling, s, t);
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
        DrawQuadUV2D(static_cast<float>(x + size * k), static_cast<float>(y),
                     static_cast<float>(x + size * (k + 1)), static_cast<float>(y + size), d / 10.0f, 0,
                     (d + 1) / 10.0f, 1, TextureName(kSlotDigits));
    }
}

void DrawHud(const Overlay& overlay) {
    if (!overlay.showHud) return;
    if (overlay.reloading)
        glColor3d(1, 0.5, 0.5);
    else
        glColor3d(0.5, 1, 0.5);
    // A square: its texture is stretched once across it, however squares would tile it.
    const float centreX = OverlayWidth() / 2;
    DrawQuad2D(centreX - kCrosshairHalf, kCrosshairBottom, centreX + kCrosshairHalf, kCrosshairTop,
               TextureName(kSlotCrosshair), Tiling::Stretch);

    // Full width at full energy; while overdrawn, an opaque reddish bar as long as the deficit.
    const bool charged = overlay.energy > 0;
    if (charged)
        glColor4d(0, 0.3, 1, 0.3);
    else
        glColor4d(1, 0.3, 0.3, 1);
    const double length = std::fabs(static_cast<double>(overlay.energy)) * OverlayWidth() / kMaxEnergy;
    DrawQuad2D(0, kHeight - kBarHeight, static_cast<float>(length), kHeight,
               TextureName(charged ? kSlotEnergy : kSlotEnergyLow), Tiling::Squares);

    // The tick that completed the pause shows its picture; the timer then stops the ticks.
    if (overlay.pausePicture) {
        glColor4d(1, 1, 1, 0.5);
        PausePicture(TextureName(kSlotPause));
    }
}

void DrawHurtTint(const Overlay& overlay) {
    const bool alive = overlay.health > 0;
    if (overlay.hurtFlash <= kFaintestTint && alive) return;
    // A living player sees a plain red veil; a dead one the death picture, tinted red.
    // The overlays lie at eye depth 0, where fog leaves a colour as it is, to a rounding far below what
    // the plain veil's 0.6 and 0 could show in eight bits: the plain veil is drawn without fog, which
    // would cost as much as the veil itself across the whole screen.
    const bool fogged = glIsEnabled(GL_FOG) == GL_TRUE;
    if (alive) {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_FOG);
    }
    glColor4d(0.6, 0, 0, overlay.hurtFlash + (alive ? 0 : kDeathTint));
    FullScreen(TextureName(kSlotDeathTint), Tiling::Stretch);
    if (alive) {
        glEnable(GL_TEXTURE_2D);
        if (fogged) glEnable(GL_FOG);
    } else {
        DrawNewArenaLine();
    }
}

void DrawEnergyTint(const Overlay& overlay) {
    if (overlay.energy >= 0) return;
    glColor4d(0.1, 0.5, 1, -static_cast<double>(overlay.energy) / kMaxEnergy);
    FullScreen(TextureName(kSlotEnergy), Tiling::Squares);
}

void DrawHealth(const Overlay& overlay) {
    if (overlay.health > 0)
        glColor3d(0, 1, 0);
    else
        glColor3d(1, 0, 0);
    // A very negative health shows as the largest number rather than overflowing.
    const int shown = overlay.health < -kMaxShown ? kMaxShown : std::abs(overlay.health);
    DrawNumber(5, kHealthBottom, kNumberSize, shown);
}

void DrawAmmo(const Overlay& overlay) {
    glColor3d(0, 0, 1);
    DrawNumber(5, kAmmoBottom, kNumberSize, overlay.ammo);
}

void DrawMonsterPointer(const TickPicture& picture) {
    if (picture.monsterCount == 0) return;
    Point3D d;
    Sub(d, picture.firstMonster, picture.eye);
    Divide(d, d, Length(d));

    // From blue when few to red near the cap.
    const double q = picture.monsterCount / static_cast<double>(kMonsterCap);
    glColor3d(q, 0.5 * (1 - q), 1 - q);
    const Point3D left(0.6 * d.x - 0.4 * d.z, 0.6 * d.y + 0.4 * d.y, 0.6 * d.z + 0.4 * d.x);
    const Point3D right(0.6 * d.x + 0.4 * d.z, 0.6 * d.y + 0.4 * d.y, 0.6 * d.z - 0.4 * d.x);

    glPushMatrix();
    glTranslated(picture.eye.x, picture.eye.y + 1.0, picture.eye.z);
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
