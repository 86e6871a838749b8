// Fog, clear colour, depth, blending, culling, light 0, material; the projection following the drawable.
#include "render/gl_state.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "render/textures.h"

namespace game {

namespace {

int viewWidth = kScreenWidth;
int viewHeight = kScreenHeight;
double fieldOfView = kDefaultFieldOfView;
// Whether ResizeView has run: only then is there a context whose projection a new field of view redoes.
bool viewSized = false;

} // namespace

int ViewWidth() { return viewWidth; }
int ViewHeight() { return viewHeight; }
double FieldOfView() {
    return fieldOfView;
}

void SetFieldOfView(double degrees) {
    // Not a number is no angle at all: the game's own view then.
    if (std::isnan(degrees)) degrees = kDefaultFieldOfView;
    fieldOfView = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
    if (viewSized) ResizeView(viewWidth, viewHeight);
}

int LargestViewportSide() {
    GLint dimensions[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dimensions);
    return std::min(dimensions[0], dimensions[1]);
}

std::string InitGLState() {
    const GLfloat fogColor[4] = {0.5f, 0.7f, 0.8f, 1.0f};
    glEnable(GL_FOG);
    glFogfv(GL_FOG_COLOR, fogColor);
    glFogf(GL_FOG_DENSITY, 0.01f);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 70.0f);
    glFogi(GL_FOG_MODE, GL_LINEAR);

    const std::string fault = LoadTextures();
    if (!fault.empty()) return fault;

    glClearColor(0.5f, 0.7f, 0.8f, 0.0f);
    glClearDepth(1.0);
    glDepthFunc(GL_LESS);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHT0);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    const GLfloat materialSpecular[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, materialSpecular);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    const GLfloat lightSpecular[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    glLightfv(GL_LIGHT0, GL_SPECULAR, lightSpecular);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    return "";
}

void ResizeView(int width, int height) {
    if (width <= 0) width = 1;
    if (height <= 0) height = 1;
    viewWidth = width;
    viewHeight = height;
    viewSized = true;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The vertical field of view is the one chosen (45 degrees unless set) and the aspect follows the
    // drawable, so nothing is stretched; at the game's own 1280 x 1024 it is exactly 1.25.
    gluPerspective(fieldOfView, static_cast<double>(width) / height, 0.2f, 70.0);
    gluLookAt(0, 0, 0, 0, 0, -5, 0, 1, 0);
    glMatrixMode(GL_MODELVIEW);
}

} // namespace game
