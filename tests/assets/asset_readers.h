// Strict readers of the generated files, written apart from the generator so they check it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

std::vector<std::uint8_t> ReadAllBytes(const std::string& path);

// A 24-bit uncompressed bitmap; `error` names the first header field that is wrong.
struct BmpFile {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;   // top row first, 3 bytes per pixel
    std::string error;
    bool Black(int x, int y) const;
    int Level(int x, int y, int channel) const { return rgb[(static_cast<size_t>(y) * width + x) * 3 + channel]; }
};
BmpFile ParseBmp(const std::vector<std::uint8_t>& bytes);

// RIFF WAVE with one fmt and one data chunk of 16-bit mono PCM.
struct WavFile {
    int sampleRate = 0, channels = 0, bitsPerSample = 0, formatTag = 0;
    std::vector<std::int16_t> samples;
    std::string error;
};
WavFile ParseWav(const std::vector<std::uint8_t>& bytes);

bool IsPowerOfTwo(int n);

} // namespace game
