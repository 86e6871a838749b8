// The layer's own state for one WebGL context, and the browser's WebGL calls it makes: what the files of
// src/webgl share and nothing outside them sees.
#pragma once

#include <GL/gl.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace webgl {

// A column-major 4 x 4 matrix in float, as Mesa keeps its matrices.
using Matrix = std::array<float, 16>;
Matrix Identity();
Matrix Multiply(const Matrix& a, const Matrix& b);
// The point (x, y, z, w) transformed by m.
std::array<float, 4> Transform(const Matrix& m, float x, float y, float z, float w);

// One corner as the shader takes it.
struct Vertex {
    float position[3];
    float normal[3];
    float color[4];
    float texCoord[2];
};

// A corner of a wide line's quad: the corner, the line's other end, and the side of the line it lies on
// (-1 or 1).
struct LineCorner {
    Vertex corner;
    float otherEnd[3];
    float side;
};

// A part of a display list: a texture bound, or a run of its vertices drawn as one primitive.
struct ListCommand {
    bool bind = false;
    GLuint texture = 0;
    GLenum mode = GL_TRIANGLES;
    int first = 0, count = 0;
};

// A display list: its vertices (kept, for every context that calls it to make its own buffer of them),
// its commands, and the current values it leaves behind.
struct List {
    std::vector<Vertex> vertices;
    std::vector<ListCommand> commands;
    bool setsNormal = false, setsTexCoord = false, setsColor = false, bindsTexture = false;
    float lastNormal[3] = {0, 0, 1};
    float lastTexCoord[2] = {0, 0};
    float lastColor[4] = {1, 1, 1, 1};
    GLuint lastTexture = 0;
};

// The switches the layer keeps itself (WebGL has none of them) or mirrors.
struct Enables {
    bool fog = false, lighting = false, texture2D = false, light0 = false, colorMaterial = false;
    bool depthTest = false, cullFace = false, blend = false, scissorTest = false, normalize = false;
};

// The current vertex attributes.
struct CurrentValues {
    float color[4] = {1, 1, 1, 1};
    float normal[3] = {0, 0, 1};
    float texCoord[2] = {0, 0};
};

struct Lighting {
    float sceneAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
    float lightAmbient[4] = {0, 0, 0, 1};
    float lightDiffuse[4] = {1, 1, 1, 1};
    float lightSpecular[4] = {1, 1, 1, 1};
    float lightPosition[4] = {0, 0, 1, 0}; // in eye coordinates, as glLightfv left it
    float materialAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
    float materialDiffuse[4] = {0.8f, 0.8f, 0.8f, 1};
    float materialSpecular[4] = {0, 0, 0, 1};
    float materialEmission[4] = {0, 0, 0, 1};
    float shininess = 0;
    GLenum colorMaterialMode = GL_AMBIENT_AND_DIFFUSE;
    bool localViewer = false;
};

struct Fog {
    float color[4] = {0, 0, 0, 0};
    float start = 0, end = 1, density = 1;
    GLenum mode = GL_EXP;
};

// What glPushAttrib saved of the groups it was given.
struct SavedAttributes {
    GLbitfield mask = 0;
    Enables enables;
    CurrentValues current;
    GLuint texture = 0;
    GLenum textureEnvMode = GL_MODULATE;
    GLenum blendSource = GL_ONE, blendDestination = GL_ZERO;
    float clearColor[4] = {0, 0, 0, 0};
};

// The shader program, where its inputs are, and the uniform values it was last given.
struct Program {
    GLuint program = 0;
    GLint position = -1, normal = -1, color = -1, texCoord = -1, lineOther = -1;
    std::map<std::string, GLint> uniforms;
    std::map<GLint, std::vector<float>> given;
};

