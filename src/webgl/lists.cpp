// Display lists: each kept as one vertex buffer and the texture binds between its runs of vertices.
// Calling one leaves the current normal, texture coordinate, colour and texture at the list's last ones.
#include "layer.h"

#include <cstring>

namespace webgl {

namespace {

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

// List names are never given twice, so a context's buffer of a deleted list is never taken for another's.
GLuint glGenLists(GLsizei range) {
    SharedObjects& objects = Objects();
    if (range <= 0) return 0;
    const GLuint first = objects.nextList;
    objects.nextList += static_cast<GLuint>(range);
    return first;
}

void glNewList(GLuint list, GLenum) {
    Layer& layer = Current();
    if (list == 0 || layer.compiling != 0) return;
    ForgetList(list);
    Objects().lists[list] = List();
    layer.compiling = list;
    layer.listCurrent = layer.current;
}

void glEndList(void) {
    Layer& layer = Current();
    if (layer.compiling == 0) return;
    List& list = Objects().lists[layer.compiling];
    const CurrentValues& last = layer.listCurrent;
    std::memcpy(list.lastNormal, last.normal, sizeof(list.lastNormal));
    std::memcpy(list.lastTexCoord, last.texCoord, sizeof(list.lastTexCoord));
    std::memcpy(list.lastColor, last.color, sizeof(list.lastColor));
    layer.compiling = 0;
}

void glCallList(GLuint id) {
    Layer& layer = Current();
    const auto found = Objects().lists.find(id);
    if (found == Objects().lists.end() || layer.compiling != 0) return;
    const List& list = found->second;
    for (const ListCommand& command : list.commands) {
        if (command.bind) {
            glBindTexture(GL_TEXTURE_2D, command.texture);
            continue;
        }
        emscripten_glBindBuffer(GL_ARRAY_BUFFER, ContextListBuffer(layer, id, list));
        DrawArrays(command.mode, command.first, command.count, &list);
    }
    LeaveCurrent(layer, list);
}

void glDeleteLists(GLuint list, GLsizei range) {
    for (GLsizei k = 0; k < range; ++k) {
        const GLuint id = list + static_cast<GLuint>(k);
        ForgetList(id);
        Objects().lists.erase(id);
    }
}

} // extern "C"
