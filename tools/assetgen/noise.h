// Periodic noise for seamless textures: hashed value noise, fBm and cellular (Worley) noise.
// Coordinates are in texture units 0..1; every function repeats with period 1 in x and y.
#pragma once

#include <cstdint>

namespace assetgen {

// Integer hash of a lattice point and a seed; the same inputs give the same bits on every run.
std::uint32_t Hash(int x, int y, std::uint32_t seed);
// Hash turned into a float in [0, 1).
float Hash01(int x, int y, std::uint32_t seed);

// Smooth value noise in [0, 1] on a grid of `cells` x `cells` lattice squares per period.
float ValueNoise(float u, float v, int cells, std::uint32_t seed);
// The same with separate lattice counts across and down, for streaks (wood grain, brushed metal).
float ValueNoise2(float u, float v, int cellsX, int cellsY, std::uint32_t seed);
// Fractal sum of value noise, octaves doubling in frequency from `cells`; result in about [0, 1].
float Fbm(float u, float v, int cells, int octaves, std::uint32_t seed, float gain = 0.5f);
// Ridged fractal noise: sharp crests where the noise crosses its middle, for cracks and veins.
float Ridged(float u, float v, int cells, int octaves, std::uint32_t seed);

// Result of a cellular lookup: distances to the nearest and second-nearest feature point
// (in units of one cell) and an id of the nearest cell.
struct Cell {
    float f1 = 0, f2 = 0;
    std::uint32_t id = 0;
};
Cell Cellular(float u, float v, int cells, std::uint32_t seed, float jitter = 0.9f);

// A small deterministic generator for choices made while drawing (xorshift32).
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t Next();
    float Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    float Signed() { return Uniform() * 2.0f - 1.0f; }

private:
    std::uint32_t state_;
};

} // namespace assetgen
