// The one shader program: texture x (scene ambient + light 0's ambient, diffuse and specular, with colour
// material and a local viewer), then linear fog on the eye-space depth; and the draws that feed it.
#include "layer.h"
#include "webgl_context.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace webgl {

namespace {

// Lighting is worked out per corner in eye space. A light behind the surface adds neither diffuse
// nor specular, and a shininess of 0 gives the full specular without calling pow(0, 0), which GLSL
// leaves undefined. Widened shifts by width over viewport in clip units: a width of 4 on a 400
// pixel viewport gives 0.01, which is 2 pixels, as the range -1 to 1 spans all 400. The factor
// clip.w cancels the later division by w. The choice of axis uses absolute values, so both ends of
// a line choose the same one.
const char* const kVertexShader = R"(
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute vec4 a_lineOther;
uniform mat4 u_modelview;
uniform mat4 u_modelviewProjection;
uniform mat3 u_normalMatrix;
uniform bool u_lighting;
uniform bool u_localViewer;
uniform bool u_colorMaterial;
uniform vec3 u_lightDirection;
uniform vec3 u_emission;
uniform vec3 u_ambient;
uniform vec3 u_lightDiffuse;
uniform vec3 u_specular;
uniform float u_shininess;
uniform vec4 u_materialAmbient;
uniform vec4 u_materialDiffuse;
uniform float u_lineWidth;
uniform vec2 u_viewport;
varying vec4 v_color;
varying vec2 v_texCoord;
varying float v_fogDepth;

vec4 Lit(vec4 eye) {
    vec4 ambient = u_colorMaterial ? a_color : u_materialAmbient;
    vec4 diffuse = u_colorMaterial ? a_color : u_materialDiffuse;
    vec3 n = u_normalMatrix * a_normal;
    vec3 c = u_emission + ambient.rgb * u_ambient;
    float nDotL = dot(n, u_lightDirection);
    if (nDotL > 0.0) {
        c += nDotL * diffuse.rgb * u_lightDiffuse;
        vec3 toViewer = u_localViewer ? normalize(-eye.xyz) : vec3(0.0, 0.0, 1.0);
        float nDotH = max(dot(n, normalize(u_lightDirection + toViewer)), 0.0);
        c += (u_shininess == 0.0 ? 1.0 : pow(nDotH, u_shininess)) * u_specular;
    }
    return vec4(c, diffuse.a);
}

// A corner of a wide line moved across it by half the width, up or down for a line that runs more across
// the screen than up it, sideways otherwise.
vec4 Widened(vec4 clip) {
    vec4 other = u_modelviewProjection * vec4(a_lineOther.xyz, 1.0);
    vec2 run = (other.xy / other.w - clip.xy / clip.w) * u_viewport;
    vec2 across = abs(run.x) >= abs(run.y) ? vec2(0.0, 1.0) : vec2(1.0, 0.0);
    clip.xy += across * a_lineOther.w * u_lineWidth / u_viewport * clip.w;
    return clip;
}

void main() {
    vec4 eye = u_modelview * vec4(a_position, 1.0);
    vec4 clip = u_modelviewProjection * vec4(a_position, 1.0);
    // A corner in or next to the eye's own plane (w near 0: straight beside or under the eye) lies beyond
    // the near plane, which clips it away; but SwiftShader clips such a triangle wrongly (one corner's values
    // all over it, or a part of it lost). Moved to a thousandth in front of the eye, the corner is clipped
    // away the same, and the part of the triangle left differs by less than a pixel.
    if (abs(clip.w) < 1.0e-3) clip.w = 1.0e-3;
    gl_Position = u_lineWidth > 0.0 ? Widened(clip) : clip;
    v_color = clamp(u_lighting ? Lit(eye) : a_color, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_fogDepth = abs(eye.z);
}
)";

// u_textureMode is 0 for no texture, 1 to multiply the colour by the texel and 2 to replace it;
// GiveTextureAndFog chooses it. Fog comes last, so it also covers the texture, and it leaves alpha
// alone. With start 10 and end 20, a depth of 15 gives f = 0.5, an even mix of fog and surface
// colour.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_sampler;
uniform int u_textureMode;
uniform bool u_fog;
uniform vec3 u_fogColor;
uniform float u_fogStart;
uniform float u_fogEnd;
varying vec4 v_color;
varying vec2 v_texCoord;
varying float v_fogDepth;

void main() {
    vec4 c = v_color;
    if (u_textureMode == 1) c *= texture2D(u_sampler, v_texCoord);
    if (u_textureMode == 2) c = texture2D(u_sampler, v_texCoord);
    if (u_fog) {
        float f = clamp((u_fogEnd - v_fogDepth) / (u_fogEnd - u_fogStart), 0.0, 1.0);
        c.rgb = mix(u_fogColor, c.rgb, f);
    }
    gl_FragColor = c;
}
)";