// Everything the layer keeps for one context.
struct Layer {
    Enables enables;
    CurrentValues current;
    Lighting lighting;
    Fog fog;
    GLenum matrixMode = GL_MODELVIEW;
    std::vector<Matrix> modelview{Identity()}, projection{Identity()}, texture{Identity()};
    std::vector<SavedAttributes> savedAttributes;
    GLuint boundTexture = 0;
    GLenum textureEnvMode = GL_MODULATE;
    GLenum blendSource = GL_ONE, blendDestination = GL_ZERO;
    float clearColor[4] = {0, 0, 0, 0};
    float lineWidth = 1;
    int viewport[4] = {0, 0, 0, 0};
    int packAlignment = 4;

    // glBegin .. glEnd: the primitive and its corners so far.
    bool inside = false;
    GLenum primitive = GL_TRIANGLES;
    std::vector<Vertex> corners;

    // The display list being compiled (0 for none) with the current values its commands set, which leave
    // the context's own untouched until the list is called.
    GLuint compiling = 0;
    CurrentValues listCurrent;
    int unpackAlignment = 4;

    // This context's own WebGL objects for the shared textures and lists, made when first used here, and
    // those of textures and lists deleted while another context was current, freed when this one draws.
    std::map<GLuint, GLuint> textures;
    std::map<GLuint, GLuint> listBuffers;
    std::vector<GLuint> deadTextures, deadLists;

    Program shader;
    GLuint streamBuffer = 0;
    bool ready = false; // the program and buffer are made
};

// The state of the current context.
Layer& Current();

// A texture as the program made it: its parameters and its image, for every context that binds it.
struct SharedTexture {
    std::map<GLenum, GLint> parameters;
    bool hasImage = false;
    GLint level = 0, alignment = 4;
    GLenum format = GL_RGBA, type = GL_UNSIGNED_BYTE;
    GLsizei width = 0, height = 0;
    std::vector<unsigned char> pixels; // empty for an image given without pixels
};

// The textures and display lists, shared by every context as GL shares them between contexts of one share
// group: the program's names are the layer's, and each context makes its own WebGL objects of them.
struct SharedObjects {
    std::map<GLuint, SharedTexture> textures;
    GLuint nextTexture = 1;
    std::map<GLuint, List> lists;
    GLuint nextList = 1;
    std::vector<Layer*> layers; // every context's state
};
SharedObjects& Objects();
// This context's WebGL texture for the program's name, made (and filled) when first bound here; 0 for 0.
GLuint ContextTexture(Layer& layer, GLuint name);
// This context's buffer of a list's vertices, made when first called here.
GLuint ContextListBuffer(Layer& layer, GLuint id, const List& list);
// Frees every context's objects of a texture or list that is deleted: the current one's at once, the
// others' when they next draw.
void ForgetTexture(GLuint name);
void ForgetList(GLuint id);
// Frees the objects this context was left to free.
void FreeDeadObjects(Layer& layer);

// Draws vertices from the bound array buffer with the state now in force; a list's vertices take the
// attributes it never set from the current values.
void DrawArrays(GLenum mode, int first, int count, const List* list);
// Draws the wide line corners in the stream buffer as triangles.
void DrawLineCorners(int count);
// Draws lines wider than one pixel as quads across the screen: corners in pairs, one line each.
void DrawWideLines(const std::vector<Vertex>& corners);
// Makes the program and the stream buffer on first use.
void Prepare(Layer& layer);
// The stream buffer bound and filled with these bytes.
void Stream(Layer& layer, const void* bytes, long size);

// The primitive WebGL draws for a GL 1.x one, with the corners rearranged where it needs them (quads
// become triangles).
GLenum Assemble(GLenum mode, std::vector<Vertex>& corners);

// Sets a WebGL capability on or off.
void SetCapability(GLenum cap, bool on);

} // namespace webgl

