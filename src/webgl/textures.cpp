// Textures and pixels: GL 1.x's names for formats and wrapping turned into WebGL's, and the colour buffer
// read back in the layout asked for.
#include "layer.h"

#include <cstdint>
#include <vector>

namespace webgl {

namespace {

// GL 1.x's component counts as internal formats: WebGL takes only the format itself.
GLenum FormatOf(GLint internalFormat, GLenum format) {
    switch (internalFormat) {
    case 1: return GL_LUMINANCE;
    case 2: return GL_LUMINANCE_ALPHA;
    case 3: return GL_RGB;
    case 4: return GL_RGBA;
    default: return internalFormat == static_cast<GLint>(format) ? format : static_cast<GLenum>(internalFormat);
    }
}

// Rows of RGBA pixels packed as RGB rows that start on the pack alignment.
void PackRgb(const std::vector<std::uint8_t>& rgba, int width, int height, int alignment, std::uint8_t* out) {
    const size_t row = static_cast<size_t>(width) * 3;
    const size_t stride = (row + alignment - 1) / alignment * alignment;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = &rgba[static_cast<size_t>(y) * width * 4];
        std::uint8_t* to = out + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            to[x * 3] = from[x * 4];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
}

} // namespace

} // namespace webgl

using namespace webgl;

extern "C" {

void glGenTextures(GLsizei count, GLuint* textures) { emscripten_glGenTextures(count, textures); }
void glDeleteTextures(GLsizei count, const GLuint* textures) { emscripten_glDeleteTextures(count, textures); }

void glBindTexture(GLenum target, GLuint texture) {
    Layer& layer = Current();
    if (layer.compiling != 0) {
        List& list = layer.lists[layer.compiling];
        ListCommand bind;
        bind.bind = true;
        bind.texture = texture;
        list.commands.push_back(bind);
        list.bindsTexture = true;
        list.lastTexture = texture;
        return;
    }
    layer.boundTexture = texture;
    emscripten_glBindTexture(target, texture);
}

// GL_CLAMP samples the border beyond the edge; the textures that ask for it are drawn with nearest
// filtering or never reach their edge, so clamping to the edge draws them the same.
void glTexParameteri(GLenum target, GLenum name, GLint value) {
    if (value == GL_CLAMP) value = GL_CLAMP_TO_EDGE;
    emscripten_glTexParameteri(target, name, value);
}

void glTexEnvi(GLenum, GLenum name, GLint value) {
    if (name == GL_TEXTURE_ENV_MODE) Current().textureEnvMode = static_cast<GLenum>(value);
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const GLvoid* pixels) {
    const GLenum webFormat = FormatOf(internalFormat, format);
    emscripten_glTexImage2D(target, level, static_cast<GLint>(webFormat), width, height, border, format, type,
                            pixels);
}

void glCopyTexSubImage2D(GLenum target, GLint level, GLint xOffset, GLint yOffset, GLint x, GLint y,
                         GLsizei width, GLsizei height) {
    emscripten_glCopyTexSubImage2D(target, level, xOffset, yOffset, x, y, width, height);
}

void glPixelStorei(GLenum name, GLint value) {
    if (name == GL_PACK_ALIGNMENT) Current().packAlignment = value;
    emscripten_glPixelStorei(name, value);
}

// WebGL reads RGBA bytes only: RGB is read as RGBA and packed.
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels) {
    if (format != GL_RGB || type != GL_UNSIGNED_BYTE) {
        emscripten_glReadPixels(x, y, width, height, format, type, pixels);
        return;
    }
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    emscripten_glPixelStorei(GL_PACK_ALIGNMENT, 4);
    emscripten_glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    emscripten_glPixelStorei(GL_PACK_ALIGNMENT, Current().packAlignment);
    PackRgb(rgba, width, height, Current().packAlignment, static_cast<std::uint8_t*>(pixels));
}

} // extern "C"
