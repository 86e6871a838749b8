// Colour images in floating point, with the wrap-around pixel access that seamless textures need.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen {

struct Color {
    float r = 0, g = 0, b = 0;
};

inline Color Rgb(float r, float g, float b) { return Color{r, g, b}; }
inline Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Color operator*(Color a, float s) { return {a.r * s, a.g * s, a.b * s}; }
inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Color Mix(Color a, Color b, float t) { return a + (b - a) * t; }

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Smoothstep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Row 0 is the top row of the picture; the writers turn it into the file's own order.
struct Image {
    int width = 0, height = 0;
    std::vector<Color> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
    Color& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Color& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Reads with wrap-around, for seamless textures.
    const Color& Wrapped(int x, int y) const {
        x %= width;
        y %= height;
        return At(x < 0 ? x + width : x, y < 0 ? y + height : y);
    }
};

// 8-bit channel value of a colour component, rounded and clamped.
inline std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Box-filters an image down by an integer factor (used for the icon and the contact sheet).
Image Downscale(const Image& image, int factor);

} // namespace assetgen
