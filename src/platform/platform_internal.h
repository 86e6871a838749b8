// What the platform's own files share with each other: the last error and the checked bitmap loader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace game {

void PlatformSetLastError(const std::string& text);

// The header of a bitmap, read before any pixel is decoded.
struct BmpHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: rows stored top first
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t pixelOffset = 0;
};

// Checks a bitmap held in memory against its own size and a largest side; decodes it with SDL only
// when the check passes. Null with `error` set otherwise; free the surface with SDL_FreeSurface.
SDL_Surface* LoadCheckedBmp(const std::uint8_t* bytes, std::size_t size, int maxSide, BmpHeader& header,
                            std::string& error);

} // namespace game
