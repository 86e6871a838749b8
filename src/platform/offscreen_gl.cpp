// An offscreen OpenGL context: EGL without any window system, drawing into a framebuffer object.
#include "platform/offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

namespace game {

namespace {

// The framebuffer-object entry points are not part of GL 1.1; fetch them from the driver.
struct FramebufferCalls {
    // The pointers are null until load() has run, so nothing may call through this table before
    // load() has returned true.
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

    // Looks up every pointer before testing them, and succeeds only when none is null: one missing
    // entry point rules out the whole set.
    bool load() {
        genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(eglGetProcAddress("glGenFramebuffers"));
        bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(eglGetProcAddress("glBindFramebuffer"));
        deleteFramebuffers =
            reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(eglGetProcAddress("glDeleteFramebuffers"));
        genRenderbuffers = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(eglGetProcAddress("glGenRenderbuffers"));
        bindRenderbuffer = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(eglGetProcAddress("glBindRenderbuffer"));
        deleteRenderbuffers =
            reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(eglGetProcAddress("glDeleteRenderbuffers"));
        renderbufferStorage =
            reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(eglGetProcAddress("glRenderbufferStorage"));
        framebufferRenderbuffer =
            reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(eglGetProcAddress("glFramebufferRenderbuffer"));
        checkFramebufferStatus =
            reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(eglGetProcAddress("glCheckFramebufferStatus"));
        return genFramebuffers && bindFramebuffer && deleteFramebuffers && genRenderbuffers && bindRenderbuffer &&
               deleteRenderbuffers && renderbufferStorage && framebufferRenderbuffer && checkFramebufferStatus;
    }
};

// One table serves every OffscreenGL in the process: each createFramebuffer() that is reached
// fills it again, and the destructor calls through it.
FramebufferCalls fbo;

// Matches whole words in a space-separated list; a null list holds nothing. Looking for "EGL_foo"
// in "EGL_foo_bar EGL_foo", the first hit is followed by '_' and is passed over, and the second
// ends at the terminator and counts.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + length, name)) {
        // The start of the list is tested first, so p[-1] is never read before the string begins.
        const bool startsWord = p == list || p[-1] == ' ';
        const bool endsWord = p[length] == ' ' || p[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

// The surfaceless platform needs no window system at all; otherwise fall back to the default display.
EGLDisplay OpenDisplay(bool& surfaceless) {
    // Only the surfaceless success below sets this to true; on false, createContext() makes a
    // pbuffer to draw with.
    surfaceless = false;
    // Asking with no display gives the client extensions, which can be known before any display is
    // opened. The answer may be null, which HasExtension takes as an empty list.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        // A missing entry point or a display that will not initialize is no error here: control
        // drops through to the default display.
        if (getPlatformDisplay) {
            EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) {
                surfaceless = true;
                return display;
            }
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    return EGL_NO_DISPLAY;
}

} // namespace

OffscreenGL::OffscreenGL(int width, int height) : width_(width), height_(height) {
    // The framebuffer calls need the context that createContext() leaves current, so the order
    // matters; a failure stops the chain and leaves its own message in error_.
    ok_ = createContext() && createFramebuffer();
    if (ok_) {
        glViewport(0, 0, width_, height_);
        clear();
    }
}

bool OffscreenGL::createContext() {
    bool surfaceless = false;
    EGLDisplay display = OpenDisplay(surfaceless);
    if (display == EGL_NO_DISPLAY) {
        error_ = "no EGL display";
        return false;
    }
    // Each handle is stored as soon as it exists. The constructor returns normally even after a
    // failed step, so the destructor still runs and releases what was made.
    display_ = display;
    // EGL starts out bound to OpenGL ES, so this must come before eglCreateContext for the context
    // to be desktop OpenGL.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error_ = "EGL has no desktop OpenGL";
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,    EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,        8,               EGL_GREEN_SIZE,      8,
                                       EGL_BLUE_SIZE,       8,               EGL_DEPTH_SIZE,      16,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig can succeed with no match at all, hence the check on the count as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        error_ = "no EGL config for desktop OpenGL";
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error_ = "eglCreateContext failed";
        return false;
    }
    context_ = context;
    EGLSurface surface = EGL_NO_SURFACE;
    // A surfaceless display keeps EGL_NO_SURFACE, and the context is then made current with no
    // surface for drawing or reading.
    if (!surfaceless) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
        if (surface == EGL_NO_SURFACE) {
            error_ = "eglCreatePbufferSurface failed";
            return false;
        }
        surface_ = surface;
    }
    if (!eglMakeCurrent(display, surface, surface, context)) {
        error_ = "eglMakeCurrent failed";
        return false;
    }
    return true;
}

bool OffscreenGL::createFramebuffer() {
    if (!fbo.load()) {
        error_ = "no framebuffer objects";
        return false;
    }
    fbo.genFramebuffers(1, &framebuffer_);
    fbo.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    fbo.genRenderbuffers(1, &colorBuffer_);
    fbo.bindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    fbo.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    fbo.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    fbo.genRenderbuffers(1, &depthBuffer_);
    fbo.bindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    fbo.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    fbo.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (fbo.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error_ = "framebuffer incomplete";
        return false;
    }
    // These settings belong to the framebuffer bound above, so drawing and readPixel() use the
    // same colour buffer.
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    return true;
}

OffscreenGL::~OffscreenGL() {
    EGLDisplay display = static_cast<EGLDisplay>(display_);
    // A nonzero name means fbo.load() succeeded, so the pointers used here are set. The names
    // belong to this object's context, which must be the current one.
    if (framebuffer_) {
        fbo.bindFramebuffer(GL_FRAMEBUFFER, 0);
        fbo.deleteFramebuffers(1, &framebuffer_);
        fbo.deleteRenderbuffers(1, &colorBuffer_);
        fbo.deleteRenderbuffers(1, &depthBuffer_);
    }
    // The context is let go first, because EGL puts off destroying a context or surface that is
    // still current.
    if (display_) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display, static_cast<EGLSurface>(surface_));
    if (context_) eglDestroyContext(display, static_cast<EGLContext>(context_));
    // The display stays initialized: other contexts of the same process may still use it.
}

// Reads from whichever framebuffer is bound in the current context; a position outside it gives
// undefined values.
OffscreenGL::Pixel OffscreenGL::readPixel(int x, int y) const {
    Pixel pixel;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL writes four bytes in the order red, green, blue, alpha straight into Pixel, so its fields
    // must keep that order and type.
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

// Alpha is cleared to 0 too, so an untouched pixel reads back as 0, 0, 0, 0. glClear obeys the
// scissor test and write masks, so either can limit what is cleared.
void OffscreenGL::clear() const {
    glClearColor(0, 0, 0, 0);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace game