// Link looks up each of these names once. A name passed to SetFloats or SetInt must be in this
// list: the map's operator[] would otherwise insert it with location 0 instead of -1, and the
// value could land in another uniform.
const char* const kUniformNames[] = {
    "u_modelview", "u_modelviewProjection", "u_normalMatrix", "u_lighting", "u_localViewer",
    "u_colorMaterial",
    "u_lightDirection", "u_emission", "u_ambient", "u_lightDiffuse", "u_specular", "u_shininess",
    "u_materialAmbient", "u_materialDiffuse", "u_lineWidth", "u_viewport", "u_sampler", "u_textureMode",
    "u_fog", "u_fogColor", "u_fogStart", "u_fogEnd"};

// The layer that Current hands out; null until Current makes one or UseLayer sets one, and again
// after DeleteLayer removes the active one.
Layer* active = nullptr;

GLuint Compile(GLenum type, const char* text) {
    const GLuint shader = emscripten_glCreateShader(type);
    // The null lengths tell GL that the text ends at its terminating zero.
    emscripten_glShaderSource(shader, 1, &text, nullptr);
    emscripten_glCompileShader(shader);
    GLint compiled = 0;
    emscripten_glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // A failure is only reported: the shader is returned all the same, and the link then reports
    // its own failure.
    if (!compiled) {
        char log[1024] = {0};
        emscripten_glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::fprintf(stderr, "webgl: the shader does not compile: %s\n", log);
    }
    return shader;
}

