// Writers for the data formats the game reads (BMP, WAV) and the PNG of the contact sheet.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace assetgen {

// Uncompressed 24-bit Windows bitmap, bottom row first as the format stores it.
bool WriteBmp(const std::string& path, const Image& image);
// RIFF WAVE, PCM, mono 16-bit; samples are in -1 .. 1.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate);
// 8-bit RGB PNG with stored (uncompressed) deflate blocks: no compressor needed.
bool WritePng(const std::string& path, const Image& image);

} // namespace assetgen
