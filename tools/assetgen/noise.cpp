// Periodic value, fractal and cellular noise built on an integer hash.
#include "noise.h"

#include <cmath>

namespace assetgen {
namespace {

// C++ gives the remainder the sign of the dividend, so negatives need the extra step: with period
// 8, -1 becomes 7.
int Wrap(int i, int period) {
    const int m = i % period;
    return m < 0 ? m + period : m;
}

// The slope and the curvature are both zero at t = 0 and t = 1, so neighbouring lattice squares
// join without visible creases.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

} // namespace

// Unsigned arithmetic wraps by definition, so negative coordinates and overflow are well defined.
// The rotation between mixing in x and y helps keep swapped coordinates from colliding. Changing
// any constant changes every pattern drawn from the noise.
std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// The 24 bits kept fit a float exactly, so the largest result is 16777215/16777216. Converting all
// 32 bits could round up to 1.
float Hash01(int x, int y, std::uint32_t seed) { return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f); }

float ValueNoise(float u, float v, int cells, std::uint32_t seed) { return ValueNoise2(u, v, cells, cells, seed); }

// Blends the hashed values at the four corners of the lattice square. With cellsX = 8 and u =
// 0.95, x is 7.6, the corner columns are 7 and 0, and tx is Fade(0.6), about 0.68. Wrapping the
// right-hand corner to 0 is what closes the seam.
float ValueNoise2(float u, float v, int cellsX, int cellsY, std::uint32_t seed) {
    const float x = u * static_cast<float>(cellsX), y = v * static_cast<float>(cellsY);
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = Fade(x - fx), ty = Fade(y - fy);
    const int xa = Wrap(x0, cellsX), xb = Wrap(x0 + 1, cellsX);
    const int ya = Wrap(y0, cellsY), yb = Wrap(y0 + 1, cellsY);
    const float a = Hash01(xa, ya, seed), b = Hash01(xb, ya, seed);
    const float c = Hash01(xa, yb, seed), d = Hash01(xb, yb, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float u, float v, int cells, int octaves, std::uint32_t seed, float gain) {
    float sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // Doubling the whole cell count keeps each octave periodic. The seed offset stops the
        // octaves from repeating one another's lattice values.
        sum += ValueNoise(u, v, cells << i, seed + 101u * static_cast<std::uint32_t>(i)) * amplitude;
        total += amplitude;
        amplitude *= gain;
    }
    // Dividing by the summed amplitudes keeps the range whatever the gain: three octaves at 0.5
    // add up to 1.75. It needs at least one octave.
    return sum / total;
}

float Ridged(float u, float v, int cells, int octaves, std::uint32_t seed) {
    float sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        const float n = ValueNoise(u, v, cells << i, seed + 977u * static_cast<std::uint32_t>(i));
        // The ridge peaks at 1 where n is 0.5 and falls to 0 at both ends. Squaring narrows the
        // crest: n = 0.4 gives 0.8, then 0.64.
        const float ridge = 1.0f - std::fabs(n * 2.0f - 1.0f);
        sum += ridge * ridge * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
    }
    return sum / total;
}

Cell Cellular(float u, float v, int cells, std::uint32_t seed, float jitter) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    Cell best{1e9f, 1e9f, 0};
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            // The hash takes wrapped cells so that the pattern repeats, while the positions below
            // use unwrapped ones so that distances across the seam stay short.
            const int gx = Wrap(cx + i, cells), gy = Wrap(cy + j, cells);
            const float px = static_cast<float>(cx + i) + 0.5f + (Hash01(gx, gy, seed) - 0.5f) * jitter;
            const float py = static_cast<float>(cy + j) + 0.5f + (Hash01(gx, gy, seed + 7u) - 0.5f) * jitter;
            const float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
            if (d < best.f1) {
                // The old nearest distance must move to second place before it is overwritten.
                best.f2 = best.f1;
                best.f1 = d;
                best.id = Hash(gx, gy, seed + 13u);
            } else if (d < best.f2) {
                best.f2 = d;
            }
        }
    return best;
}

// Zero would map to itself for ever, which is why the constructor replaces a zero seed. From any
// other state these steps never reach zero.
std::uint32_t Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

} // namespace assetgen
