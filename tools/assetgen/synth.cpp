// Oscillators, noise, the state-variable filter and the finishing pass of the sound synthesizer.
#include "synth.h"

#include <algorithm>

#include "sounds.h"

namespace assetgen {
namespace {

// Correction around a jump of a band-limited waveform; dt is the phase step per sample.
float PolyBlep(float t, float dt) {
    // Just after a jump the result climbs from -1 to 0, just before it from 0 to 1. Subtracted
    // from a saw dropping from 1 to -1, it makes both sides meet at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

} // namespace

float SampleRate() { return static_cast<float>(kSampleRate); }
int SampleCount(float seconds) { return static_cast<int>(std::lround(seconds * SampleRate())); }

float Osc::Next(float frequency) {
    // At most half a cycle per sample, so one subtraction below brings the phase back under 1 and
    // PolyBlep's two windows cannot overlap. Negative frequencies, which BeamFm can pass, are not
    // clamped and run the phase backwards.
    const float dt = std::fmin(frequency / SampleRate(), 0.5f);
    float value = 0;
    switch (wave_) {
    case Wave::Sine: value = std::sin(kTwoPi * phase_); break;
    case Wave::Saw: value = 2.0f * phase_ - 1.0f - PolyBlep(phase_, dt); break;
    case Wave::Square: {
        value = phase_ < 0.5f ? 1.0f : -1.0f;
        value += PolyBlep(phase_, dt);
        // The square's second edge lies at half a cycle; shifting the phase moves it to 0, where
        // PolyBlep expects a jump. This edge falls, hence the minus.
        value -= PolyBlep(std::fmod(phase_ + 0.5f, 1.0f), dt);
        break;
    }
    case Wave::Triangle: value = 1.0f - 4.0f * std::fabs(phase_ - 0.5f); break;
    }
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return value;
}

// Xorshift would stay at zero forever if its state ever became zero. The top 24 bits fit a float
// exactly, so the result runs from -1 to just under 1.
float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

// Each call moves both states on by one sample, so an instance serves one input stream, called
// once per sample. At the cutoff the band output is amplified by q, which must not be zero.
Filter::Out Filter::Next(float input, float cutoff, float q) {
    const float f = std::fmin(cutoff, 0.45f * SampleRate());
    const float g = std::tan(3.14159265f * f / SampleRate());
    const float k = 1.0f / q;
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1, a3 = g * a2;
    const float v3 = input - s2_;
    const float v1 = a1 * s1_ + a2 * v3;
    const float v2 = s2_ + a2 * s1_ + a3 * v3;
    s1_ = 2.0f * v1 - s1_;
    s2_ = 2.0f * v2 - s2_;
    return {v2, v1, input - k * v1 - v2};
}

Signal MixSignals(const Signal& a, float gainA, const Signal& b, float gainB) {
    Signal out(std::max(a.size(), b.size()), 0.0f);
    for (size_t i = 0; i < a.size(); ++i) out[i] += a[i] * gainA;
    for (size_t i = 0; i < b.size(); ++i) out[i] += b[i] * gainB;
    return out;
}

// The order matters: filtering and fading both change the level, so the peak is measured after
// them. Silence returns before the division by the peak.
void Finish(Signal& signal, float peakDb) {
    // One-pole high-pass at about 20 Hz takes out any offset the slides left behind.
    const float r = 1.0f - kTwoPi * 20.0f / SampleRate();
    float previousIn = 0, previousOut = 0;
    for (float& s : signal) {
        const float out = s - previousIn + r * previousOut;
        previousIn = s;
        previousOut = out;
        s = out;
    }
    const size_t fadeIn = std::min(signal.size() / 4, static_cast<size_t>(SampleCount(0.002f)));
    const size_t fadeOut = std::min(signal.size() / 4, static_cast<size_t>(SampleCount(0.015f)));
    for (size_t i = 0; i < fadeIn; ++i)
        signal[i] *= 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / static_cast<float>(fadeIn));
    for (size_t i = 0; i < fadeOut; ++i)
        signal[signal.size() - 1 - i] *= 0.5f - 0.5f * std::cos(3.14159265f * static_cast<float>(i) / static_cast<float>(fadeOut));
    float peak = 0;
    for (float s : signal) peak = std::max(peak, std::fabs(s));
    if (peak <= 0) return;
    const float gain = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& s : signal) s *= gain;
}

} // namespace assetgen
