// One frame: clear, light 0 one frame behind the camera, then the camera and every group in order.
#include "app/frame.h"

#include <GL/gl.h>

#include "math/point3d.h"
#include "player/player.h"
#include "scene/scene.h"

namespace game {

namespace {

void SetCamera() {
    glLoadIdentity();
    glRotated(-player.pitch * kRadToDeg, 1, 0, 0);
    glRotated(player.yaw * kRadToDeg + 90, 0, 1, 0);
    glTranslated(-player.position.x, -player.position.y, -player.position.z);
}

} // namespace

void RenderFrame() {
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
    drawAll(eye.x, eye.y, eye.z, view.x, view.y, view.z);
    // (Pickups, monsters and mesh effects join here.)
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glLineWidth(4);
    // (Missiles join here.)
    glLineWidth(1);
    // (Shot lines, flashes and the monster pointer join here.)
    glEnable(GL_TEXTURE_2D);
    // (The overlays join here.)
    glEnable(GL_LIGHTING);
}

} // namespace game
