// One frame: clear, light 0 one frame behind the camera, then the camera and every group in order.
#include "app/frame.h"

#include <GL/gl.h>

#include "app/hud.h"
#include "app/scaled_view.h"
#include "app/shell.h"
#include "effects/effects.h"
#include "math/point3d.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "scene/scene.h"
#include "weapons/missiles.h"
#include "weapons/pickups.h"

namespace game {

namespace {

void SetCamera() {
    glLoadIdentity();
    glRotated(-player.pitch * kRadToDeg, 1, 0, 0);
    glRotated(player.yaw * kRadToDeg + 90, 0, 1, 0);
    glTranslated(-player.position.x, -player.position.y, -player.position.z);
}

// The HUD, then the status overlays, whatever the HUD shows.
void DrawOverlays() {
    Begin2D();
    DrawHud();
    DrawHurtTint();
    DrawEnergyTint();
    DrawHealth();
    DrawAmmo();
    End2D();
}

} // namespace

void RenderFrame() {
    BeginScaledView();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Set before the camera is reset, so the light is transformed by last frame's camera.
    const GLfloat lightPosition[4] = {1, 1, 3, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    DrawFrame();
}

void DrawFrame() {
    SetCamera();
    glEnable(GL_TEXTURE_2D);
    const Point3D& eye = player.position;
    const Point3D& view = player.lookDir;
    // The world is drawn in white with opaque textures, so every fragment's alpha is 1 and blending would
    // write the fragment's own colour: the same picture without reading the colour buffer back.
    glDisable(GL_BLEND);
    drawAll(eye.x, eye.y, eye.z, view.x, view.y, view.z);
    glEnable(GL_BLEND);
    // Hands the world to the renderer: a software renderer then fills it on its own threads while the
    // pickups, monsters and effects are sent. The picture is the same; only the waiting overlaps.
    glFlush();
    DrawPickups(eye, view);
    monsters.Draw();
    UpdateMeshEffects(eye, view);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glLineWidth(4);
    UpdateMissiles();
    glLineWidth(1);
    DrawShotLines();
    DrawFlashes();
    if (showPointer) DrawMonsterPointer();
    glEnable(GL_TEXTURE_2D);
    // The overlays are drawn at the window's full resolution, whatever the render scale.
    EndScaledView();
    DrawOverlays();
    glEnable(GL_LIGHTING);
}

} // namespace game
