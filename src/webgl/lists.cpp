// Display lists: each kept as one vertex buffer and the texture binds between its runs of vertices.
// Calling one leaves the current normal, texture coordinate, colour and texture at the list's last ones.
#include "layer.h"

#include <cstring>

namespace webgl {

namespace {

void Upload(List& list) {
    if (list.vertices.empty()) return;
    emscripten_glGenBuffers(1, &list.buffer);
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, list.buffer);
    emscripten_glBufferData(GL_ARRAY_BUFFER, static_cast<long>(list.vertices.size() * sizeof(Vertex)),
                            list.vertices.data(), GL_STATIC_DRAW);
    std::vector<Vertex>().swap(list.vertices);
}

void Release(List& list) {
    if (list.buffer != 0) emscripten_glDeleteBuffers(1, &list.buffer);
    list.buffer = 0;
}

// The current values a called list leaves behind.
void LeaveCurrent(Layer& layer, const List& list) {
    if (list.setsNormal) std::memcpy(layer.current.normal, list.lastNormal, sizeof(list.lastNormal));
    if (list.setsTexCoord) std::memcpy(layer.current.texCoord, list.lastTexCoord, sizeof(list.lastTexCoord));
    if (list.setsColor) glColor4f(list.lastColor[0], list.lastColor[1], list.lastColor[2], list.lastColor[3]);
    if (list.bindsTexture) glBindTexture(GL_TEXTURE_2D, list.lastTexture);
}

} // namespace

} // namespace webgl

using namespace webgl;

extern "C" {

GLuint glGenLists(GLsizei range) {
    Layer& layer = Current();
    if (range <= 0) return 0;
    const GLuint first = layer.nextList;
    layer.nextList += static_cast<GLuint>(range);
    return first;
}

void glNewList(GLuint list, GLenum) {
    Layer& layer = Current();
    if (list == 0 || layer.compiling != 0) return;
    Release(layer.lists[list]);
    layer.lists[list] = List();
    layer.compiling = list;
    layer.listCurrent = layer.current;
}

void glEndList(void) {
    Layer& layer = Current();
    if (layer.compiling == 0) return;
    List& list = layer.lists[layer.compiling];
    const CurrentValues& last = layer.listCurrent;
    std::memcpy(list.lastNormal, last.normal, sizeof(list.lastNormal));
    std::memcpy(list.lastTexCoord, last.texCoord, sizeof(list.lastTexCoord));
    std::memcpy(list.lastColor, last.color, sizeof(list.lastColor));
    layer.compiling = 0;
    Prepare(layer);
    Upload(list);
}

void glCallList(GLuint id) {
    Layer& layer = Current();
    const auto found = layer.lists.find(id);
    if (found == layer.lists.end() || layer.compiling != 0) return;
    const List& list = found->second;
    for (const ListCommand& command : list.commands) {
        if (command.bind) {
            glBindTexture(GL_TEXTURE_2D, command.texture);
            continue;
        }
        emscripten_glBindBuffer(GL_ARRAY_BUFFER, list.buffer);
        DrawArrays(command.mode, command.first, command.count, &list);
    }
    LeaveCurrent(layer, list);
}

void glDeleteLists(GLuint list, GLsizei range) {
    Layer& layer = Current();
    for (GLsizei k = 0; k < range; ++k) {
        const auto found = layer.lists.find(list + static_cast<GLuint>(k));
        if (found == layer.lists.end()) continue;
        Release(found->second);
        layer.lists.erase(found);
    }
}

} // extern "C"