void Link(Program& p) {
    p.program = emscripten_glCreateProgram();
    emscripten_glAttachShader(p.program, Compile(GL_VERTEX_SHADER, kVertexShader));
    emscripten_glAttachShader(p.program, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
    emscripten_glLinkProgram(p.program);
    GLint linked = 0;
    emscripten_glGetProgramiv(p.program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {0};
        emscripten_glGetProgramInfoLog(p.program, sizeof(log), nullptr, log);
        std::fprintf(stderr, "webgl: the shader program does not link: %s\n", log);
    }
    // The uniform calls name no program and go to the one in use, so this must come before the
    // first SetFloats or SetInt.
    emscripten_glUseProgram(p.program);
    // A location is -1 when the linked program has no such active input; Attribute and the uniform
    // setters skip those.
    p.position = emscripten_glGetAttribLocation(p.program, "a_position");
    p.normal = emscripten_glGetAttribLocation(p.program, "a_normal");
    p.color = emscripten_glGetAttribLocation(p.program, "a_color");
    p.texCoord = emscripten_glGetAttribLocation(p.program, "a_texCoord");
    p.lineOther = emscripten_glGetAttribLocation(p.program, "a_lineOther");
    for (const char* name : kUniformNames)
        p.uniforms[name] = emscripten_glGetUniformLocation(p.program, name);
}

// A uniform given only when its value changed since it was last given.
bool Changed(Program& p, GLint location, const float* values, size_t count) {
    std::vector<float>& given = p.given[location];
    // The comparison is by bytes, against a copy kept for this location. The copy starts empty, so
    // the first value is sent whatever it is, zeros included. It stays true only while these
    // uniforms are set through SetFloats and SetInt alone.
    if (given.size() == count && std::memcmp(given.data(), values, count * sizeof(float)) == 0) return false;
    given.assign(values, values + count);
    return true;
}

void SetFloats(Program& p, const char* name, const float* values, size_t count) {
    const GLint location = p.uniforms[name];
    // The location is tested first, so that nothing is recorded for a uniform the program does not
    // have.
    if (location < 0 || !Changed(p, location, values, count)) return;
    // The count alone picks the call: 9 floats are a 3 x 3 matrix, and the default case takes the
    // 16 of a 4 x 4 one. Any new count needs a case of its own.
    switch (count) {
    case 1: emscripten_glUniform1f(location, values[0]); break;
    case 2: emscripten_glUniform2f(location, values[0], values[1]); break;
    case 3: emscripten_glUniform3fv(location, 1, values); break;
    case 4: emscripten_glUniform4fv(location, 1, values); break;
    case 9: emscripten_glUniformMatrix3fv(location, 1, GL_FALSE, values); break;
    default: emscripten_glUniformMatrix4fv(location, 1, GL_FALSE, values); break;
    }
}

void SetInt(Program& p, const char* name, int value) {
    const GLint location = p.uniforms[name];
    // Kept as a float to share the record with SetFloats; the small flags and modes given here are
    // exact in float.
    const float asFloat = static_cast<float>(value);
    if (location >= 0 && Changed(p, location, &asFloat, 1)) emscripten_glUniform1i(location, value);
}

// The inverse transpose of the modelview's upper 3 x 3, which turns normals into eye space.
std::array<float, 9> NormalMatrix(const Matrix& m) {
    const double a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A modelview that flattens space has no inverse. The zero scale then makes the normals zero,
    // so the light's diffuse and specular drop out and only emission and ambient remain. For
    // glScalef(2, 1, 1) the determinant is 2 and the diagonal comes out as 0.5, 1, 1.
    const double s = det == 0 ? 0 : 1 / det;
    // Column-major: the transpose of the inverse is the cofactor matrix over the determinant.
    return {static_cast<float>((e * i - f * h) * s), static_cast<float>((c * h - b * i) * s),
            static_cast<float>((b * f - c * e) * s), static_cast<float>((f * g - d * i) * s),
            static_cast<float>((a * i - c * g) * s), static_cast<float>((c * d - a * f) * s),
            static_cast<float>((d * h - e * g) * s), static_cast<float>((b * g - a * h) * s),
            static_cast<float>((a * e - b * d) * s)};
}

void GiveMatrices(Layer& layer) {
    Program& p = layer.shader;
    // The position by the product of the two matrices, made on the CPU in float as Mesa makes it.
    SetFloats(p, "u_modelview", layer.modelview.back().data(), 16);
    // The modelview is given on its own as well, because lighting and fog need the position in eye
    // space, before the projection.
    const Matrix product = Multiply(layer.projection.back(), layer.modelview.back());
    SetFloats(p, "u_modelviewProjection", product.data(), 16);
    // Only the lighting code reads the normal matrix, so unlit draws are spared the inverse. The
    // uniform may be out of date meanwhile, but the next lit draw compares and gives it again.
    if (layer.enables.lighting)
        SetFloats(p, "u_normalMatrix", NormalMatrix(layer.modelview.back()).data(), 9);
}

void GiveLighting(Layer& layer) {
    Program& p = layer.shader;
    const Lighting& l = layer.lighting;
    const bool lit = layer.enables.lighting;
    SetInt(p, "u_lighting", lit ? 1 : 0);
    // The shader reads the values below only when lit, so they can wait; a change made meanwhile
    // is found by the comparison at the next lit draw.
    if (!lit) return;
    const bool light = layer.enables.light0;
    const float* position = l.lightPosition;
    const float length =
        std::sqrt(position[0] * position[0] + position[1] * position[1] + position[2] * position[2]);
    // Only the direction of the light is used, the same for every corner. It is already in eye
    // coordinates, so no matrix is applied here.
    const float direction[3] = {position[0] / length, position[1] / length, position[2] / length};
    const float none[3] = {0, 0, 0};
    float ambient[3], specular[3];
    for (int k = 0; k < 3; ++k) {
        // The material's part is left to the shader, since with colour material it is the corner's
        // own colour. The specular has no such case and is multiplied out here.
        ambient[k] = l.sceneAmbient[k] + (light ? l.lightAmbient[k] : 0);
        specular[k] = l.lightSpecular[k] * l.materialSpecular[k];
    }
    // The corner's colour stands in for the material only with both the switch on and this mode;
    // otherwise the material's own ambient and diffuse are used.
    const bool follows = layer.enables.colorMaterial && l.colorMaterialMode == GL_AMBIENT_AND_DIFFUSE;
    SetInt(p, "u_localViewer", l.localViewer ? 1 : 0);
    SetInt(p, "u_colorMaterial", follows ? 1 : 0);
    SetFloats(p, "u_lightDirection", direction, 3);
    SetFloats(p, "u_emission", l.materialEmission, 3);
    SetFloats(p, "u_ambient", ambient, 3);
    // With light 0 off, zero diffuse and specular leave emission plus the scene's ambient, without
    // a switch of its own in the shader.
    SetFloats(p, "u_lightDiffuse", light ? l.lightDiffuse : none, 3);
    SetFloats(p, "u_specular", light ? specular : none, 3);
    SetFloats(p, "u_shininess", &l.shininess, 1);
    SetFloats(p, "u_materialAmbient", l.materialAmbient, 4);
    SetFloats(p, "u_materialDiffuse", l.materialDiffuse, 4);
}

void GiveTextureAndFog(Layer& layer, bool wide) {
    Program& p = layer.shader;
    int mode = 0;
    // Texture name 0 counts as no texture even while texturing is on. An environment mode other
    // than GL_REPLACE multiplies.
    if (layer.enables.texture2D && layer.boundTexture != 0) mode = layer.textureEnvMode == GL_REPLACE ? 2 : 1;
    SetInt(p, "u_textureMode", mode);
    SetInt(p, "u_sampler", 0);
    SetInt(p, "u_fog", layer.enables.fog ? 1 : 0);
    SetFloats(p, "u_fogColor", layer.fog.color, 3);
    SetFloats(p, "u_fogStart", &layer.fog.start, 1);
    SetFloats(p, "u_fogEnd", &layer.fog.end, 1);
    // A width of 0 tells the vertex shader to leave the corners where they are, so it must be
    // given for ordinary draws too, or the width of the last wide line would stay in force.
    const float width = wide ? layer.lineWidth : 0;
    const float viewport[2] = {static_cast<float>(layer.viewport[2]), static_cast<float>(layer.viewport[3])};
    SetFloats(p, "u_lineWidth", &width, 1);
    SetFloats(p, "u_viewport", viewport, 2);
}

// An attribute from the bound buffer at that offset, or the constant value when it comes from the
// current values.
void Attribute(GLint index, int size, bool fromArray, int stride, size_t offset, const float* constant) {
    if (index < 0) return;
    const GLuint at = static_cast<GLuint>(index);
    if (fromArray) {
        emscripten_glEnableVertexAttribArray(at);
        // With an array buffer bound, the pointer argument is a byte offset into that buffer.
        const void* pointer = reinterpret_cast<const void*>(offset);
        emscripten_glVertexAttribPointer(at, size, GL_FLOAT, GL_FALSE, stride, pointer);
        return;
    }
    // The array switch outlasts a draw, so an attribute an earlier draw took from a buffer must be
    // switched off before its constant value counts.
    emscripten_glDisableVertexAttribArray(at);
    if (size == 2) emscripten_glVertexAttrib2fv(at, constant);
    if (size == 3) emscripten_glVertexAttrib3fv(at, constant);
    if (size == 4) emscripten_glVertexAttrib4fv(at, constant);
}

void Draw(GLenum mode, int first, int count, const List* list, bool wide) {
    Layer& layer = Current();
    // Comes before the Give calls, which need the uniform locations and the program in use.
    Prepare(layer);
    FreeDeadObjects(layer);
    GiveMatrices(layer);
    GiveLighting(layer);
    GiveTextureAndFog(layer, wide);
    const Program& p = layer.shader;
    // A LineCorner begins with its Vertex, so the Vertex offsets below hold for both layouts; only
    // the stride differs.
    const int stride = wide ? static_cast<int>(sizeof(LineCorner)) : static_cast<int>(sizeof(Vertex));
    const CurrentValues& now = layer.current;
    const float noLine[4] = {0, 0, 0, 0};
    Attribute(p.position, 3, true, stride, offsetof(Vertex, position), nullptr);
    // The pointers refer to the array buffer bound at this moment, so the caller must have bound
    // its own before the draw. Without a list all of these come from the buffer. With one, an
    // attribute the list never set follows the current value at the time of the call.
    Attribute(p.normal, 3, !list || list->setsNormal, stride, offsetof(Vertex, normal), now.normal);
    Attribute(p.color, 4, !list || list->setsColor, stride, offsetof(Vertex, color), now.color);
    Attribute(p.texCoord, 2, !list || list->setsTexCoord, stride, offsetof(Vertex, texCoord), now.texCoord);
    // Four floats are read from otherEnd, which has three: the fourth is side, next to it in
    // LineCorner, and arrives as a_lineOther.w.
    Attribute(p.lineOther, 4, wide, stride, offsetof(LineCorner, otherEnd), noLine);
    emscripten_glDrawArrays(mode, first, count);
}

} // namespace

