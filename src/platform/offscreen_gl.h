// An offscreen OpenGL context (EGL, no window system) for the simulator's --render and the GL tests.
#pragma once

#include <string>

namespace game {

// Creates a desktop-GL compatibility context with no X server (EGL's surfaceless platform, else the default
// display with a pbuffer), makes it current and binds a width x height RGBA + depth framebuffer, with the
// viewport covering it. Fixed-function drawing then lands in that framebuffer and readPixel reads it back.
class OffscreenGL {
public:
    struct Pixel {
        unsigned char r = 0, g = 0, b = 0, a = 0;
    };

    explicit OffscreenGL(int width = 128, int height = 128);
    ~OffscreenGL();
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    // False when no context could be made; error() then says which step failed.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The pixel at (x, y), GL window coordinates: (0, 0) is the bottom-left corner.
    Pixel readPixel(int x, int y) const;
    // Clears colour and depth to black / far.
    void clear() const;

private:
    bool createContext();
    bool createFramebuffer();

    int width_, height_;
    bool ok_ = false;
    std::string error_;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    unsigned framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
};

} // namespace game
