// Immediate mode: the current colour, normal and texture coordinate, and glBegin .. glEnd gathered into a
// vertex array that is drawn at glEnd (or kept in the display list being compiled).
#include "layer.h"

namespace webgl {

namespace {

// Where a call's current value goes: a list being compiled keeps its own until it is called.
CurrentValues& Writing() {
    Layer& layer = Current();
    return layer.compiling != 0 ? layer.listCurrent : layer.current;
}

void SetColor(float r, float g, float b, float a) {
    Layer& layer = Current();
    float* color = Writing().color;
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
    if (layer.compiling != 0) {
        Objects().lists[layer.compiling].setsColor = true;
        return;
    }
    // The colour material follows the colour while it is on, and keeps the last one when turned off.
    if (!layer.enables.colorMaterial) return;
    Lighting& lighting = layer.lighting;
    const GLenum mode = lighting.colorMaterialMode;
    for (int k = 0; k < 4; ++k) {
        if (mode == GL_AMBIENT || mode == GL_AMBIENT_AND_DIFFUSE) lighting.materialAmbient[k] = color[k];
        if (mode == GL_DIFFUSE || mode == GL_AMBIENT_AND_DIFFUSE) lighting.materialDiffuse[k] = color[k];
    }
}

void SetNormal(float x, float y, float z) {
    float* normal = Writing().normal;
    normal[0] = x;
    normal[1] = y;
    normal[2] = z;
    Layer& layer = Current();
    if (layer.compiling != 0) Objects().lists[layer.compiling].setsNormal = true;
}

void SetTexCoord(float s, float t) {
    float* texCoord = Writing().texCoord;
    texCoord[0] = s;
    texCoord[1] = t;
    Layer& layer = Current();
    if (layer.compiling != 0) Objects().lists[layer.compiling].setsTexCoord = true;
}

void AddVertex(float x, float y, float z) {
    Layer& layer = Current();
    if (!layer.inside) return;
    const CurrentValues& now = Writing();
    Vertex v{};
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    for (int k = 0; k < 3; ++k) v.normal[k] = now.normal[k];
    for (int k = 0; k < 4; ++k) v.color[k] = now.color[k];
    v.texCoord[0] = now.texCoord[0];
    v.texCoord[1] = now.texCoord[1];
    layer.corners.push_back(v);
}

// The corners of quads as two triangles each, 0 1 2 and 0 2 3, as Mesa splits them.
void QuadsToTriangles(std::vector<Vertex>& corners) {
    std::vector<Vertex> triangles;
    triangles.reserve(corners.size() / 4 * 6);
    for (size_t q = 0; q + 3 < corners.size(); q += 4) {
        const size_t order[6] = {0, 1, 2, 0, 2, 3};
        for (size_t k : order) triangles.push_back(corners[q + k]);
    }
    corners.swap(triangles);
}

// The primitive kept in the list being compiled: its corners appended to the list's, one command.
void KeepInList(Layer& layer, GLenum mode) {
    List& list = Objects().lists[layer.compiling];
    ListCommand draw;
    draw.mode = mode;
    draw.first = static_cast<int>(list.vertices.size());
    draw.count = static_cast<int>(layer.corners.size());
    list.vertices.insert(list.vertices.end(), layer.corners.begin(), layer.corners.end());
    list.commands.push_back(draw);
}

} // namespace

GLenum Assemble(GLenum mode, std::vector<Vertex>& corners) {
    switch (mode) {
    case GL_QUADS: QuadsToTriangles(corners); return GL_TRIANGLES;
    case GL_QUAD_STRIP: return GL_TRIANGLE_STRIP;
    case GL_POLYGON: return GL_TRIANGLE_FAN;
    default: return mode;
    }
}

} // namespace webgl

using namespace webgl;

extern "C" {

void glBegin(GLenum mode) {
    Layer& layer = Current();
    layer.inside = true;
    layer.primitive = mode;
    layer.corners.clear();
}

void glEnd(void) {
    Layer& layer = Current();
    if (!layer.inside) return;
    layer.inside = false;
    const GLenum mode = Assemble(layer.primitive, layer.corners);
    if (layer.corners.empty()) return;
    if (layer.compiling != 0) return KeepInList(layer, mode);
    if (mode == GL_LINES && layer.lineWidth > 1) return DrawWideLines(layer.corners);
    Prepare(layer);
    Stream(layer, layer.corners.data(), static_cast<long>(layer.corners.size() * sizeof(Vertex)));
    DrawArrays(mode, 0, static_cast<int>(layer.corners.size()), nullptr);
}

void glVertex2i(GLint x, GLint y) { AddVertex(static_cast<float>(x), static_cast<float>(y), 0); }
void glVertex2f(GLfloat x, GLfloat y) { AddVertex(x, y, 0); }
void glVertex2d(GLdouble x, GLdouble y) { AddVertex(static_cast<float>(x), static_cast<float>(y), 0); }
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { AddVertex(x, y, z); }
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) {
    AddVertex(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z) { SetNormal(x, y, z); }
void glNormal3d(GLdouble x, GLdouble y, GLdouble z) {
    SetNormal(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

void glTexCoord2f(GLfloat s, GLfloat t) { SetTexCoord(s, t); }
void glTexCoord2d(GLdouble s, GLdouble t) { SetTexCoord(static_cast<float>(s), static_cast<float>(t)); }

void glColor3f(GLfloat red, GLfloat green, GLfloat blue) { SetColor(red, green, blue, 1); }
void glColor3d(GLdouble red, GLdouble green, GLdouble blue) {
    SetColor(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue), 1);
}
void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) { SetColor(red, green, blue, alpha); }
void glColor4d(GLdouble red, GLdouble green, GLdouble blue, GLdouble alpha) {
    SetColor(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
             static_cast<float>(alpha));
}

} // extern "C"