Layer& Current() {
    // The first use without a layer makes one, so callers get a valid reference and never test for
    // null.
    if (!active) active = NewLayer();
    return *active;
}

Layer* NewLayer() {
    Layer* layer = new Layer;
    // The shared record lists every layer, so that code dealing with shared textures and lists can
    // reach the contexts that are not current.
    Objects().layers.push_back(layer);
    return layer;
}

Layer* UseLayer(Layer* layer) {
    // The layer that was active goes back to the caller, who can restore it with a second call; it
    // may be null.
    Layer* before = active;
    active = layer;
    return before;
}

void DeleteLayer(Layer* layer) {
    // Cleared before the delete, so that Current makes a new layer instead of returning a freed
    // one. The pointer also leaves the shared record, which would otherwise still hold it.
    if (active == layer) active = nullptr;
    std::vector<Layer*>& layers = Objects().layers;
    layers.erase(std::remove(layers.begin(), layers.end(), layer), layers.end());
    delete layer;
}

void Prepare(Layer& layer) {
    if (layer.ready) return;
    // Set before the work, so the program is made once per layer, even when compiling or linking
    // fails.
    layer.ready = true;
    Link(layer.shader);
    emscripten_glGenBuffers(1, &layer.streamBuffer);
}

void Stream(Layer& layer, const void* bytes, long size) {
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, layer.streamBuffer);
    // Replaces the whole content of the buffer and leaves it bound, as the draw that follows needs
    // it. Prepare must have run, or streamBuffer would still be 0.
    emscripten_glBufferData(GL_ARRAY_BUFFER, size, bytes, GL_STREAM_DRAW);
}

