// Textures with marks rather than surfaces: the pause emblem, crosshair, digit strip, glow and the
// new-arena line.
#include <cmath>
#include <string>

#include "font.h"
#include "noise.h"
#include "paint.h"
#include "textures.h"

namespace assetgen {
namespace {

// Coverage of a pixel by a shape, averaged over an n x n grid of samples inside the pixel.
template <class F>
float Supersample(int x, int y, int width, int height, int n, F inside) {
    float sum = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float u = (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / n) / width;
            const float v = (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / n) / height;
            sum += inside(u, v) ? 1.0f : 0.0f;
        }
    return sum / static_cast<float>(n * n);
}

} // namespace

// Shown over the whole 1280 x 1024 screen: drawn in screen proportions (1.25 across, 1 up) so the
// ring stays round and the letters upright once stretched.
Image PauseEmblem() {
    const int size = 512;
    const float pixel = 1.1f / size;
    const float cx = 0.625f, cy = 0.6f;
    const float textHeight = 0.15f, advance = 0.95f * textHeight;
    const float textLeft = cx - 2.5f * advance + 0.01f, textBottom = 0.1f;
    return Paint(size, size, [&](float u, float v) {
        const float x = u * 1.25f, y = 1.0f - v;
        Color c = Mix(Rgb(0.05f, 0.07f, 0.1f), Rgb(0.15f, 0.18f, 0.23f), Fbm(u, v, 8, 5, 131));
        c = c * (0.9f + 0.2f * ValueNoise2(u, v, 4, 256, 133));
        const float r = std::hypot(x - cx, y - cy);
        c = c + Rgb(0.5f, 0.25f, 0.04f) * (0.35f * std::exp(-std::pow((r - 0.28f) / 0.06f, 2.0f)));
        const float trim = std::fmin(std::fabs(y - 0.035f), std::fabs(y - 0.965f)) - 0.006f;
        c = Mix(c, Rgb(1.0f, 0.55f, 0.08f), Cover(trim, pixel));
        c = Mix(c, Rgb(0.02f, 0.025f, 0.035f), Cover(r - 0.25f, pixel) * (0.85f - 0.4f * r));
        c = Mix(c, Rgb(0.01f, 0.01f, 0.01f), Cover(std::fabs(r - 0.275f) - 0.036f, pixel));
        c = Mix(c, Mix(Rgb(1.0f, 0.5f, 0.05f), Rgb(1.0f, 0.75f, 0.3f), Clamp01((y - cy) * 2 + 0.5f)),
                Cover(std::fabs(r - 0.275f) - 0.028f, pixel));
        const float bars = std::fmin(SdBox(x, y, cx - 0.075f, cy, 0.035f, 0.12f), SdBox(x, y, cx + 0.075f, cy, 0.035f, 0.12f)) - 0.008f;
        c = Mix(c, Rgb(0.95f, 0.95f, 0.92f), Cover(bars, pixel));
        const float text = TextDistance("PAUSE", advance / textHeight, (x - textLeft) / textHeight, (y - textBottom) / textHeight) * textHeight;
        const float shadow = TextDistance("PAUSE", advance / textHeight, (x - textLeft - 0.008f) / textHeight,
                                          (y - textBottom + 0.008f) / textHeight) * textHeight;
        c = Mix(c, Rgb(0.0f, 0.0f, 0.0f), Cover(shadow - 0.03f, pixel * 3.0f) * 0.8f);
        c = Mix(c, Rgb(0.02f, 0.02f, 0.02f), Cover(text - 0.03f, pixel));
        return Mix(c, Mix(Rgb(1.0f, 0.97f, 0.9f), Rgb(1.0f, 0.8f, 0.45f), Clamp01((textBottom + 0.15f - y) / 0.15f)),
                   Cover(text - 0.022f, pixel));
    });
}

Image Crosshair() {
    const int size = 128;
    const float pixel = 1.0f / size;
    return Paint(size, size, [&](float u, float v) {
        const float x = u - 0.5f, y = v - 0.5f;
        float arms = 1e9f;
        for (int k = 0; k < 4; ++k) {
            const float dx = (k == 0) - (k == 1), dy = (k == 2) - (k == 3);
            arms = std::fmin(arms, SdSegment(x, y, dx * 0.11f, dy * 0.11f, dx * 0.34f, dy * 0.34f));
        }
        const float r = std::hypot(x, y);
        const float angle = std::atan2(std::fabs(y), std::fabs(x));
        const bool between = angle > 0.35f && angle < 1.22f;
        const float ring = between ? std::fabs(r - 0.25f) - 0.007f : 1e9f;
        const float bright = std::fmax(Cover(arms - 0.014f, pixel), Cover(r - 0.02f, pixel));
        const float level = std::fmax(bright, 0.75f * Cover(ring, pixel));
        return Rgb(level, level, level);
    });
}

// Ten cells, each a tenth of the width, shown as squares: the glyphs are drawn in square cell
// coordinates and the samples follow the stretched pixels.
Image Digits() {
    const int width = 512, height = 128;
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float level = Supersample(x, y, width, height, 4, [](float u, float v) {
                const int digit = static_cast<int>(u * 10.0f);
                const float cellX = u * 10.0f - static_cast<float>(digit), cellY = 1.0f - v;
                const float gx = (cellX - 0.2f) / 0.6f, gy = (cellY - 0.12f) / 0.76f;
                return GlyphDistance(static_cast<char>('0' + digit), gx, gy) < 0.09f;
            });
            image.At(x, y) = Rgb(level, level, level);
        }
    return image;
}

// Red carries the glow's opacity; green and blue only colour the picture itself.
Image Glow() {
    const int size = 256;
    const float edge = std::exp(-4.5f);
    return Paint(size, size, [&](float u, float v) {
        const float r2 = (std::pow(u - 0.5f, 2.0f) + std::pow(v - 0.5f, 2.0f)) * 4.0f;
        const float f = r2 >= 1.0f ? 0.0f : (std::exp(-4.5f * r2) - edge) / (1.0f - edge);
        return Rgb(f, 0.8f * std::pow(f, 1.8f), 0.5f * std::pow(f, 3.5f));
    });
}

// The line the death picture shows, white on black: the game takes its opacity from the red channel and
// colours it itself. Shown eight times as wide as high, so the letters are drawn in those proportions.
Image NewArenaLine() {
    const int width = 512, height = 128;
    const std::string text = "PRESS R FOR A NEW ARENA";
    const float aspect = 8.0f, textHeight = 0.38f, advance = 0.86f * textHeight;
    const float textLeft = (aspect - advance * static_cast<float>(text.size())) / 2;
    const float textBottom = (1.0f - textHeight) / 2;
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float level = Supersample(x, y, width, height, 4, [&](float u, float v) {
                const float gx = (u * aspect - textLeft) / textHeight, gy = (1.0f - v - textBottom) / textHeight;
                return TextDistance(text, advance / textHeight, gx, gy) < 0.09f;
            });
            image.At(x, y) = Rgb(level, level, level);
        }
    return image;
}

Image MakeTexture(int slot) {
    switch (slot) {
    case 0: return CrackedRock();
    case 1: return EnergyPanel();
    case 2: return WarningStripes();
    case 3: return YellowMetal();
    case 4: return RedCross();
    case 5: return AmmoBrass();
    case 6: return PauseEmblem();
    case 7: return Crate();
    case 8: return RocketHazard();
    case 9: return Ground();
    case 10: return StoneTiles();
    case 11: return Crosshair();
    case 12: return MetalPlates();
    case 13: return Digits();
    case 14: return Glow();
    default: return NewArenaLine();
    }
}

} // namespace assetgen
