// Bitmaps held in memory: the header's rules, checked against the file's own size before any pixel is read,
// and a decoder of the uncompressed kinds (4 and 8 bits through a palette, 16 and 32 bits plain or with
// masks, 24 bits), so that every platform reads the game's textures alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The header of a bitmap, read before any pixel is decoded.
struct BmpHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: rows stored top first
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t pixelOffset = 0;
    std::uint32_t infoSize = 0;   // the info header's size: 12 for the oldest kind, 40 and more otherwise
    std::uint32_t colorsUsed = 0; // the palette's entries the header names (0: all that the bits reach)
};

// Reads the header and checks it against the file's size and a largest side: uncompressed, 4, 8, 16, 24
// or 32 bits a pixel, sides from 1 to maxSide, every row inside the data. False with `error` saying what is
// wrong otherwise.
bool CheckBmpHeader(const std::uint8_t* bytes, std::size_t size, int maxSide, BmpHeader& header,
                    std::string& error);

// Decodes a bitmap that passes CheckBmpHeader into packed RGB triples, rows in the file's order (bottom row
// first for an ordinary bitmap). A channel narrower than 8 bits is scaled to 0 to 255, rounded down. False with `error` set for a bitmap that fails the check, a palette cut short or a pixel
// whose colour lies past the palette's end.
bool DecodeBmp(const std::uint8_t* bytes, std::size_t size, int maxSide, int& width, int& height,
               std::vector<std::uint8_t>& rgb, std::string& error);

} // namespace game