void DrawArrays(GLenum mode, int first, int count, const List* list) {
    Draw(mode, first, count, list, false);
}

void DrawLineCorners(int count) { Draw(GL_TRIANGLES, 0, count, nullptr, true); }

// Each line as two triangles over its four corners; culling is off for them, as lines are never culled.
void DrawWideLines(const std::vector<Vertex>& corners) {
    Layer& layer = Current();
    std::vector<LineCorner> quads;
    // Two corners in become six out, hence three times the number.
    quads.reserve(corners.size() * 3);
    // The test on k + 1 drops a last corner that has no partner.
    for (size_t k = 0; k + 1 < corners.size(); k += 2) {
        const Vertex& a = corners[k];
        const Vertex& b = corners[k + 1];
        auto corner = [&quads](const Vertex& at, const Vertex& other, float side) {
            LineCorner c{at, {other.position[0], other.position[1], other.position[2]}, side};
            quads.push_back(c);
        };
        // The side is a fixed direction on the screen, not one relative to the way the line runs,
        // so a and b with the same sign lie on the same edge. The triangles are a-, a+, b+ and a-,
        // b+, b-, which share the diagonal from a- to b+.
        corner(a, b, -1);
        corner(a, b, 1);
        corner(b, a, 1);
        corner(a, b, -1);
        corner(b, a, 1);
        corner(b, a, -1);
    }
    if (quads.empty()) return;
    // Must run before Stream, which fills the buffer made here; Draw's own call to it then returns
    // at once.
    Prepare(layer);
    Stream(layer, quads.data(), static_cast<long>(quads.size() * sizeof(LineCorner)));
    // The winding of the quads depends on which way the line runs, so culling would drop some of
    // them. The layer's own switch is read again after the draw to turn culling back on.
    if (layer.enables.cullFace) SetCapability(GL_CULL_FACE, false);
    DrawLineCorners(static_cast<int>(quads.size()));
    if (layer.enables.cullFace) SetCapability(GL_CULL_FACE, true);
}

} // namespace webgl
