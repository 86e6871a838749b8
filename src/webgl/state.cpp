// The switches, the attribute stack, fog, light 0 and the material, and the calls passed on to WebGL as
// they are.
#include "layer.h"

#include <cstring>

namespace webgl {

namespace {

// The layer's own copy of a switch; null for one it does not know.
bool* Switch(Enables& enables, GLenum cap) {
    switch (cap) {
    case GL_FOG: return &enables.fog;
    case GL_LIGHTING: return &enables.lighting;
    case GL_TEXTURE_2D: return &enables.texture2D;
    case GL_LIGHT0: return &enables.light0;
    case GL_COLOR_MATERIAL: return &enables.colorMaterial;
    case GL_NORMALIZE: return &enables.normalize;
    case GL_DEPTH_TEST: return &enables.depthTest;
    case GL_CULL_FACE: return &enables.cullFace;
    case GL_BLEND: return &enables.blend;
    case GL_SCISSOR_TEST: return &enables.scissorTest;
    default: return nullptr;
    }
}

// WebGL's own switches, set to the layer's copies.
void ApplyCapabilities(const Enables& enables) {
    SetCapability(GL_DEPTH_TEST, enables.depthTest);
    SetCapability(GL_CULL_FACE, enables.cullFace);
    SetCapability(GL_BLEND, enables.blend);
    SetCapability(GL_SCISSOR_TEST, enables.scissorTest);
}

void Copy4(float* to, const GLfloat* from) { std::memcpy(to, from, 4 * sizeof(float)); }

// The light's position in eye coordinates: transformed by the modelview matrix when it is given.
void SetLightPosition(Lighting& lighting, const GLfloat* p) {
    const std::array<float, 4> eye = Transform(Current().modelview.back(), p[0], p[1], p[2], p[3]);
    for (int k = 0; k < 4; ++k) lighting.lightPosition[k] = eye[k];
}

} // namespace

void SetCapability(GLenum cap, bool on) {
    if (on)
        emscripten_glEnable(cap);
    else
        emscripten_glDisable(cap);
}

} // namespace webgl

using namespace webgl;

extern "C" {

void glEnable(GLenum cap) {
    if (bool* on = Switch(Current().enables, cap)) *on = true;
    if (cap == GL_DEPTH_TEST || cap == GL_CULL_FACE || cap == GL_BLEND || cap == GL_SCISSOR_TEST)
        SetCapability(cap, true);
}

void glDisable(GLenum cap) {
    if (bool* on = Switch(Current().enables, cap)) *on = false;
    if (cap == GL_DEPTH_TEST || cap == GL_CULL_FACE || cap == GL_BLEND || cap == GL_SCISSOR_TEST)
        SetCapability(cap, false);
}

GLboolean glIsEnabled(GLenum cap) {
    const bool* on = Switch(Current().enables, cap);
    return on && *on ? GL_TRUE : GL_FALSE;
}

void glPushAttrib(GLbitfield mask) {
    Layer& layer = Current();
    SavedAttributes saved;
    saved.mask = mask;
    saved.enables = layer.enables;
    saved.current = layer.current;
    saved.texture = layer.boundTexture;
    saved.textureEnvMode = layer.textureEnvMode;
    saved.blendSource = layer.blendSource;
    saved.blendDestination = layer.blendDestination;
    Copy4(saved.clearColor, layer.clearColor);
    layer.savedAttributes.push_back(saved);
}

void glPopAttrib(void) {
    Layer& layer = Current();
    if (layer.savedAttributes.empty()) return;
    const SavedAttributes saved = layer.savedAttributes.back();
    layer.savedAttributes.pop_back();
    // The texture group holds the 2D texture's switch and the colour-buffer group blending's.
    if (saved.mask & GL_ENABLE_BIT) {
        layer.enables = saved.enables;
        ApplyCapabilities(layer.enables);
    }
    if (saved.mask & GL_TEXTURE_BIT) {
        layer.enables.texture2D = saved.enables.texture2D;
        layer.textureEnvMode = saved.textureEnvMode;
        glBindTexture(GL_TEXTURE_2D, saved.texture);
    }
    if (saved.mask & GL_COLOR_BUFFER_BIT) {
        layer.enables.blend = saved.enables.blend;
        SetCapability(GL_BLEND, layer.enables.blend);
        glBlendFunc(saved.blendSource, saved.blendDestination);
        glClearColor(saved.clearColor[0], saved.clearColor[1], saved.clearColor[2], saved.clearColor[3]);
    }
    if (saved.mask & GL_CURRENT_BIT) layer.current = saved.current;
}

void glHint(GLenum, GLenum) {}

void glGetIntegerv(GLenum name, GLint* values) {
    if (name == GL_VIEWPORT) {
        std::memcpy(values, Current().viewport, sizeof(Current().viewport));
        return;
    }
    emscripten_glGetIntegerv(name, values);
}

// The matrices as the layer keeps them, each float widened.
void glGetDoublev(GLenum name, GLdouble* values) {
    const Layer& layer = Current();
    const Matrix* m = nullptr;
    if (name == GL_MODELVIEW_MATRIX) m = &layer.modelview.back();
    if (name == GL_PROJECTION_MATRIX) m = &layer.projection.back();
    if (!m) return;
    for (int k = 0; k < 16; ++k) values[k] = (*m)[k];
}

void glFlush(void) { emscripten_glFlush(); }
void glFinish(void) { emscripten_glFinish(); }

void glClear(GLbitfield mask) { emscripten_glClear(mask); }

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    const GLfloat colour[4] = {red, green, blue, alpha};
    Copy4(Current().clearColor, colour);
    emscripten_glClearColor(red, green, blue, alpha);
}

