// An offscreen OpenGL context in the page: a WebGL context on a canvas of its own, hidden, of the size asked
// for, drawn through the page's fixed-function layer with a state of its own. The context that was current
// before (the game's) and its state are current again once it is gone.
#include "platform/offscreen_gl.h"

#include <GL/gl.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <string>

#include "platform/webgl_context_web.h"
#include "webgl_context.h"

namespace game {

namespace {

// The context handle kept in the interface's pointer fields.
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE Handle(void* kept) {
    return static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(kept));
}

// A hidden canvas of that size added to the page, named by its id.
EM_JS(void, AddOffscreenCanvas, (const char* id, int width, int height), {
    const canvas = document.createElement('canvas');
    canvas.id = UTF8ToString(id);
    canvas.width = width;
    canvas.height = height;
    canvas.style.display = 'none';
    document.body.appendChild(canvas);
});

EM_JS(void, RemoveOffscreenCanvas, (const char* id), {
    const canvas = document.getElementById(UTF8ToString(id));
    if (canvas) canvas.remove();
});

int canvasesMade = 0;

std::string CanvasId(unsigned number) { return "arena-offscreen-" + std::to_string(number); }

} // namespace

OffscreenGL::OffscreenGL(int width, int height) : width_(width), height_(height) {
    ok_ = createContext() && createFramebuffer();
}

OffscreenGL::~OffscreenGL() {
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = Handle(context_);
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE before = Handle(display_);
    if (context > 0) {
        webgl::DeleteLayer(webgl::UseLayer(static_cast<webgl::Layer*>(surface_)));
        emscripten_webgl_make_context_current(before);
        emscripten_webgl_destroy_context(context);
    }
    RemoveOffscreenCanvas(CanvasId(colorBuffer_).c_str());
}

bool OffscreenGL::createContext() {
    colorBuffer_ = static_cast<unsigned>(++canvasesMade);
    const std::string id = CanvasId(colorBuffer_);
    AddOffscreenCanvas(id.c_str(), width_, height_);
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE before = emscripten_webgl_get_current_context();
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = game::CreatePageContext(("#" + id).c_str(), true, false, true);
    if (context <= 0) {
        error_ = "the page gives no WebGL context (" + std::to_string(context) + ")";
        return false;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_webgl_destroy_context(context);
        error_ = "the WebGL context cannot be made current";
        return false;
    }
    display_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(before));
    context_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(context));
    surface_ = webgl::UseLayer(webgl::NewLayer());
    return true;
}

// The canvas's own drawing buffer is the framebuffer (WebGL's 0): colour and depth, the size asked for.
bool OffscreenGL::createFramebuffer() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_get_context_attributes(Handle(context_), &attributes);
    depthBuffer_ = attributes.depth ? 1 : 0;
    if (!depthBuffer_) {
        error_ = "the WebGL context has no depth buffer";
        return false;
    }
    framebuffer_ = 0;
    glViewport(0, 0, width_, height_);
    return true;
}

OffscreenGL::Pixel OffscreenGL::readPixel(int x, int y) const {
    unsigned char rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return Pixel{rgba[0], rgba[1], rgba[2], rgba[3]};
}

void OffscreenGL::clear() const {
    glClearColor(0, 0, 0, 0);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace game
