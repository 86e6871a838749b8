// How the page makes its WebGL contexts: the game's on its canvas, and the simulator's offscreen ones.
#pragma once

#include <emscripten/html5.h>

namespace game {

// A WebGL context on the canvas of that selector: WebGL 2 where the browser has it, else WebGL 1 (the
// fixed-function layer draws alike through either), with a depth buffer and no antialiasing, as Mesa's
// framebuffers have none. 0 or less when the browser has neither.
EMSCRIPTEN_WEBGL_CONTEXT_HANDLE CreatePageContext(const char* selector, bool alpha, bool stencil,
                                                  bool preserveDrawingBuffer);

} // namespace game