// The browser's WebGL calls (emscripten's names for them, which leave the GL names to this layer).
extern "C" {
void emscripten_glEnable(GLenum cap);
void emscripten_glDisable(GLenum cap);
void emscripten_glClear(GLbitfield mask);
void emscripten_glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void emscripten_glClearDepthf(GLfloat depth);
void emscripten_glDepthFunc(GLenum func);
void emscripten_glBlendFunc(GLenum source, GLenum destination);
void emscripten_glCullFace(GLenum mode);
void emscripten_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void emscripten_glScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void emscripten_glFlush(void);
void emscripten_glFinish(void);
void emscripten_glGetIntegerv(GLenum name, GLint* values);
void emscripten_glGenTextures(GLsizei count, GLuint* textures);
void emscripten_glDeleteTextures(GLsizei count, const GLuint* textures);
void emscripten_glBindTexture(GLenum target, GLuint texture);
void emscripten_glTexParameteri(GLenum target, GLenum name, GLint value);
void emscripten_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                             GLint border, GLenum format, GLenum type, const void* pixels);
void emscripten_glCopyTexSubImage2D(GLenum target, GLint level, GLint xOffset, GLint yOffset, GLint x,
                                    GLint y, GLsizei width, GLsizei height);
void emscripten_glPixelStorei(GLenum name, GLint value);
void emscripten_glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                             void* pixels);
GLuint emscripten_glCreateShader(GLenum type);
void emscripten_glShaderSource(GLuint shader, GLsizei count, const char* const* text, const GLint* lengths);
void emscripten_glCompileShader(GLuint shader);
void emscripten_glGetShaderiv(GLuint shader, GLenum name, GLint* value);
void emscripten_glGetShaderInfoLog(GLuint shader, GLsizei size, GLsizei* length, char* log);
GLuint emscripten_glCreateProgram(void);
void emscripten_glAttachShader(GLuint program, GLuint shader);
void emscripten_glLinkProgram(GLuint program);
void emscripten_glGetProgramiv(GLuint program, GLenum name, GLint* value);
void emscripten_glGetProgramInfoLog(GLuint program, GLsizei size, GLsizei* length, char* log);
void emscripten_glUseProgram(GLuint program);
GLint emscripten_glGetAttribLocation(GLuint program, const char* name);
GLint emscripten_glGetUniformLocation(GLuint program, const char* name);
void emscripten_glUniform1i(GLint location, GLint value);
void emscripten_glUniform1f(GLint location, GLfloat value);
void emscripten_glUniform2f(GLint location, GLfloat x, GLfloat y);
void emscripten_glUniform3fv(GLint location, GLsizei count, const GLfloat* values);
void emscripten_glUniform4fv(GLint location, GLsizei count, const GLfloat* values);
void emscripten_glUniformMatrix3fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values);
void emscripten_glUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* values);
void emscripten_glGenBuffers(GLsizei count, GLuint* buffers);
void emscripten_glDeleteBuffers(GLsizei count, const GLuint* buffers);
void emscripten_glBindBuffer(GLenum target, GLuint buffer);
void emscripten_glBufferData(GLenum target, long size, const void* data, GLenum usage);
void emscripten_glEnableVertexAttribArray(GLuint index);
void emscripten_glDisableVertexAttribArray(GLuint index);
void emscripten_glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized,
                                      GLsizei stride, const void* pointer);
void emscripten_glVertexAttrib2fv(GLuint index, const GLfloat* values);
void emscripten_glVertexAttrib3fv(GLuint index, const GLfloat* values);
void emscripten_glVertexAttrib4fv(GLuint index, const GLfloat* values);
void emscripten_glDrawArrays(GLenum mode, GLint first, GLsizei count);
// The context the calls go to; 0 before the program has made one (html5_webgl.h's handle).
int emscripten_webgl_get_current_context(void);
}

// The WebGL names that GL 1.x's header does not hold.
#define GL_FLOAT 0x1406
#define GL_ARRAY_BUFFER 0x8892
#define GL_STATIC_DRAW 0x88E4
#define GL_STREAM_DRAW 0x88E0
#define GL_FRAGMENT_SHADER 0x8B30
#define GL_VERTEX_SHADER 0x8B31
#define GL_COMPILE_STATUS 0x8B81
#define GL_LINK_STATUS 0x8B82
#define GL_CLAMP_TO_EDGE 0x812F
