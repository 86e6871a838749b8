// The textures and display lists every context shares: kept by the layer, each context's WebGL objects of
// them made when that context first uses them.
#include "layer.h"

namespace webgl {

namespace {

// The texture must already be bound to GL_TEXTURE_2D, since these calls act on the binding.
// ContextTexture binds it first.
void Fill(const SharedTexture& texture) {
    for (const auto& [name, value] : texture.parameters)
        emscripten_glTexParameteri(GL_TEXTURE_2D, name, value);
    // A name can have parameters before it is given an image, so they are applied before this
    // return.
    if (!texture.hasImage) return;
    // The kept rows carry the padding they were given with: at alignment 4, a 3-pixel RGB row of 9
    // bytes takes 12. Reading them with another alignment would skew the image.
    emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, texture.alignment);
    // With no kept pixels, null makes WebGL allocate the image without copying data.
    emscripten_glTexImage2D(GL_TEXTURE_2D, texture.level, static_cast<GLint>(texture.format), texture.width,
                            texture.height, 0, texture.format, texture.type,
                            texture.pixels.empty() ? nullptr : texture.pixels.data());
    // The program's own later uploads rely on the alignment it set, so it is put back.
    emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, Current().unpackAlignment);
}

} // namespace

SharedObjects& Objects() {
    // Made on the first call and never deleted, so references to it stay valid even during the
    // destructors of other statics.
    static SharedObjects* const objects = new SharedObjects;
    return *objects;
}

GLuint ContextTexture(Layer& layer, GLuint name) {
    if (name == 0) return 0;
    const auto made = layer.textures.find(name);
    if (made != layer.textures.end()) return made->second;
    GLuint own = 0;
    emscripten_glGenTextures(1, &own);
    layer.textures[name] = own;
    // Only the first use changes the binding; a name found above returns without binding, so the
    // caller binds the result itself.
    emscripten_glBindTexture(GL_TEXTURE_2D, own);
    const auto shared = Objects().textures.find(name);
    if (shared != Objects().textures.end()) Fill(shared->second);
    return own;
}

GLuint ContextListBuffer(Layer& layer, GLuint id, const List& list) {
    const auto made = layer.listBuffers.find(id);
    if (made != layer.listBuffers.end()) return made->second;
    GLuint buffer = 0;
    emscripten_glGenBuffers(1, &buffer);
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The vertices are uploaded once. Later changes to the list reach this context only after
    // ForgetList has dropped the entry.
    emscripten_glBufferData(GL_ARRAY_BUFFER, static_cast<long>(list.vertices.size() * sizeof(Vertex)),
                            list.vertices.data(), GL_STATIC_DRAW);
    layer.listBuffers[id] = buffer;
    return buffer;
}

namespace {

void FreeTexture(Layer& layer, GLuint name) {
    const auto made = layer.textures.find(name);
    if (made == layer.textures.end()) return;
    emscripten_glDeleteTextures(1, &made->second);
    layer.textures.erase(made);
}

void FreeList(Layer& layer, GLuint id) {
    const auto made = layer.listBuffers.find(id);
    if (made == layer.listBuffers.end()) return;
    emscripten_glDeleteBuffers(1, &made->second);
    layer.listBuffers.erase(made);
}

} // namespace

void ForgetTexture(GLuint name) {
    Layer& current = Current();
    // A WebGL object can be deleted only in its own context, so the other layers just queue the
    // name.
    for (Layer* layer : Objects().layers) {
        if (layer == &current)
            FreeTexture(current, name);
        else if (layer->textures.count(name) != 0)
            layer->deadTextures.push_back(name);
    }
}

void ForgetList(GLuint id) {
    Layer& current = Current();
    for (Layer* layer : Objects().layers) {
        if (layer == &current)
            FreeList(current, id);
        else if (layer->listBuffers.count(id) != 0)
            layer->deadLists.push_back(id);
    }
}

// The layer's context must be current. A name queued twice does no harm, as FreeTexture and
// FreeList return when the entry is gone.
void FreeDeadObjects(Layer& layer) {
    for (const GLuint name : layer.deadTextures) FreeTexture(layer, name);
    for (const GLuint id : layer.deadLists) FreeList(layer, id);
    layer.deadTextures.clear();
    layer.deadLists.clear();
}

} // namespace webgl
