// One frame: clear, light 0 one frame behind the camera, then the camera and every group in order.
#include "render/frame.h"

#include <GL/gl.h>

#include "math/point3d.h"
#include "render/actors.h"
#include "render/hud.h"
#include "render/scaled_view.h"
#include "render/world_meshes.h"

namespace game {

namespace {

void SetCamera(const ViewPoint& camera) {
    glLoadIdentity();
    glRotated(-camera.pitch * kRadToDeg, 1, 0, 0);
    glRotated(camera.yaw * kRadToDeg + 90, 0, 1, 0);
    glTranslated(-camera.eye.x, -camera.eye.y, -camera.eye.z);
}

// The HUD, then the status overlays, whatever the HUD shows.
void DrawOverlays(const Overlay& overlay) {
    Begin2D();
    DrawHud(overlay);
    DrawHurtTint(overlay);
    DrawEnergyTint(overlay);
    DrawHealth(overlay);
    DrawAmmo(overlay);
    End2D();
}

} // namespace

ViewPoint ViewPointOf(const TickPicture& picture) { return ViewPoint{picture.eye, picture.yaw, picture.pitch}; }

void RenderFrame(const TickPicture& picture, const ViewPoint* lightCamera) {
    BeginScaledView();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (lightCamera) SetCamera(*lightCamera);
    // Set before the camera is reset, so the light is transformed by last frame's camera.
    const GLfloat lightPosition[4] = {1, 1, 3, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    DrawFrame(picture);
}

void ClearFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

void DrawFrame(const TickPicture& picture) {
    CompileWorldMeshes();
    SetCamera(ViewPointOf(picture));
    glEnable(GL_TEXTURE_2D);
    // The world is drawn in white with opaque textures, so every fragment's alpha is 1 and blending would
    // write the fragment's own colour: the same picture without reading the colour buffer back.
    glDisable(GL_BLEND);
    DrawStaticWorld(picture.eye, picture.view);
    glEnable(GL_BLEND);
    // Hands the world to the renderer: a software renderer then fills it on its own threads while the
    // pickups, monsters and effects are sent. The picture is the same; only the waiting overlaps.
    glFlush();
    DrawPickups(picture);
    DrawMonsters(picture);
    DrawMeshEffects(picture);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glLineWidth(4);
    DrawMissiles(picture);
    glLineWidth(1);
    DrawShotLines(picture);
    DrawFlashes(picture);
    if (picture.showPointer) DrawMonsterPointer(picture);
    glEnable(GL_TEXTURE_2D);
    // The overlays are drawn at the window's full resolution, whatever the render scale.
    EndScaledView();
    DrawOverlays(picture.overlay);
    glEnable(GL_LIGHTING);
}

} // namespace game
