// Drawing helpers shared by the textures: per-pixel painting, relief lighting and shape distances.
#pragma once

#include <cmath>
#include <vector>

#include "image.h"

namespace assetgen {

// Calls f(u, v) at every pixel centre, u across and v down, both in 0..1.
template <class F>
Image Paint(int width, int height, F f) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.At(x, y) = f((static_cast<float>(x) + 0.5f) / width, (static_cast<float>(y) + 0.5f) / height);
    return image;
}

// A surface before lighting: its colour, its height (about 0..1) and light of its own.
struct Relief {
    Image albedo, glow;
    std::vector<float> height;
    explicit Relief(int size) : albedo(size, size), glow(size, size), height(static_cast<size_t>(size) * size) {}
    int Size() const { return albedo.width; }
};

// Fills a relief from f(u, v, colour, height, glow) at every pixel centre.
template <class F>
Relief Sculpt(int size, F f) {
    Relief relief(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t i = static_cast<size_t>(y) * size + x;
            f((static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size, relief.albedo.pixels[i],
              relief.height[i], relief.glow.pixels[i]);
        }
    return relief;
}

// Lights the relief from the upper left (slopes from wrapped neighbours, so seams stay seamless);
// `bumpiness` scales the slopes, flat ground keeps its colour.
Image Light(const Relief& relief, float bumpiness);

// Scales every pixel so that the average over any square of (2 radius + 1) pixels around it is the
// average of the whole image: detail stays, the broad light and dark patches that mark a repeating
// tile go.
void EvenOut(Image& image, int radius);

// Signed distances (negative inside) in the units of the coordinates given.
inline float SdCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
inline float SdBox(float x, float y, float cx, float cy, float hx, float hy) {
    const float dx = std::fabs(x - cx) - hx, dy = std::fabs(y - cy) - hy;
    const float ox = std::fmax(dx, 0.0f), oy = std::fmax(dy, 0.0f);
    return std::hypot(ox, oy) + std::fmin(std::fmax(dx, dy), 0.0f);
}
float SdSegment(float x, float y, float ax, float ay, float bx, float by);
// Convex polygon given as x, y pairs in either winding.
float SdConvex(float x, float y, const std::vector<float>& xy);

// Anti-aliased coverage of a signed distance for a pixel `pixel` units wide.
inline float Cover(float distance, float pixel) { return Clamp01(0.5f - distance / pixel); }
// Distance to the nearest integer multiple of `period` on a wrapping axis, in 0..period/2.
inline float GridDistance(float t, float period) {
    const float m = std::fmod(t, period);
    const float r = m < 0 ? m + period : m;
    return std::fmin(r, period - r);
}
inline float Fract(float t) { return t - std::floor(t); }

} // namespace assetgen
