// A small synthesizer: oscillators, noise, filters, envelopes and the finishing pass of every sound.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen {

using Signal = std::vector<float>;

constexpr float kTwoPi = 6.283185307f;

float SampleRate();
int SampleCount(float seconds);

// Calls f(t) for every sample of a sound `seconds` long; t in seconds.
template <class F>
Signal Render(float seconds, F f) {
    Signal out(static_cast<size_t>(SampleCount(seconds)));
    for (size_t i = 0; i < out.size(); ++i) out[i] = f(static_cast<float>(i) / SampleRate());
    return out;
}

enum class Wave { Sine, Saw, Square, Triangle };

// Phase-accumulating oscillator; the frequency may change every sample (slides, vibrato).
// Saw and square are band-limited at their jumps (polyBLEP) so high slides do not alias harshly.
class Osc {
public:
    explicit Osc(Wave wave = Wave::Sine, float phase = 0) : wave_(wave), phase_(phase) {}
    float Next(float frequency);

private:
    Wave wave_;
    float phase_;
};

// White noise in -1 .. 1 from its own generator, so every sound is the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next();
    float Uniform() { return 0.5f * (Next() + 1.0f); }

private:
    std::uint32_t state_;
};

// State-variable filter (trapezoidal form): stable while its cutoff sweeps.
class Filter {
public:
    struct Out {
        float low, band, high;
    };
    Out Next(float input, float cutoff, float q);
    float Low(float input, float cutoff, float q = 0.707f) { return Next(input, cutoff, q).low; }
    float Band(float input, float cutoff, float q) { return Next(input, cutoff, q).band; }
    float High(float input, float cutoff, float q = 0.707f) { return Next(input, cutoff, q).high; }

private:
    float s1_ = 0, s2_ = 0;
};

// Exponential slide from a to b over `duration` seconds, holding b afterwards.
inline float Slide(float t, float a, float b, float duration) {
    const float k = t >= duration ? 1.0f : t / duration;
    return a * std::pow(b / a, k);
}
// Percussive envelope: linear rise over `attack`, then exponential fall with time constant `tau`.
inline float Perc(float t, float attack, float tau) {
    if (t < 0) return 0;
    return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}
// A gate that opens at `start` and closes at `end` with short ramps, for notes.
inline float Gate(float t, float start, float end, float ramp) {
    if (t <= start || t >= end) return 0;
    return std::fmin(1.0f, std::fmin((t - start) / ramp, (end - t) / ramp));
}

// Sum of two signals (the shorter one padded with silence), each with its gain.
Signal MixSignals(const Signal& a, float gainA, const Signal& b, float gainB);

// The last step of every sound: removes DC, fades the first and last milliseconds to zero and
// scales the peak to `peakDb` dBFS.
void Finish(Signal& signal, float peakDb = -2.0f);

} // namespace assetgen
