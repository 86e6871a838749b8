// Bitmaps decoded by SDL, once their header has been checked against the file (files/bmp.h).
#include <SDL.h>

#include <cstring>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace game {

// The caller owns the returned surface and must free it; on null, `error` holds the reason.
// `header` goes back too, since the surface no longer tells the file's row order.
SDL_Surface* LoadCheckedBmp(const std::uint8_t* bytes, std::size_t size, int maxSide, BmpHeader& header,
                            std::string& error) {
    if (!CheckBmpHeader(bytes, size, maxSide, header, error)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    // The 1 has SDL close `rw` even when the load fails.
    SDL_Surface* surface = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
    if (!surface) error = SDL_GetError();
    return surface;
}

// `image` is written only once decoding and conversion have succeeded, so a failure leaves it as
// it was.
bool PlatformDecodeBmp(const std::uint8_t* bytes, std::size_t size, BmpImage& image) {
    BmpHeader header;
    std::string error;
    SDL_Surface* loaded = LoadCheckedBmp(bytes, size, kMaxBmpSide, header, error);
    if (!loaded) {
        PlatformSetLastError(error);
        return false;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    // Freed before the null check, so that the failure path releases it too.
    SDL_FreeSurface(loaded);
    if (!rgb) {
        PlatformSetLastError(std::string("cannot convert the pixels: ") + SDL_GetError());
        return false;
    }
    image.width = rgb->w;
    image.height = rgb->h;
    // Rows are packed here, while SDL may pad its own to `pitch`: 3 pixels take 9 bytes, perhaps
    // 12 in SDL. Hence the copy row by row.
    const std::size_t rowBytes = static_cast<std::size_t>(rgb->w) * 3;
    image.rgb.resize(rowBytes * rgb->h);
    // With a positive height of 3, rows 0, 1, 2 come from SDL's 2, 1, 0.
    for (int row = 0; row < rgb->h; ++row) {
        // SDL hands rows top first; the game wants them in the file's own order.
        const int source = header.height < 0 ? row : rgb->h - 1 - row;
        std::memcpy(&image.rgb[row * rowBytes], static_cast<const Uint8*>(rgb->pixels) + source * rgb->pitch,
                    rowBytes);
    }
    SDL_FreeSurface(rgb);
    return true;
}

} // namespace game
