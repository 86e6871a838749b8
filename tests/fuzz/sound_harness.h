// What the two sound fuzz targets share: the null device, a file to hold each input, boxes that
// count as failures, and clearing every source and buffer after each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Opens the null device once; every message box from then on stops the run.
void StartSound();
// Writes the input to a file of this process with the extension given ("wav", "ogg"); its path.
std::string InputFile(const std::uint8_t* data, std::size_t size, const char* extension);
// Deletes the sources and cached buffers the input made, and checks OpenAL holds no error.
void ClearSound();

} // namespace fuzz
