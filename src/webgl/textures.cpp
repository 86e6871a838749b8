// Textures and pixels: GL 1.x's names for formats and wrapping turned into WebGL's, and the colour buffer
// read back in the layout asked for.
#include "layer.h"

#include <cstdint>
#include <vector>

namespace webgl {

namespace {

// GL 1.x's component counts as internal formats: WebGL takes only the format itself.
GLenum FormatOf(GLint internalFormat) {
    switch (internalFormat) {
    case 1: return GL_LUMINANCE;
    case 2: return GL_LUMINANCE_ALPHA;
    case 3: return GL_RGB;
    case 4: return GL_RGBA;
    default: return static_cast<GLenum>(internalFormat);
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

// The image given to the bound texture, kept for the other contexts that bind it.
void Keep(const Layer& layer, GLint level, GLenum format, GLsizei width, GLsizei height, GLenum type,
          const GLvoid* pixels) {
    const auto shared = Objects().textures.find(layer.boundTexture);
    if (shared == Objects().textures.end() || type != GL_UNSIGNED_BYTE) return;
    SharedTexture& texture = shared->second;
    texture.hasImage = true;
    texture.level = level;
    texture.alignment = layer.unpackAlignment;
    texture.format = format;
    texture.type = type;
    texture.width = width;
    texture.height = height;
    texture.pixels.clear();
    if (!pixels) return;
    const int channels = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : format == GL_LUMINANCE_ALPHA ? 2 : 1;
    const size_t row = static_cast<size_t>(width) * channels;
    const size_t stride = (row + layer.unpackAlignment - 1) / layer.unpackAlignment * layer.unpackAlignment;
    const size_t size = height > 0 ? stride * (height - 1) + row : 0;
    const auto* bytes = static_cast<const unsigned char*>(pixels);
    texture.pixels.assign(bytes, bytes + size);
}

} // namespace

} // namespace webgl

using namespace webgl;

extern "C" {

// Texture names are the layer's, shared by every context and never given twice.
void glGenTextures(GLsizei count, GLuint* textures) {
    for (GLsizei k = 0; k < count; ++k) {
        textures[k] = Objects().nextTexture++;
        Objects().textures[textures[k]] = SharedTexture();
    }
}

void glDeleteTextures(GLsizei count, const GLuint* textures) {
    for (GLsizei k = 0; k < count; ++k) {
        ForgetTexture(textures[k]);
        Objects().textures.erase(textures[k]);
        if (Current().boundTexture == textures[k]) Current().boundTexture = 0;
    }
}

void glBindTexture(GLenum target, GLuint texture) {
    Layer& layer = Current();
    if (layer.compiling != 0) {
        List& list = Objects().lists[layer.compiling];
        ListCommand bind;
        bind.bind = true;
        bind.texture = texture;
        list.commands.push_back(bind);
        list.bindsTexture = true;
        list.lastTexture = texture;
        return;
    }
    layer.boundTexture = texture;
    emscripten_glBindTexture(target, ContextTexture(layer, texture));
}

// GL_CLAMP samples the border beyond the edge; the textures that ask for it are drawn with nearest
// filtering or never reach their edge, so clamping to the edge draws them the same.
void glTexParameteri(GLenum target, GLenum name, GLint value) {
    if (value == GL_CLAMP) value = GL_CLAMP_TO_EDGE;
    const auto shared = Objects().textures.find(Current().boundTexture);
    if (shared != Objects().textures.end()) shared->second.parameters[name] = value;
    emscripten_glTexParameteri(target, name, value);
}

void glTexEnvi(GLenum, GLenum name, GLint value) {
    if (name == GL_TEXTURE_ENV_MODE) Current().textureEnvMode = static_cast<GLenum>(value);
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const GLvoid* pixels) {
    const GLenum webFormat = FormatOf(internalFormat);
    Keep(Current(), level, webFormat, width, height, type, pixels);
    emscripten_glTexImage2D(target, level, static_cast<GLint>(webFormat), width, height, border, format, type,
                            pixels);
}

void glCopyTexSubImage2D(GLenum target, GLint level, GLint xOffset, GLint yOffset, GLint x, GLint y,
                         GLsizei width, GLsizei height) {
    emscripten_glCopyTexSubImage2D(target, level, xOffset, yOffset, x, y, width, height);
}

void glPixelStorei(GLenum name, GLint value) {
    if (name == GL_PACK_ALIGNMENT) Current().packAlignment = value;
    if (name == GL_UNPACK_ALIGNMENT) Current().unpackAlignment = value;
    emscripten_glPixelStorei(name, value);
}

// WebGL reads RGBA bytes only: RGB is read as RGBA and packed.
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                  GLvoid* pixels) {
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
