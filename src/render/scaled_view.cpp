// The render scale: the world drawn small into the back buffer, copied into a texture and drawn full size.
#include "render/scaled_view.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "render/gl_state.h"

namespace game {

namespace {

// The copy's texture: power-of-two sides (as OpenGL 1.1 wants), made again only when the size changes.
GLuint copyTexture = 0;
int copyTextureWidth = 0, copyTextureHeight = 0;
// The part of the back buffer the scaled view is drawn into; zero while the scale is 1.
int scaledWidth = 0, scaledHeight = 0;
double renderScale = 1; // as the settings give it

int PowerOfTwoAtLeast(int n) {
    int side = 1;
    while (side < n) side *= 2;
    return side;
}

int ScaledSide(int side, double scale) { return std::max(1, static_cast<int>(std::lround(side * scale))); }

// A texture that holds a width x height copy; false when the driver cannot make one that large.
bool EnsureCopyTexture(int width, int height) {
    const int textureWidth = PowerOfTwoAtLeast(width), textureHeight = PowerOfTwoAtLeast(height);
    const bool made = copyTexture != 0;
    if (made && textureWidth == copyTextureWidth && textureHeight == copyTextureHeight) return true;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (textureWidth > largest || textureHeight > largest) return false;
    if (copyTexture == 0) glGenTextures(1, &copyTexture);
    glBindTexture(GL_TEXTURE_2D, copyTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureWidth, textureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    copyTextureWidth = textureWidth;
    copyTextureHeight = textureHeight;
    return true;
}

// The copy over the whole window: opaque, unlit and unfogged, so every pixel is the filtered copy itself.
// The corners sample the centres of the copy's corner texels: linear filtering then never reaches the
// texels beyond the copy, which hold nothing drawn this frame.
void DrawCopy() {
    const double s1 = 0.5 / copyTextureWidth, s2 = (scaledWidth - 0.5) / copyTextureWidth;
    const double t1 = 0.5 / copyTextureHeight, t2 = (scaledHeight - 0.5) / copyTextureHeight;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_FOG);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2d(s1, t1);
    glVertex2d(-1, -1);
    glTexCoord2d(s2, t1);
    glVertex2d(1, -1);
    glTexCoord2d(s1, t2);
    glVertex2d(-1, 1);
    glTexCoord2d(s2, t2);
    glVertex2d(1, 1);
    glEnd();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_FOG);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

} // namespace

void SetRenderScale(double scale) { renderScale = scale; }

double RenderScale() {
    const double scale = renderScale;
    if (!(scale >= kMinRenderScale)) return kMinRenderScale; // also a scale that is not a number
    return std::min(scale, kMaxRenderScale);
}

void BeginScaledView() {
    scaledWidth = scaledHeight = 0;
    const double scale = RenderScale();
    if (scale >= kMaxRenderScale) return;
    const int width = ScaledSide(ViewWidth(), scale), height = ScaledSide(ViewHeight(), scale);
    if (!EnsureCopyTexture(width, height)) return; // too large to copy: drawn at full size instead
    scaledWidth = width;
    scaledHeight = height;
    glViewport(0, 0, scaledWidth, scaledHeight);
    // The copy will cover the rest of the window: clearing and drawing stay inside the part copied.
    glScissor(0, 0, scaledWidth, scaledHeight);
    glEnable(GL_SCISSOR_TEST);
}

void EndScaledView() {
    if (scaledWidth == 0) return;
    glBindTexture(GL_TEXTURE_2D, copyTexture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, scaledWidth, scaledHeight);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, ViewWidth(), ViewHeight());
    DrawCopy();
}

} // namespace game
