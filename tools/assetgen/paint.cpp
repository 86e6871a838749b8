// Relief lighting and shape distance functions for the texture painters.
#include "paint.h"

namespace assetgen {

// Takes a normal from the height differences at each pixel and shades the albedo by its angle to
// the light. The heights are only read, so the result does not depend on the pixel order.
Image Light(const Relief& relief, float bumpiness) {
    const int n = relief.Size();
    Image out(n, n);
    // Light from the upper left and in front; image rows run downward.
    const float lx = -0.45f, ly = -0.55f, lz = 0.70f;
    const float norm = std::sqrt(lx * lx + ly * ly + lz * lz);
    auto h = [&](int x, int y) {
        // Adding n first keeps the remainder from going negative for the neighbour at -1.
        x = (x + n) % n;
        y = (y + n) % n;
        return relief.height[static_cast<size_t>(y) * n + x];
    };
    // The same shape drawn at twice the size has half the height step between neighbouring pixels.
    // Scaling by n / 256 cancels that, so bumpiness means the same at any size.
    const float scale = bumpiness * static_cast<float>(n) / 256.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float nx = -(h(x + 1, y) - h(x - 1, y)) * scale, ny = -(h(x, y + 1) - h(x, y - 1)) * scale;
            const float len = std::sqrt(nx * nx + ny * ny + 1.0f);
            const float diffuse = (nx * lx + ny * ly + lz) / (len * norm);
            // Dividing by lz / norm, the value for flat ground, makes its shade exactly 1. Slopes
            // turned away from the light keep 0.25, and one facing it squarely reaches about 1.32.
            const float shade = 0.25f + 0.75f * std::fmax(diffuse, 0.0f) / (lz / norm);
            // Glow is added after shading, so slopes neither dim nor brighten it.
            out.At(x, y) = relief.albedo.At(x, y) * shade + relief.glow.At(x, y);
        }
    return out;
}

namespace {

// The average of the (2 radius + 1)-wide run of pixels around each pixel along x, wrapping; the result
// comes back transposed, so two passes blur a square.
Image BlurAlongRowsAndTranspose(const Image& image, int radius) {
    Image out(image.height, image.width);
    const float weight = 1.0f / static_cast<float>(2 * radius + 1);
    for (int y = 0; y < image.height; ++y) {
        Color sum;
        // The sum starts as the window around x = 0 and then slides: with radius 2 it covers
        // -2..2, then gains pixel 3 and drops pixel -2. The cost per pixel therefore does not grow
        // with the radius.
        for (int dx = -radius; dx <= radius; ++dx) sum = sum + image.Wrapped(dx, y);
        for (int x = 0; x < image.width; ++x) {
            out.At(y, x) = sum * weight;
            sum = sum + image.Wrapped(x + radius + 1, y) - image.Wrapped(x - radius, y);
        }
    }
    return out;
}

// Limits the correction to between half and double, so wanting 0.4 where there is 0.1 gives 2, not
// 4. Almost black surroundings are left alone, which also avoids dividing by zero.
float Ratio(float want, float have) { return have > 1e-4f ? std::fmin(std::fmax(want / have, 0.5f), 2.0f) : 1.0f; }

} // namespace

void EvenOut(Image& image, int radius) {
    // The second pass blurs the other axis and turns the picture upright again, so indices match
    // those of `image`. Both this and the mean must be complete before the loop below changes
    // pixels.
    const Image local = BlurAlongRowsAndTranspose(BlurAlongRowsAndTranspose(image, radius), radius);
    Color mean;
    for (const Color& c : image.pixels) mean = mean + c;
    mean = mean * (1.0f / static_cast<float>(image.pixels.size()));
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const Color& around = local.pixels[i];
        Color& c = image.pixels[i];
        c = Rgb(c.r * Ratio(mean.r, around.r), c.g * Ratio(mean.g, around.g), c.b * Ratio(mean.b, around.b));
    }
}

float SdSegment(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // The projection is clamped to the ends: for a segment from (0, 0) to (2, 0), the point (3, 0)
    // gives t = 1.5, then 1, and distance 1. A segment of no length counts as its start point.
    const float t = len2 > 0 ? Clamp01(((x - ax) * dx + (y - ay) * dy) / len2) : 0.0f;
    return std::hypot(ax + dx * t - x, ay + dy * t - y);
}

float SdConvex(float x, float y, const std::vector<float>& xy) {
    const size_t count = xy.size() / 2;
    float area = 0;
    // Sums twice the signed area, whose sign tells the winding. The modulo joins the last corner
    // to the first.
    for (size_t i = 0; i < count; ++i)
        area += xy[2 * i] * xy[(2 * i + 3) % xy.size()] - xy[(2 * i + 2) % xy.size()] * xy[2 * i + 1];
    const float orientation = area >= 0 ? 1.0f : -1.0f;   // either winding works
    float inside = -1e9f, outside = 1e9f;
    bool out = false;
    for (size_t i = 0; i < count; ++i) {
        const float ax = xy[2 * i], ay = xy[2 * i + 1];
        const float bx = xy[(2 * i + 2) % xy.size()], by = xy[(2 * i + 3) % xy.size()];
        const float ex = bx - ax, ey = by - ay;
        const float len = std::hypot(ex, ey);
        const float side = orientation * ((x - ax) * ey - (y - ay) * ex) / len;   // > 0 on the outer side
        // Inside, all sides are negative and the greatest belongs to the nearest edge.
        inside = std::fmax(inside, side);
        if (side > 0) out = true;
        // Past a corner the distance to an edge's line is too short: for the unit square, (2, 2)
        // lies 1 from the lines but 1.41 from the corner. Outside points therefore use the
        // segments.
        outside = std::fmin(outside, SdSegment(x, y, ax, ay, bx, by));
    }
    return out ? outside : inside;
}

} // namespace assetgen