void glClearDepth(GLclampd depth) { emscripten_glClearDepthf(static_cast<float>(depth)); }
void glDepthFunc(GLenum func) { emscripten_glDepthFunc(func); }

void glBlendFunc(GLenum source, GLenum destination) {
    Current().blendSource = source;
    Current().blendDestination = destination;
    emscripten_glBlendFunc(source, destination);
}

void glCullFace(GLenum mode) { emscripten_glCullFace(mode); }

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    int* viewport = Current().viewport;
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = width;
    viewport[3] = height;
    // The renderer may set its view before the window's context is made (a field of view read from the
    // settings): the viewport is then kept for the projection and given to WebGL by the next call.
    if (emscripten_webgl_get_current_context() != 0) emscripten_glViewport(x, y, width, height);
}

void glScissor(GLint x, GLint y, GLsizei width, GLsizei height) { emscripten_glScissor(x, y, width, height); }
void glLineWidth(GLfloat width) { Current().lineWidth = width; }

void glFogf(GLenum name, GLfloat value) {
    Fog& fog = Current().fog;
    if (name == GL_FOG_START) fog.start = value;
    if (name == GL_FOG_END) fog.end = value;
    if (name == GL_FOG_DENSITY) fog.density = value;
    if (name == GL_FOG_MODE) fog.mode = static_cast<GLenum>(value);
}

void glFogi(GLenum name, GLint value) { glFogf(name, static_cast<float>(value)); }

void glFogfv(GLenum name, const GLfloat* values) {
    if (name == GL_FOG_COLOR)
        Copy4(Current().fog.color, values);
    else
        glFogf(name, values[0]);
}

// Light 0 is the only light the layer draws.
void glLightfv(GLenum light, GLenum name, const GLfloat* values) {
    if (light != GL_LIGHT0) return;
    Lighting& lighting = Current().lighting;
    if (name == GL_AMBIENT) Copy4(lighting.lightAmbient, values);
    if (name == GL_DIFFUSE) Copy4(lighting.lightDiffuse, values);
    if (name == GL_SPECULAR) Copy4(lighting.lightSpecular, values);
    if (name == GL_POSITION) SetLightPosition(lighting, values);
}

void glLightModeli(GLenum name, GLint value) {
    if (name == GL_LIGHT_MODEL_LOCAL_VIEWER) Current().lighting.localViewer = value != 0;
}

void glMaterialfv(GLenum face, GLenum name, const GLfloat* values) {
    if (face == GL_BACK) return;
    Lighting& lighting = Current().lighting;
    if (name == GL_AMBIENT || name == GL_AMBIENT_AND_DIFFUSE) Copy4(lighting.materialAmbient, values);
    if (name == GL_DIFFUSE || name == GL_AMBIENT_AND_DIFFUSE) Copy4(lighting.materialDiffuse, values);
    if (name == GL_SPECULAR) Copy4(lighting.materialSpecular, values);
    if (name == GL_EMISSION) Copy4(lighting.materialEmission, values);
    if (name == GL_SHININESS) lighting.shininess = values[0];
}

void glColorMaterial(GLenum, GLenum mode) { Current().lighting.colorMaterialMode = mode; }

} // extern "C"
